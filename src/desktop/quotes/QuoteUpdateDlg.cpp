/*
 * Runs a quote update dialog over a document's held symbols. It first lists each symbol with its
 * current market price. Update asks the source chain for quotes, applies them to the document and
 * lists the resulting lines, while Fetch History loads daily closes into a price history. Both
 * runs are synchronous and bracketed by BeginRun and EndRun. A keepGoing callback processes
 * events, so Close or Escape only set m_stopRequested through reject, and EndRun closes the dialog
 * once the run has finished. The host pacer is either passed in or owned by the dialog.
 */
#include "desktop/quotes/QuoteUpdateDlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <utility>

#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/quotes/HistoryFetch.h"
#include "core/quotes/HostPacer.h"
#include "core/quotes/PriceHistoryKeeper.h"
#include "core/quotes/QuoteUpdate.h"
#include "core/quotes/SourceChain.h"
#include "core/settings/Settings.h"
#include "desktop/quotes/MessageBoxFetchNotifier.h"
#include "desktop/quotes/TabbedItemDelegate.h"

namespace {

// The progress range shown before any run, with the bar empty.
constexpr int kOpeningRange = 100;

// The fetch warnings of a run, until the user stops it: a stopped run shows no more boxes.
class StoppableFetchNotifier final : public FetchNotifier {
public:
    // Keeps a reference to the dialog's stop flag, so the flag must outlive the notifier; OnUpdate
    // creates the notifier on its stack for one run.
    explicit StoppableFetchNotifier(const bool& stopped) : m_stopped(stopped) {}
    void Show(const FetchMessage& message) override {
        if (!m_stopped) {
            ShowFetchMessage(message);
        }
    }

private:
    const bool& m_stopped;
};

// Uses the server's enum position to index the described sources, giving a one-entry chain; a
// position past the end gives an empty chain.
std::vector<QuoteSource> ChainOf(QuoteServer server) {
    const std::vector<QuoteSource> described = DescribedQuoteSources();
    const auto index = static_cast<std::size_t>(server);
    return index < described.size() ? std::vector<QuoteSource>{described[index]}
                                    : std::vector<QuoteSource>{};
}

// A history line: how many closes came, from when to when, or why none did.
std::string HistoryLine(const std::string& symbol, const HistoryFetch& fetch,
                        const std::vector<std::string>& keepProblems) {
    const auto text = [](const std::string& core) { return QString::fromStdString(core); };
    // The tab separates the symbol from the rest; OnFetchHistory reads the symbol back as the text
    // before the first tab.
    QString line = text(symbol) + QLatin1Char('\t');
    if (fetch.closes.empty()) {
        line += QCoreApplication::translate("CQuoteUpdateDlg", "No History (%1)")
                    .arg(text(fetch.problem));
        return line.toStdString();
    }
    line +=
        QCoreApplication::translate("CQuoteUpdateDlg", "History: %1 closes from %2 to %3 (%4)")
            .arg(QString::number(fetch.closes.size()), text(PriceDayText(fetch.closes.front().day)),
                 text(PriceDayText(fetch.closes.back().day)), text(fetch.source));
    // Each problem reported while keeping the closes is appended as ", not kept: ..." after the
    // summary.
    for (const std::string& problem : keepProblems) {
        line += QCoreApplication::translate("CQuoteUpdateDlg", ", not kept: %1").arg(text(problem));
    }
    return line.toStdString();
}

}  // namespace

// Passes no pacer, so the main constructor creates one owned by the dialog.
CQuoteUpdateDlg::CQuoteUpdateDlg(CKx7Doc& document, QuoteServer server, QuoteHosts hosts,
                                 QWidget* parent)
    : CQuoteUpdateDlg(document, ChainOf(server), std::move(hosts), nullptr, parent) {}

