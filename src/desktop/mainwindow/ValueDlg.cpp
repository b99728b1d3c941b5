/*
 * Lets the user set market prices for held symbols and see each symbol's share of the total value.
 * The constructor fills a list with one fixed-width text row per symbol. Choosing a row copies its
 * price into the entry field. Commit writes the typed price to the document and rewrites that row.
 * Calculate rewrites every row with its value and percentage and shows the sum. The row texts are
 * the only store of each symbol and its shares, so every handler parses them back with
 * ReadValueRow. Pressing Enter checks the entry and closes the dialog with it as the result.
 */
#include "desktop/mainwindow/ValueDlg.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/figures/FormNumbers.h"
#include "core/figures/ValueRows.h"
#include "core/model/Kx7Doc.h"
#include "desktop/forms/Beep.h"
#include "desktop/forms/FormFields.h"

namespace {

// The largest value OnEnter accepts as the dialog's result, inclusive.
constexpr float kHighestPrice = 3000.0f;

// Ordering for the row sort: "abc" and "ABC" compare equal, so the stable sort keeps such rows in
// the order SymbolNames gave them.
bool CaselessLess(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace

CValueDlg::CValueDlg(CKx7Doc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(tr("Value"));
    // The rows are aligned with spaces; only a fixed-pitch font keeps the columns.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(fixed);
    const QFontMetrics metrics(fixed);

    m_rowList = new QListWidget(this);
    m_rowList->setObjectName(QStringLiteral("rows"));
    // Wide enough for fifty digits of the fixed font plus 32 pixels, and twelve lines high.
    m_rowList->setMinimumSize(metrics.horizontalAdvance(QString(50, QLatin1Char('0'))) + 32,
                              metrics.lineSpacing() * 12);
    m_entry = new QLineEdit(this);
    auto* commit = new QPushButton(tr("Commit"), this);
    auto* calculate = new QPushButton(tr("Calculate"), this);
    auto* close = new QPushButton(tr("Close"), this);
    // With auto-default off, a focused button does not take Return; keyPressEvent handles it
    // instead.
    for (QPushButton* button : {commit, calculate, close}) {
        button->setAutoDefault(false);
    }
    m_total = new QLabel(QStringLiteral("0"), this);
    m_total->setObjectName(QStringLiteral("total"));
    auto* entryLabel = LabelFor(tr("Enter Market Value"), m_entry, this);
    entryLabel->setAlignment(Qt::AlignCenter);

    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(entryLabel);
    entryRow->addWidget(m_entry, 1);
    entryRow->addWidget(commit);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(calculate);
    bottom->addWidget(new QLabel(tr("Total Value:"), this));
    bottom->addWidget(m_total, 1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Set Current Market Value"), this));
    layout->addWidget(new QLabel(tr("Symbol     Shares   MktValue     Subtotal  Percent"), this));
    layout->addWidget(m_rowList, 1);
    layout->addLayout(entryRow);
    layout->addLayout(bottom);
    SetTabOrder({m_rowList, m_entry, commit, calculate, close});

    // Sorted once as they are put in; a committed or calculated row keeps its place.
    QStringList rows;
    for (const std::string& symbol : doc.SymbolNames(SymbolFilter::kHeldLots)) {
        rows.append(QString::fromStdString(
            ValueInitialRow(symbol, doc.ExercisableShares(symbol), doc.MarketPrice(symbol))));
    }
    std::stable_sort(rows.begin(), rows.end(), CaselessLess);
    m_rowList->addItems(rows);
    // The handlers check row indexes against this count and loop up to it.
    m_rowCount = static_cast<int>(rows.size());
    // Shows the starting m_entryValue in the entry field.
    ShowEntryValue();

    // Both signals lead to the same slot; their arguments are dropped and the slot reads the
    // current row itself, so a double click on the row that is already current still refills the
    // entry.
    connect(m_rowList, &QListWidget::currentRowChanged, this, &CValueDlg::OnRowChosen);
    connect(m_rowList, &QListWidget::itemDoubleClicked, this, &CValueDlg::OnRowChosen);
    connect(commit, &QPushButton::clicked, this, &CValueDlg::OnCommit);
    connect(calculate, &QPushButton::clicked, this, &CValueDlg::OnCalculate);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

CValueDlg::~CValueDlg() = default;

void CValueDlg::keyPressEvent(QKeyEvent* event) {
    // Return and Enter never reach QDialog, whose own handling would press a default button; they
    // go to OnEnter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnEnter();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CValueDlg::ShowEntryValue() {
    SetNumberField(m_entry, m_entryValue);
}

void CValueDlg::OnRowChosen() {
    const int index = m_rowList->currentRow();
    // currentRow is -1 when no row is current.
    if (index < 0 || index >= m_rowCount) {
        return;
    }
    // Only the row's text is read here, not the document.
    m_entryValue = ReadValueRow(m_rowList->item(index)->text().toStdString()).price;
    ShowEntryValue();
}

void CValueDlg::OnCommit() {
    const int index = m_rowList->currentRow();
    if (index < 0 || index >= m_rowCount) {
        return;
    }
    const ValueRowFields row = ReadValueRow(m_rowList->item(index)->text().toStdString());
    const std::string entry = FieldText(m_entry);
    // An empty entry does nothing, with no message.
    if (entry.empty()) {
        return;
    }
    // Only an entry that begins with a number a float can hold becomes a price.
    const std::optional<float> price = LeadingFloat(entry);
    if (!price) {
        BeepBecause(this, tr("Enter the price as a number."));
        return;
    }
    // The test is written negated so that NaN, which fails every comparison, is turned away as
    // well.
    if (!(*price >= 0.0f && *price <= kLargestFigure)) {
        ShowFormMessage(this,
                        tr("The price must be between 0 and %1.")
                            .arg(QString::number(static_cast<double>(kLargestFigure), 'f', 0)));
        m_entry->setFocus();
        return;
    }
    m_doc.SetMarketPrice(row.symbol, *price);
    // The row shows the entry as typed, not the parsed float, so "12.50" stays "12.50". Clearing
    // the entry afterwards leaves m_entryValue as it was.
    m_rowList->item(index)->setText(
        QString::fromStdString(ValueCommittedRow(row.symbol, row.sharesText, entry)));
    m_entry->clear();
}

void CValueDlg::OnCalculate() {
    // Two passes are needed because each row's percentage needs the total, which is known only
    // after every value is summed. With two symbols worth 100 and 300, the total is 400, and each
    // row is rebuilt with its own value and that 400.
    std::vector<float> values;
    float total = 0.0f;
    for (int i = 0; i < m_rowCount; ++i) {
        const ValueRowFields row = ReadValueRow(m_rowList->item(i)->text().toStdString());
        values.push_back(m_doc.SymbolValue(row.symbol));
        total += values.back();
    }
    for (int i = 0; i < m_rowCount; ++i) {
        QListWidgetItem* item = m_rowList->item(i);
        // The new text is built on the row's current text, whether initial or committed.
        item->setText(QString::fromStdString(
            ValueCalculatedRow(item->text().toStdString(), values[static_cast<std::size_t>(i)],
                               PercentOfTotal(values[static_cast<std::size_t>(i)], total))));
    }
    m_total->setText(QString::fromStdString(FormatNumber("%.4f", static_cast<double>(total))));
    // Writes m_entryValue back into the entry, replacing any text left there.
    ShowEntryValue();
}

void CValueDlg::OnEnter() {
    const std::optional<float> value = ParseFormNumber(FieldText(m_entry));
    if (!value) {
        ShowFormMessage(this, EnterNumberText());
        m_entry->setFocus();
        return;
    }
    // Both ends are allowed: 0 and 3000 themselves pass.
    if (*value < 0.0f || *value > kHighestPrice) {
        ShowFormMessage(this, tr("Please enter a number between 0 and 3000."));
        m_entry->setFocus();
        return;
    }
    // Stored before the dialog closes as accepted; Close and Escape reject and leave it unchanged.
    m_entryValue = *value;
    accept();
}
