/*
 * Asks which option-grant symbol to expire, from what date, and with what comment. Choosing a
 * symbol fills its company name and its option shares held, shown with four decimals. accept()
 * stores the symbol, date, comment and sell-all flag, then requires both a chosen symbol and a
 * ticked box. The shares field is disabled, so the form only goes through when it expires every
 * option still held.
 */
#include "desktop/forms/ExpireOptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/figures/FormNumbers.h"
#include "core/model/Kx7Doc.h"
#include "core/settings/Settings.h"
#include "desktop/forms/Beep.h"
#include "desktop/forms/FormDatePicker.h"
#include "desktop/forms/FormFields.h"

CExpireOptionsDlg::CExpireOptionsDlg(CKx7Doc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(tr("Expire Options"));

    const SymbolGroup symbolGroup = MakeSymbolGroup(true, this);
    m_symbolBox = symbolGroup.symbolBox;
    m_companyEdit = symbolGroup.companyEdit;
    m_availableEdit = symbolGroup.availableEdit;
    AddSortedItems(m_symbolBox, doc.SymbolNames(SymbolFilter::kGrants));
    // No symbol is preselected, so accept() can tell that none was chosen.
    m_symbolBox->setCurrentIndex(-1);

    m_datePicker = new FormDatePicker(doc.AppSettings().dateMonthFirst, this);
    auto* sharesEdit = new QLineEdit(this);
    sharesEdit->setEnabled(false);
    m_sellAllBox = new QCheckBox(tr("Sell All Remaining"), this);
    m_sellAllBox->setChecked(true);
    auto* fields = new QFormLayout;
    fields->addRow(tr("Expire From Date"), m_datePicker);
    fields->addRow(tr("Number of shares"), sharesEdit);
    fields->addRow(QString(), m_sellAllBox);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(symbolGroup.group);
    layout->addLayout(fields);
    layout->addWidget(MakeCommentGroup(m_commentEdit, this));
    layout->addWidget(MakeOkCancel(this));
    SetTabOrder(
        {m_symbolBox, m_companyEdit, m_availableEdit, m_datePicker, m_sellAllBox, m_commentEdit});

    connect(m_symbolBox, &QComboBox::activated, this, &CExpireOptionsDlg::OnSymbolChosen);
}

CExpireOptionsDlg::~CExpireOptionsDlg() = default;

void CExpireOptionsDlg::OnSymbolChosen(int index) {
    if (index < 0) {
        return;
    }
    const std::string symbol = m_symbolBox->itemText(index).toStdString();
    std::string company;
    m_doc.CompanyName(symbol, company);
    m_companyEdit->setText(QString::fromStdString(company));
    m_availableEdit->setText(QString::fromStdString(
        FormatNumber("%.4f", static_cast<double>(m_doc.OptionSharesHeld(symbol)))));
}

void CExpireOptionsDlg::accept() {
    // The symbol and the other members are stored before the checks, so they keep their values
    // even when accept() refuses.
    m_symbol = ComboText(m_symbolBox);
    const std::optional<std::int64_t> date = ReadDateField(this, m_datePicker);
    if (!date) {
        return;
    }
    m_date = *date;
    m_comment = CommentText(m_commentEdit);
    m_sellAll = m_sellAllBox->isChecked();
    if (m_symbolBox->currentIndex() < 0) {
        BeepBecause(this, tr("Choose the symbol whose options expire."));
        return;
    }
    // Unticking the box always blocks OK, because no share count can be entered.
    if (!m_sellAll) {
        BeepBecause(this, tr("Tick the box to expire every option still held."));
        return;
    }
    QDialog::accept();
}