// When pacer is null, the dialog creates and owns a HostPacer and m_pacer refers to it; otherwise
// m_pacer refers to the caller's pacer.
CQuoteUpdateDlg::CQuoteUpdateDlg(CKx7Doc& document, std::vector<QuoteSource> chain,
                                 QuoteHosts hosts, HostPacer* pacer, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_chain(std::move(chain)),
      m_hosts(std::move(hosts)),
      m_ownPacer(pacer == nullptr ? std::make_unique<HostPacer>() : nullptr),
      m_pacer(pacer == nullptr ? *m_ownPacer : *pacer),
      m_list(new QListWidget(this)),
      m_updateButton(new QPushButton(tr("Update"), this)),
      m_historyButton(new QPushButton(tr("Fetch History"), this)),
      m_closeButton(new QPushButton(tr("Close"), this)),
      m_progress(new QProgressBar(this)) {
    setWindowTitle(tr("Quote Price"));
    m_list->setObjectName(QStringLiteral("quoteList"));
    // Sorting orders the lines by their text, which starts with the symbol.
    m_list->setSortingEnabled(true);
    m_list->setItemDelegate(new CTabbedItemDelegate(m_list));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setMinimumSize(420, 180);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    m_updateButton->setObjectName(QStringLiteral("updateButton"));
    m_historyButton->setObjectName(QStringLiteral("historyButton"));
    m_historyButton->setToolTip(
        tr("Fetch the daily closes of the selected symbol, or of every symbol "
           "held, into the price history"));
    // History is offered only if some chain source has no server set and has a history URL.
    m_historyButton->setEnabled(std::any_of(m_chain.begin(), m_chain.end(), [](const auto& source) {
        return !source.server && !source.history.url.empty();
    }));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_updateButton->setAutoDefault(false);
    m_historyButton->setAutoDefault(false);
    m_closeButton->setAutoDefault(false);

    auto* heading = new CTabbedHeading(QuoteHeadingText(), m_list, this);
    heading->setObjectName(QStringLiteral("quoteHeading"));
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(tr("Update Status"), this));
    status->addWidget(m_progress, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_updateButton);
    buttons->addWidget(m_historyButton);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Get Current Market Value*"), this));
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
    layout->addLayout(status);
    layout->addWidget(new QLabel(tr("*Quotes are delayed 15 to 20 minutes."), this));
    layout->addLayout(buttons);

    connect(m_updateButton, &QPushButton::clicked, this, &CQuoteUpdateDlg::OnUpdate);
    connect(m_historyButton, &QPushButton::clicked, this, &CQuoteUpdateDlg::OnFetchHistory);
    connect(m_closeButton, &QPushButton::clicked, this, &CQuoteUpdateDlg::reject);
    FillOpeningLines();
}

CQuoteUpdateDlg::~CQuoteUpdateDlg() = default;

QStringList CQuoteUpdateDlg::Lines() const {
    QStringList lines;
    for (int row = 0; row < m_list->count(); ++row) {
        lines << m_list->item(row)->text();
    }
    return lines;
}

void CQuoteUpdateDlg::reject() {
    // The update runs inside this dialog's event handling: Close, Escape or the window's
    // close stop it at once, and the dialog closes when the run has stored what arrived.
    if (m_updating) {
        m_stopRequested = true;
        return;
    }
    QDialog::reject();
}

void CQuoteUpdateDlg::FillOpeningLines() {
    m_progress->setRange(0, kOpeningRange);
    m_progress->setValue(0);
    m_list->clear();
    for (const std::string& symbol : m_document.SymbolNames(SymbolFilter::kHeldLots)) {
        const double price = m_document.MarketPrice(symbol);
        // %f prints six decimals; for example, 12.5 becomes "$12.500000".
        m_list->addItem(QString::fromStdString(symbol) + QString::asprintf("\t$%f", price));
    }
}

void CQuoteUpdateDlg::AddLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        m_list->addItem(QString::fromStdString(line));
    }
}

// Clears any stop request left from an earlier run. Example: count 5 gives range 0..5 with value
// 1; count 0 gives 0..1 with value 0.
void CQuoteUpdateDlg::BeginRun(int count) {
    m_updating = true;
    m_stopRequested = false;
    m_updateButton->setEnabled(false);
    m_historyButton->setEnabled(false);
    m_list->clear();
    // A range of 0..0 would turn the bar into a busy indicator that never ends; an empty
    // list keeps an empty bar instead.
    m_progress->setRange(0, std::max(count, 1));
    m_progress->setValue(count > 0 ? 1 : 0);
}

