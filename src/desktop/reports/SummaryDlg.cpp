/*
 * Shows a summary of one symbol's transactions in a dialog. The constructor builds the symbol box,
 * two display-style radios with their option check boxes and a seven-column list, then fills the
 * list once. A new symbol, an option click, a display-style click or a document change each end in
 * Refresh. Refresh clears the list and asks BuildSummaryReport for tab-separated text built from
 * m_selectedSymbol and the flags m_sortByDate, m_sellBalance and m_groupSales. It inserts one
 * coloured row per line and updates the market price label. The handlers copy widget states into
 * those members, so Refresh reads only members and never the check boxes or radios.
 */
#include "desktop/reports/SummaryDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/model/Kx7Doc.h"
#include "core/reports/SummaryReport.h"
#include "desktop/app/DocumentSignals.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/reports/ReportUi.h"

namespace {

// Picks a row's background from the first cell of its report line. Only exact matches of "Sale"
// and "Dividend" get their own colours; any other text, an empty one included, falls back to the
// purchase colour.
QColor RowColour(const QString& kind) {
    if (kind == QStringLiteral("Sale")) {
        return CSummaryDlg::kSaleColour;
    }
    if (kind == QStringLiteral("Dividend")) {
        return CSummaryDlg::kDividendColour;
    }
    return CSummaryDlg::kPurchaseColour;
}

}  // namespace

