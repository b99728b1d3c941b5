/*
 * Builds the Performance dialog. The period box, the date edits and the benchmark box choose what
 * is shown, and every change runs Recompute. Recompute builds a PerformanceSeries from the
 * document and the price history, gives the chart a PerformanceLines, fills the returns table with
 * a total row followed by one row per holding, and writes the notes below. The date edits both
 * show the span of a named period and take a custom span; they are enabled only for the Custom
 * entry, and Recompute reads that enabled state to choose between them. Printing builds the table
 * as text lines, with the chart as a figure, at the moment of printing.
 */
#include "desktop/reports/PerformanceDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/figures/PerformanceChart.h"
#include "core/figures/PerformancePeriod.h"
#include "core/figures/PerformanceSeries.h"
#include "core/figures/Returns.h"
#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "desktop/app/DocumentSignals.h"
#include "desktop/controls/ReadOnlyCell.h"
#include "desktop/reports/PerformanceChart.h"
#include "desktop/reports/ReportPrinting.h"
#include "desktop/reports/ReportUi.h"

namespace {

// Column indices of the returns table; kColumns is the column count, and the table is created with
// it.
enum Column { kHolding, kValue, kMoneyWeighted, kTimeWeighted, kTimeWeightedAnnual, kColumns };

// A price older than this many days on a day of the chart is named under it: weekends and
// holidays are gaps of every history and are carried over without a word.
constexpr PriceAge kStaleAfterDays = 5;

// Days are counted from this date in both directions: day 0 is 1970-01-01 and day 31 is
// 1970-02-01.
const QDate kEpoch(1970, 1, 1);

QDate DateOf(PriceDay day) {
    return kEpoch.addDays(day);
}

PriceDay DayOf(const QDate& date) {
    return static_cast<PriceDay>(kEpoch.daysTo(date));
}

// A fraction shown as a percent with two decimals, so 0.0523 becomes "5.23%"; an absent rate shows
// "n/a".
QString Rate(std::optional<double> rate) {
    return rate ? QString::asprintf("%.2f%%", *rate * 100.0)
                : QCoreApplication::translate("CPerformanceDlg", "n/a");
}

// Fills one row from the track's returns measured from `first`. A track with an empty symbol is
// labelled Total. The value is the last day's value, or the opening value when the track has no
// days.
void SetRow(QTableWidget& table, int row, const ValueTrack& track, PriceDay first) {
    const PeriodReturns returns = ComputeReturns(track, first);
    const QString name = track.symbol.empty()
                             ? QCoreApplication::translate("CPerformanceDlg", "Total")
                             : QString::fromStdString(track.symbol);
    const double value = track.values.empty() ? track.opening : track.values.back();
    table.setItem(row, kHolding, ReadOnlyCell(name, CellKind::kText));
    table.setItem(row, kValue, ReadOnlyCell(QString::asprintf("%.2f", value), CellKind::kFigure));
    table.setItem(row, kMoneyWeighted,
                  ReadOnlyCell(Rate(returns.moneyWeighted), CellKind::kFigure));
    table.setItem(row, kTimeWeighted, ReadOnlyCell(Rate(returns.timeWeighted), CellKind::kFigure));
    table.setItem(row, kTimeWeightedAnnual,
                  ReadOnlyCell(Rate(returns.timeWeightedAnnual), CellKind::kFigure));
}

// The days the value stood on a price older than kStaleAfterDays.
std::vector<bool> CarriedDays(const ValueTrack& total) {
    // One flag per price age. With kStaleAfterDays at 5, an age of 5 gives false and an age of 6
    // gives true.
    std::vector<bool> carried(total.priceAges.size());
    std::transform(total.priceAges.begin(), total.priceAges.end(), carried.begin(),
                   [](PriceAge age) { return age > kStaleAfterDays; });
    return carried;
}

// The money of the dividends received on each day of the series.
std::vector<double> DividendsByDay(const PerformanceSeries& series) {
    // No dividends gives an empty vector, which the chart reads as none received.
    if (series.dividends.empty()) {
        return {};
    }
    // One slot per day of the series. Dividends outside [first, last] are dropped, and several on
    // one day are summed: with first at 100, dividends of 2.5 and 1.0 on day 103 give byDay[3] =
    // 3.5.
    std::vector<double> byDay(series.Days());
    for (const DividendEvent& dividend : series.dividends) {
        if (dividend.day >= series.first && dividend.day <= series.last) {
            byDay[static_cast<std::size_t>(dividend.day - series.first)] += dividend.value;
        }
    }
    return byDay;
}

// The table's rows as text lines, for printing.
PrintedReport TableReport(const QString& title, const QTableWidget& table,
                          std::function<void(QPainter&, const QRect&)> figure) {
    QStringList lines;
    // Row -1 stands for the header, so the first line holds the column captions. The first column
    // is padded on the right to 16 characters and the others on the left to 22, so the figures
    // line up on their right edge.
    for (int row = -1; row < table.rowCount(); ++row) {
        QString line;
        for (int column = 0; column < table.columnCount(); ++column) {
            const QString text = row < 0 ? table.horizontalHeaderItem(column)->text()
                                         : table.item(row, column)->text();
            line += column == 0 ? text.leftJustified(16) : text.rightJustified(22);
        }
        lines << line;
    }
    // The captions line becomes the page heading. The lambda owns the remaining lines, so they
    // stay valid after this returns.
    const QString heading = lines.takeFirst();
    const int count = static_cast<int>(lines.size());
    return {title,
            {heading},
            count,
            [lines = std::move(lines)](int index) { return lines[index]; },
            std::move(figure)};
}

}  // namespace