// A stop requested during the run closes the dialog here, after everything that arrived has been
// stored.
void CQuoteUpdateDlg::EndRun() {
    m_updating = false;
    m_updateButton->setEnabled(true);
    m_historyButton->setEnabled(true);
    if (m_stopRequested) {
        QDialog::reject();
    }
}

// The deadline is fixed when the callback is built, so each call starts a fresh window of
// quoteDeadlineSeconds. The callback returns false once a stop is requested or the deadline has
// passed.
std::function<bool()> CQuoteUpdateDlg::KeepGoingUntilDeadline() {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::seconds(m_document.AppSettings().quoteDeadlineSeconds);
    return [this, deadline] {
        QCoreApplication::processEvents();
        return !m_stopRequested && std::chrono::steady_clock::now() < deadline;
    };
}

void CQuoteUpdateDlg::OnUpdate() {
    if (m_updating) {
        return;
    }
    // ChainSymbols gathers what to ask for. Results come back in batches through the callback,
    // which applies them, records history when m_history is set, and returns false to end the run
    // after a stop request.
    const std::vector<ChainSymbol> symbols = ChainSymbols(m_document);
    const int count = static_cast<int>(symbols.size());
    BeginRun(count);

    StoppableFetchNotifier notifier(m_stopRequested);
    CWeb web(notifier, m_limits);
    const std::function<bool()> keepGoing = KeepGoingUntilDeadline();
    web.SetProgressCallback(keepGoing);
    FetchFromChain(
        web, m_hosts, QuoteCaller::kDialog, m_chain, symbols, m_pacer,
        [this](const std::vector<QuoteResult>& results) {
            AddLines(ApplyQuoteResults(m_document, results));
            if (m_history != nullptr) {
                for (const std::string& problem : m_history->Record(results, Clock::Now())) {
                    AddLines({tr("Price history not kept: %1")
                                  .arg(QString::fromStdString(problem))
                                  .toStdString()});
                }
            }
            return !m_stopRequested;
        },
        keepGoing, [this](int position) { m_progress->setValue(position); });
    // The bar is filled to the end even when the run stopped early.
    m_progress->setValue(count);
    FinishQuoteUpdate(m_document);
    EndRun();
}

void CQuoteUpdateDlg::OnFetchHistory() {
    if (m_updating || m_history == nullptr) {
        return;
    }
    std::vector<std::string> symbols;
    const QListWidgetItem* selected = m_list->currentItem();
    // Only a line that is actually selected limits the fetch to its symbol; otherwise every held
    // symbol is fetched.
    if (selected != nullptr && selected->isSelected()) {
        symbols.push_back(selected->text().section(QLatin1Char('\t'), 0, 0).toStdString());
    } else {
        symbols = m_document.SymbolNames(SymbolFilter::kHeldLots);
    }
    BeginRun(static_cast<int>(symbols.size()));
    SilentFetchNotifier notifier;
    CWeb web(notifier, m_limits);
    // The whole past the service has is asked for: a day already kept takes the fetched
    // close. Each symbol has the whole deadline, as a long history is one large answer.
    const std::int64_t now = Clock::Now();
    // The loop checks for a stop request only between symbols.
    for (std::size_t at = 0; at < symbols.size() && !m_stopRequested; ++at) {
        const std::function<bool()> keepGoing = KeepGoingUntilDeadline();
        web.SetProgressCallback(keepGoing);
        const std::string& symbol = symbols[at];
        const HistoryFetch fetch = FetchHistory(web, m_chain, symbol, 0, now, m_pacer, keepGoing);
        // The fetched closes are recorded, and any problems the history reports are shown on the
        // symbol's own line.
        AddLines({HistoryLine(symbol, fetch, m_history->Record(fetch.closes))});
        m_progress->setValue(static_cast<int>(at + 1));
    }
    EndRun();
}
