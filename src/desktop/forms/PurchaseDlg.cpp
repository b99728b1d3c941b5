/*
 * Purchase form, used both to enter a new purchase and to edit an existing one. A new purchase
 * gets a sorted symbol list with a blank entry, and a chosen symbol fills in its company name. An
 * edited purchase shows its symbol and company fixed and its other fields filled in. accept runs
 * ReadBack, which stops at the first field it cannot read, and then Refusal, which names the first
 * missing value. The dialog closes only when both pass, and the caller then reads the stored
 * members.
 */
#include "desktop/forms/PurchaseDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <array>

#include "core/figures/FormNumbers.h"
#include "core/model/Kx7Doc.h"
#include "core/settings/Settings.h"
#include "desktop/forms/Beep.h"
#include "desktop/forms/FormDatePicker.h"
#include "desktop/forms/FormFields.h"

namespace {

// The one purchase type that may have no price: a type the person types in. The list
// entry "Dividend Reinvestment" is not it.
constexpr const char* kFreeOfPrice = "Dividend Reinvest";

// The types the list offers, as the file keeps them whatever the language they are shown in
// ("Option" marks a grant's exercise in the file).
constexpr std::array<const char*, 5> kPurchaseTypes{
    QT_TRANSLATE_NOOP("CPurchaseDlg", "Direct Purchase"),
    QT_TRANSLATE_NOOP("CPurchaseDlg", "Option"),
    QT_TRANSLATE_NOOP("CPurchaseDlg", "Dividend Reinvestment"),
    QT_TRANSLATE_NOOP("CPurchaseDlg", "Payroll Ded Investment"),
    QT_TRANSLATE_NOOP("CPurchaseDlg", "Other")};

// A type chosen from the list as the file names it; a type typed in as it was typed.
std::string ChosenType(const QComboBox* box) {
    // A listed type is found by its shown text, and its item data gives the untranslated name the
    // file keeps; text that matches no item is kept as typed, so "Gift" stays "Gift".
    const QString text = box->currentText();
    const int listed = box->findText(text);
    return (listed >= 0 ? box->itemData(listed).toString() : text).toStdString();
}

}  // namespace

