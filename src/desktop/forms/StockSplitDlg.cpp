/*
 * Collects a stock split: the symbol, the date and the ratio of new shares for old. The symbol
 * list holds the symbols given, sorted, with none chosen. Both ratio boxes hold 1 to 10 and
 * default to 2 for 1. The getters read the widgets directly when asked, so the caller reads them
 * after the dialog is accepted.
 */
#include "desktop/forms/StockSplitDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/figures/FormNumbers.h"
#include "core/model/Kx7Doc.h"
#include "desktop/forms/FormDatePicker.h"
#include "desktop/forms/FormFields.h"

namespace {

// Item n sits at index n - 1, so start 2 makes "2" current. NewShares and OldShares add the 1
// back.
QComboBox* RatioBox(int start, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (int n = 1; n <= 10; ++n) {
        box->addItem(QString::number(n));
    }
    box->setCurrentIndex(start - 1);
    return box;
}

}  // namespace

CStockSplitDlg::CStockSplitDlg(const std::vector<std::string>& heldSymbols, bool monthFirst,
                               QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Stock Split"));

    m_symbolBox = new QComboBox(this);
    AddSortedItems(m_symbolBox, heldSymbols);
    // No symbol is preselected, so one must be picked.
    m_symbolBox->setCurrentIndex(-1);
    m_datePicker = new FormDatePicker(monthFirst, this);
    auto* fields = new QFormLayout;
    fields->addRow(tr("Symbol"), m_symbolBox);
    fields->addRow(tr("Date"), m_datePicker);

    auto* ratioGroup = new QGroupBox(tr("Split Ratio"), this);
    m_newBox = RatioBox(2, ratioGroup);
    m_newBox->setObjectName(QStringLiteral("newShares"));
    m_oldBox = RatioBox(1, ratioGroup);
    m_oldBox->setObjectName(QStringLiteral("oldShares"));
    auto* ratio = new QHBoxLayout(ratioGroup);
    ratio->addWidget(m_newBox);
    ratio->addWidget(new QLabel(tr("For"), ratioGroup));
    ratio->addWidget(m_oldBox);
    ratio->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("Select the Stock Symbol, and then the split ratio (i.e. 2 for 1)"), this));
    layout->addLayout(fields);
    layout->addWidget(ratioGroup);
    layout->addWidget(MakeOkCancel(this));
    SetTabOrder({m_symbolBox, m_datePicker, m_newBox, m_oldBox});
}

CStockSplitDlg::~CStockSplitDlg() = default;

std::string CStockSplitDlg::Symbol() const {
    return ComboText(m_symbolBox);
}

std::int32_t CStockSplitDlg::NewShares() const {
    // Index 1 gives 2, so the default ratio reads 2 new shares for 1 old.
    return m_newBox->currentIndex() + 1;
}

std::int32_t CStockSplitDlg::OldShares() const {
    return m_oldBox->currentIndex() + 1;
}

std::int64_t CStockSplitDlg::Date() const {
    // The date is returned as the picker's time value, in the same int64 form the sale dialog
    // stores.
    return m_datePicker->Time();
}