CPerformanceDlg::CPerformanceDlg(const CKx7Doc& document, const PriceHistory& history,
                                 QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_history(history),
      m_periodBox(new QComboBox(this)),
      m_fromEdit(new QDateEdit(this)),
      m_toEdit(new QDateEdit(this)),
      m_benchmarkBox(new QComboBox(this)),
      m_chart(new PerformanceChart(this)),
      m_returns(new QTableWidget(0, kColumns, this)),
      m_note(new QLabel(this)) {
    setWindowTitle(tr("Performance"));
    setSizeGripEnabled(true);
    // Periods are added in kPerformancePeriods order, so a box index equals a period's index, and
    // Custom comes last at index kPerformancePeriods.size(). OnPeriodChosen and Recompute both
    // rely on this order.
    for (const PerformancePeriod period : kPerformancePeriods) {
        const std::string_view name = PeriodName(period);
        m_periodBox->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    m_periodBox->addItem(tr("Custom"));
    // The index is set before any signal is connected, so this does not run Recompute.
    m_periodBox->setCurrentIndex(static_cast<int>(PerformancePeriod::kAll));
    for (QDateEdit* edit : {m_fromEdit, m_toEdit}) {
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        edit->setEnabled(false);
    }
    // "None" sits at index 0, so every symbol is one index further on, and Recompute treats only
    // an index above 0 as a chosen benchmark.
    m_benchmarkBox->addItem(tr("None"));
    for (const std::string& symbol : m_history.Symbols()) {
        m_benchmarkBox->addItem(QString::fromStdString(symbol));
    }

    auto* choices = new QHBoxLayout;
    // Each label is made the buddy of its field, so its & mnemonic moves focus to that field.
    const auto labelled = [&](const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        choices->addWidget(label);
        choices->addWidget(field);
    };
    labelled(tr("&Period"), m_periodBox);
    labelled(tr("&From"), m_fromEdit);
    labelled(tr("&To"), m_toEdit);
    choices->addStretch();
    labelled(tr("&Benchmark"), m_benchmarkBox);

    m_returns->setHorizontalHeaderLabels({tr("Holding"), tr("Value"), tr("Money-Weighted"),
                                          tr("Time-Weighted"), tr("Time-Weighted (Annual)")});
    m_returns->setAccessibleName(tr("Returns of the holdings"));
    m_returns->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_returns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_returns->verticalHeader()->hide();
    m_returns->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_note->setWordWrap(true);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_chart);
    splitter->addWidget(m_returns);
    // The chart gets three parts of the height for every two parts the table gets.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    QDialogButtonBox* buttons = MakeCloseButton(*this, tr("Close"));
    // The commands object is parented to the dialog. Its report callback runs for each print or
    // preview, so it takes the table and the chart as they are at that moment.
    new ReportPrintCommands(*this, *buttons, [this] {
        return TableReport(windowTitle(), *m_returns, [this](QPainter& painter, const QRect& area) {
            m_chart->Render(painter, area);
        });
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_note);
    layout->addWidget(buttons);
    resize(860, 640);

    connect(m_periodBox, &QComboBox::currentIndexChanged, this, &CPerformanceDlg::OnPeriodChosen);
    for (QDateEdit* edit : {m_fromEdit, m_toEdit}) {
        // Only a custom span recomputes on an edited date. For a named period, Recompute sets the
        // dates itself with the signals blocked.
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (m_fromEdit->isEnabled()) {
                Recompute();
            }
        });
    }
    connect(m_benchmarkBox, &QComboBox::currentIndexChanged, this, &CPerformanceDlg::Recompute);
    // The signal source is a child of the dialog. Any change to the document refreshes every
    // figure.
    connect(new DocumentSignals(m_document, this), &DocumentSignals::DocumentChanged, this,
            &CPerformanceDlg::Recompute);
    // The figures are computed once here, not again for the period chosen before the
    // signals were connected.
    OnPeriodChosen(m_periodBox->currentIndex());
}

