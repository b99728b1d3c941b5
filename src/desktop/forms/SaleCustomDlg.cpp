/*
 * Lets the person spread a sale's shares over chosen lots by hand. The dialog keeps a table model
 * built from the request and shows one fixed-width line per lot. Commit places the typed amount on
 * the selected lot, and Sell Available places what that lot allows. Either way the lot's line, the
 * entry and the remaining count are redrawn from the model. Sell closes the dialog only once the
 * model reports every share placed.
 */
#include "desktop/forms/SaleCustomDlg.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/figures/FormNumbers.h"
#include "core/model/CustomLotChooser.h"
#include "desktop/forms/Beep.h"
#include "desktop/forms/FormFields.h"

CSaleCustomDlg::CSaleCustomDlg(const CustomSaleRequest& request, QWidget* parent)
    : QDialog(parent), m_table(request) {
    setWindowTitle(tr("Sale Custom"));
    // The columns of the list line up with the header by their character counts.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* title = new QLabel(QString::fromStdString(request.heading), this);
    auto* header = new QLabel(tr("Date         Available       P.Price   Shares Sold"), this);
    header->setFont(fixed);
    header->setIndent(4);  // over the list's frame and item margin
    m_lotList = new QListWidget(this);
    m_lotList->setObjectName(QStringLiteral("lots"));
    m_lotList->setFont(fixed);
    // List rows follow the model's lot indexes one for one, so currentRow() can be passed straight
    // back to the model.
    for (int i = 0; i < m_table.Count(); ++i) {
        m_lotList->addItem(QString::fromStdString(m_table.Line(i)));
    }
    const QFontMetrics metrics(fixed);
    // Sized in the fixed font so a full lot line fits without a horizontal scrollbar.
    m_lotList->setMinimumWidth(metrics.horizontalAdvance(QString(52, QLatin1Char('0'))) + 24);
    m_lotList->setMinimumHeight(metrics.lineSpacing() * 8);

    auto* entryGroup = new QGroupBox(tr("Enter Shares"), this);
    m_entry = new QLineEdit(QStringLiteral("0"), entryGroup);
    m_entry->setObjectName(QStringLiteral("entry"));
    auto* commit = new QPushButton(tr("Commit"), entryGroup);
    auto* sellAvailable = new QPushButton(tr("  Sell\nAvailable"), entryGroup);
    sellAvailable->setAccessibleName(tr("  Sell Available"));
    // Buttons that are not auto-default never become the default when focused, so Enter does not
    // fire Commit or Sell Available because one of them had focus.
    for (QPushButton* button : {commit, sellAvailable}) {
        button->setAutoDefault(false);
    }
    m_remaining = new QLabel(entryGroup);
    m_remaining->setObjectName(QStringLiteral("remaining"));
    m_remaining->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("000000.0000")));
    auto* entryLayout = new QGridLayout(entryGroup);
    entryLayout->addWidget(m_entry, 0, 0, 1, 2);
    entryLayout->addWidget(commit, 1, 0, 1, 2);
    entryLayout->addWidget(sellAvailable, 2, 0, 1, 2);
    entryLayout->addWidget(new QLabel(tr("Remaning"), entryGroup), 3, 0);
    entryLayout->addWidget(m_remaining, 3, 1);
    entryLayout->addWidget(new QLabel(QString::fromStdString(request.ofText), entryGroup), 4, 1);
    entryLayout->setRowStretch(5, 1);

    auto* buttons = MakeOkCancel(this, tr("Sell"));

    auto* lotColumn = new QVBoxLayout;
    lotColumn->addWidget(header);
    lotColumn->addWidget(m_lotList, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(lotColumn, 1);
    middle->addWidget(entryGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);
    SetTabOrder({m_lotList, m_entry, commit, sellAvailable});

    connect(commit, &QPushButton::clicked, this, &CSaleCustomDlg::OnCommit);
    connect(sellAvailable, &QPushButton::clicked, this, &CSaleCustomDlg::OnSellAvailable);
}

CSaleCustomDlg::~CSaleCustomDlg() = default;

void CSaleCustomDlg::OnCommit() {
    const int index = m_lotList->currentRow();
    // With no lot selected, or a row outside the model, the click does nothing.
    if (index < 0 || index >= m_table.Count()) {
        return;
    }
    const std::string text = FieldText(m_entry);
    // An empty entry is dropped quietly here, before ReadNumberField gets to read it.
    if (text.empty()) {
        return;
    }
    const std::optional<float> amount = ReadNumberField(this, m_entry);
    if (!amount) {
        return;
    }
    // When the model refuses the amount, nothing is redrawn and the entry keeps what was typed.
    if (!m_table.Commit(index, *amount)) {
        BeepBecause(this, tr("That is more than the lot holds or than is left to sell."), 100, 100);
        return;
    }
    ShowLot(index);
}

void CSaleCustomDlg::OnSellAvailable() {
    const int index = m_lotList->currentRow();
    if (index < 0 || index >= m_table.Count()) {
        return;
    }
    m_table.SellAvailable(index);
    ShowLot(index);
}

// Redraws one lot after a change: its line, the amount the model now holds for it shown back in
// the entry, and the model's remaining text.
void CSaleCustomDlg::ShowLot(int index) {
    m_lotList->item(index)->setText(QString::fromStdString(m_table.Line(index)));
    SetNumberField(m_entry, m_table.Amount(index));
    m_remaining->setText(QString::fromStdString(m_table.RemainingText()));
}

void CSaleCustomDlg::accept() {
    // The entry goes back to 0 before the check, so it reads 0 whether or not the dialog closes.
    m_entry->setText(QStringLiteral("0"));
    if (!m_table.ReadyToSell()) {
        BeepBecause(this, tr("Place every share of the sale on the lots first."));
        return;
    }
    QDialog::accept();
}