CPurchaseDlg::CPurchaseDlg(const CKx7Doc& doc, const std::vector<std::string>& allSymbols,
                           const CPurchase* editing, QWidget* parent)
    : QDialog(parent), m_doc(doc) {
    setWindowTitle(tr("Purchase"));

    m_symbolBox = new QComboBox(this);
    // No insert policy means a typed symbol stays in the edit text and never joins the list.
    m_symbolBox->setEditable(true);
    m_symbolBox->setInsertPolicy(QComboBox::NoInsert);
    m_symbolBox->setCompleter(nullptr);  // a new symbol must not turn into a listed one
    m_companyEdit = new QLineEdit(this);
    // The date picker follows the month-first setting from the program's settings.
    m_datePicker = new FormDatePicker(doc.AppSettings().dateMonthFirst, this);
    m_sharesEdit = new QLineEdit(this);
    m_priceEdit = new QLineEdit(this);
    m_typeBox = new QComboBox(this);
    m_typeBox->setEditable(true);
    m_typeBox->setInsertPolicy(QComboBox::NoInsert);
    m_typeBox->setCompleter(nullptr);
    for (const char* type : kPurchaseTypes) {
        // Each item shows the translated text and keeps the untranslated name as data, which is
        // what ChosenType and the edit branch look up.
        m_typeBox->addItem(tr(type), QString::fromLatin1(type));
    }
    m_commissionEdit = new QLineEdit(this);

    auto* fields = new QFormLayout;
    fields->addRow(tr("Symbol"), m_symbolBox);
    fields->addRow(tr("Company Name"), m_companyEdit);
    fields->addRow(tr("Date"), m_datePicker);
    fields->addRow(tr("Number of shares"), m_sharesEdit);
    fields->addRow(tr("Purchase Price"), m_priceEdit);
    fields->addRow(tr("Purchase Type"), m_typeBox);
    fields->addRow(tr("Commission"), m_commissionEdit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(MakeCommentGroup(m_commentEdit, this));
    layout->addWidget(MakeOkCancel(this));

    // When editing, the symbol box holds only the purchase's symbol and is disabled, so no symbol
    // signal is connected.
    if (editing != nullptr) {
        m_symbolBox->addItem(QString::fromStdString(editing->symbol));
        m_symbolBox->setCurrentIndex(0);
        m_symbolBox->setEnabled(false);
        m_companyEdit->setText(QString::fromStdString(editing->companyName));
        m_companyEdit->setEnabled(false);
        m_datePicker->SetTime(editing->date);
        const QString type = QString::fromStdString(editing->purchaseType);
        // A stored type found among the items' data selects that item; any other type is put into
        // the edit text as typed.
        if (const int listed = m_typeBox->findData(type); listed >= 0) {
            m_typeBox->setCurrentIndex(listed);
        } else {
            m_typeBox->setCurrentText(type);
        }
        m_commentEdit->setPlainText(QString::fromStdString(editing->comment));
        SetNumberField(m_sharesEdit, editing->shares);
        SetNumberField(m_priceEdit, editing->price);
        SetNumberField(m_commissionEdit, editing->commission);
    } else {
        std::vector<std::string> symbols = allSymbols;
        symbols.emplace_back(" ");  // sorts first: the way to a new symbol
        AddSortedItems(m_symbolBox, std::move(symbols));
        // No symbol and no type are chosen at the start, so both boxes begin blank.
        m_symbolBox->setCurrentIndex(-1);
        m_typeBox->setCurrentIndex(-1);
        // The number fields start at zero, which Refusal treats as not entered for shares and
        // price.
        for (QLineEdit* number : {m_sharesEdit, m_priceEdit, m_commissionEdit}) {
            SetNumberField(number, 0.0f);
        }
        // Both signals lead to the same handler, so a moved selection and a re-chosen item both
        // fill in the company.
        connect(m_symbolBox, &QComboBox::currentIndexChanged, this, &CPurchaseDlg::OnSymbolChosen);
        connect(m_symbolBox, &QComboBox::activated, this, &CPurchaseDlg::OnSymbolChosen);
    }
    SetTabOrder({m_symbolBox, m_companyEdit, m_datePicker, m_sharesEdit, m_priceEdit, m_typeBox,
                 m_commissionEdit, m_commentEdit});
}

CPurchaseDlg::~CPurchaseDlg() = default;

void CPurchaseDlg::OnSymbolChosen(int index) {
    ApplySymbolChoice(m_doc, m_symbolBox, index, m_companyEdit);
}

// Reads date, shares, price and commission in that order. On the first failure the helper has
// already shown its message and placed the cursor, and none of the members are changed. The
// default range of 0 to kLargestFigure refuses negative numbers.
bool CPurchaseDlg::ReadBack() {
    const std::optional<std::int64_t> date = ReadDateField(this, m_datePicker, tr("Date"));
    if (!date) {
        return false;
    }
    const std::optional<float> shares =
        ReadNumberWithin(this, m_sharesEdit, tr("Number of shares"));
    if (!shares) {
        return false;
    }
    const std::optional<float> price = ReadNumberWithin(this, m_priceEdit, tr("Purchase Price"));
    if (!price) {
        return false;
    }
    const std::optional<float> commission =
        ReadNumberWithin(this, m_commissionEdit, tr("Commission"));
    if (!commission) {
        return false;
    }
    m_shares = *shares;
    m_price = *price;
    m_commission = *commission;
    m_symbol = ComboText(m_symbolBox);
    m_companyName = FieldText(m_companyEdit);
    m_date = *date;
    m_purchaseType = ChosenType(m_typeBox);
    m_comment = CommentText(m_commentEdit);
    return true;
}

// Only the first missing value is named. A zero price is allowed only when the type is exactly
// "Dividend Reinvest"; the list's "Dividend Reinvestment" still needs a price.
QString CPurchaseDlg::Refusal() const {
    if (m_symbol.empty()) {
        return tr("Enter the symbol of the stock bought.");
    }
    if (m_companyName.empty()) {
        return tr("Enter the company name.");
    }
    if (m_shares == 0.0f) {
        return tr("Enter the number of shares bought.");
    }
    if (m_price == 0.0f && m_purchaseType != kFreeOfPrice) {
        return tr("Enter the purchase price.");
    }
    return {};
}

// On either failure the dialog stays open with the fields as they were.
void CPurchaseDlg::accept() {
    if (!ReadBack()) {
        return;
    }
    if (const QString refusal = Refusal(); !refusal.isEmpty()) {
        BeepBecause(this, refusal);
        return;
    }
    QDialog::accept();
}