CPerformanceDlg::~CPerformanceDlg() = default;

void CPerformanceDlg::OnPeriodChosen(int index) {
    // The dates are the user's to set only for a custom span; otherwise they show the span.
    const bool custom = index >= static_cast<int>(kPerformancePeriods.size());
    m_fromEdit->setEnabled(custom);
    m_toEdit->setEnabled(custom);
    Recompute();
}

void CPerformanceDlg::Recompute() {
    // The date edits' enabled state, set by OnPeriodChosen, is what marks a custom span.
    const bool custom = m_fromEdit->isEnabled();
    const int index = m_periodBox->currentIndex();
    const DayRange range =
        custom ? DayRange{DayOf(m_fromEdit->date()), DayOf(m_toEdit->date())}
               : PeriodRange(kPerformancePeriods[static_cast<std::size_t>(std::max(index, 0))],
                             Clock::Now());
    const PerformanceSeries series =
        BuildPerformanceSeries(m_document, m_history, range.from, range.to);

    if (!custom) {
        // The dates shown are the span the series took (All starts at the first record).
        const QSignalBlocker quietFrom(m_fromEdit);
        const QSignalBlocker quietTo(m_toEdit);
        // When the series has no days, the edits show the span that was asked for.
        m_fromEdit->setDate(DateOf(series.Days() > 0 ? series.first : range.from));
        m_toEdit->setDate(DateOf(series.Days() > 0 ? series.last : range.to));
    }

    // Without any history every day stands on a trade price; the note says so once.
    std::vector<bool> carried = m_history.Empty() ? std::vector<bool>() : CarriedDays(series.total);
    // The number of flagged days, for the note below.
    const auto stale = static_cast<std::size_t>(std::count(carried.begin(), carried.end(), true));
    // Fields in declaration order: first day, value, invested, an empty benchmark and name, the
    // carried flags and the dividends.
    PerformanceLines lines{series.first, series.total.values, series.invested,       {},
                           {},           std::move(carried),  DividendsByDay(series)};
    // A benchmark is drawn only when a symbol is chosen and the series has days. It is scaled to
    // the total's first value.
    if (m_benchmarkBox->currentIndex() > 0 && series.Days() > 0) {
        lines.benchmarkName = m_benchmarkBox->currentText();
        lines.benchmark = BenchmarkLine(m_history, lines.benchmarkName.toStdString(), series.first,
                                        series.last, series.total.values.front());
    }
    m_chart->SetLines(std::move(lines));

    // One total row plus one row per holding, or no rows at all when the series has no days.
    m_returns->setRowCount(series.Days() > 0 ? static_cast<int>(series.holdings.size()) + 1 : 0);
    if (series.Days() > 0) {
        SetRow(*m_returns, 0, series.total, series.first);
        for (std::size_t i = 0; i < series.holdings.size(); ++i) {
            SetRow(*m_returns, static_cast<int>(i) + 1, series.holdings[i], series.first);
        }
    }

    // Each note that applies is collected here, and they are joined with spaces into the one
    // label.
    QStringList notes;
    if (!series.problem.empty()) {
        notes << QString::fromStdString(series.problem);
    }
    if (stale > 0) {
        notes << tr("On %1 days a price was missing for more than %2 days: the last known price "
                    "is carried forward.")
                     .arg(stale)
                     .arg(kStaleAfterDays);
    }
    if (m_history.Empty()) {
        notes << tr(
            "No price history yet: holdings are valued at their last purchase or sale price. "
            "Fetched prices build the history day by day.");
    }
    if (series.skippedRecords > 0) {
        notes << tr("%1 records with a figure that is not a number are left out.")
                     .arg(series.skippedRecords);
    }
    m_note->setText(notes.join(QLatin1Char(' ')));
}