CSummaryDlg::CSummaryDlg(const CKx7Doc& document, const std::vector<std::string>& symbols,
                         const QString& selectedSymbol, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_selectedSymbol(selectedSymbol),
      m_list(new CXListCtrl(this)),
      m_symbolBox(new QComboBox(this)),
      m_sortByDateButton(new QRadioButton(tr("Sort by Date"), this)),
      m_groupByPurchaseButton(new QRadioButton(tr("Group by Purchase"), this)),
      m_groupSalesBox(new QCheckBox(tr("Group Sales"), this)),
      m_sellBalanceBox(new QCheckBox(tr("Sell Balance"), this)),
      m_marketPrice(new QLabel(QStringLiteral("0.00"), this)) {
    setWindowTitle(tr("Summary"));
    m_list->setObjectName(QStringLiteral("list"));
    m_symbolBox->setObjectName(QStringLiteral("symbolBox"));
    m_sortByDateButton->setObjectName(QStringLiteral("sortByDate"));
    m_groupByPurchaseButton->setObjectName(QStringLiteral("groupByPurchase"));
    m_groupSalesBox->setObjectName(QStringLiteral("groupSales"));
    m_sellBalanceBox->setObjectName(QStringLiteral("sellBalance"));
    m_marketPrice->setObjectName(QStringLiteral("marketPrice"));

    // The two radios switch by hand, as each also sets the state of the check boxes.
    m_sortByDateButton->setAutoExclusive(false);
    m_groupByPurchaseButton->setAutoExclusive(false);
    // This starting state of checks and enablement is the one OnDisplayStyle(true) sets.
    m_sortByDateButton->setChecked(true);
    m_groupSalesBox->setChecked(true);
    m_sellBalanceBox->setEnabled(false);

    // With no symbol passed in, the first of the list is chosen. If the list is empty too,
    // m_selectedSymbol stays empty and Refresh leaves the list cleared.
    if (m_selectedSymbol.isEmpty() && !symbols.empty()) {
        m_selectedSymbol = QString::fromStdString(symbols.front());
    }
    for (const std::string& symbol : symbols) {
        m_symbolBox->addItem(QString::fromStdString(symbol));
    }
    // findText gives -1 when the symbol is not among the items, which leaves the box with no
    // current item while m_selectedSymbol still names it. This runs before the signal connections
    // below, so it does not call OnSymbolChanged.
    m_symbolBox->setCurrentIndex(m_symbolBox->findText(m_selectedSymbol, Qt::MatchExactly));

    auto* style = new QGroupBox(tr("Display Style"), this);
    auto* styleLayout = new QGridLayout(style);
    styleLayout->addWidget(m_sortByDateButton, 0, 0);
    styleLayout->addWidget(m_groupSalesBox, 0, 1);
    styleLayout->addWidget(m_groupByPurchaseButton, 1, 0);
    styleLayout->addWidget(m_sellBalanceBox, 1, 1);

    auto* choice = new QVBoxLayout;
    choice->addWidget(new QLabel(tr("Summary information for a given company"), this));
    choice->addWidget(new QLabel(tr("Select a symbol from the following list"), this));
    choice->addWidget(m_symbolBox);
    auto* price = new QHBoxLayout;
    price->addWidget(new QLabel(tr("Market Price :"), this));
    price->addWidget(m_marketPrice);
    price->addStretch();
    choice->addLayout(price);
    choice->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(choice, 1);
    top->addWidget(style);

    QDialogButtonBox* buttons = MakeCloseButton(*this, tr("OK"));
    AddListReportCommands(*this, *buttons, windowTitle(), *m_list);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(DialogUnits(*this, 394, 257));

    // The columns share the width the list gets in the dialog.
    const int column = ListWidthIn(*this) / 7;
    // The integer division drops the remainder, so a width of 703 gives columns of 100. The
    // minimum width of 700 stops the list from being squeezed below seven full columns.
    m_list->setMinimumWidth(column * 7);
    m_list->InsertColumn(0, tr("Transaction"), Qt::AlignHCenter, column);
    m_list->InsertColumn(1, tr("Date"), Qt::AlignHCenter, column);
    m_list->InsertColumn(2, tr("Shares"), Qt::AlignRight, column);
    m_list->InsertColumn(3, tr("Mkt Price"), Qt::AlignRight, column);
    m_list->InsertColumn(4, tr("Shares Left"), Qt::AlignRight, column);
    // The two gain columns are 9 narrower than the rest, so with columns of 100 the list's columns
    // sum to 682.
    m_list->InsertColumn(5, tr("% Gain"), Qt::AlignRight, column - 9);
    m_list->InsertColumn(6, tr("$ Gain"), Qt::AlignRight, column - 9);

    connect(m_symbolBox, &QComboBox::currentIndexChanged, this, &CSummaryDlg::OnSymbolChanged);
    connect(m_groupSalesBox, &QCheckBox::clicked, this, &CSummaryDlg::OnOptionClicked);
    connect(m_sellBalanceBox, &QCheckBox::clicked, this, &CSummaryDlg::OnOptionClicked);
    // Each radio passes its own fixed style rather than reading its checked state, since a click
    // can uncheck a radio that is not auto-exclusive.
    connect(m_sortByDateButton, &QRadioButton::clicked, this, [this] { OnDisplayStyle(true); });
    connect(m_groupByPurchaseButton, &QRadioButton::clicked, this,
            [this] { OnDisplayStyle(false); });
    // Prices fetched or records added while the report is open show at once.
    connect(new DocumentSignals(m_document, this), &DocumentSignals::DocumentChanged, this,
            &CSummaryDlg::Refresh);
    // Fills the list once, because none of the connected signals fired while the dialog was being
    // built.
    Refresh();
}

CSummaryDlg::~CSummaryDlg() = default;

// A negative index, as when the box has no current item, keeps the previous m_selectedSymbol, so
// the list still shows the last symbol. The option and style handlers reuse this path with the
// current index.
void CSummaryDlg::OnSymbolChanged(int index) {
    if (index >= 0) {
        m_selectedSymbol = m_symbolBox->itemText(index);
    }
    Refresh();
}

void CSummaryDlg::OnOptionClicked() {
    // A disabled box keeps its last checked state, so its flag keeps that value and still reaches
    // BuildSummaryReport.
    m_groupSales = m_groupSalesBox->isChecked();
    m_sellBalance = m_sellBalanceBox->isChecked();
    OnSymbolChanged(m_symbolBox->currentIndex());
}

void CSummaryDlg::OnDisplayStyle(bool sortByDate) {
    m_sortByDate = sortByDate;
    // Auto-exclusivity is off, so clicking the checked radio unchecks it. Setting both radios here
    // always leaves exactly the chosen one checked.
    m_sortByDateButton->setChecked(sortByDate);
    m_groupByPurchaseButton->setChecked(!sortByDate);
    // Group Sales is usable only when sorting by date, and Sell Balance only when grouping by
    // purchase.
    m_groupSalesBox->setEnabled(sortByDate);
    m_sellBalanceBox->setEnabled(!sortByDate);
    OnSymbolChanged(m_symbolBox->currentIndex());
}

void CSummaryDlg::Refresh() {
    m_list->DeleteAllItems();
    // Without a symbol there is nothing to report, and the market price label keeps its old text.
    if (m_selectedSymbol.isEmpty()) {
        return;
    }
    const std::string symbol = m_selectedSymbol.toStdString();
    const std::string text =
        BuildSummaryReport(m_document, symbol, m_sortByDate, m_sellBalance, m_groupSales);
    // The first cell both picks the row colour and becomes the column-0 item. The inner loop then
    // writes every cell, column 0 included, in black on that background.
    for (const QStringList& cells : TabSeparatedRows(text)) {
        const QColor back = RowColour(cells.front());
        // Inserting at RowCount appends, so rows keep the report's order.
        const int row = m_list->InsertItem(m_list->RowCount(), cells.front());
        for (int column = 0; column < cells.size(); ++column) {
            m_list->SetItemText(row, column, cells[column], Qt::black, back);
        }
    }
    // The price is shown with two decimals, for example 12.5 as "12.50".
    m_marketPrice->setText(
        QString::asprintf("%.2f", static_cast<double>(m_document.MarketPrice(symbol))));
}
