/*
 * Form for recording a newly received option grant. The symbol list works as on the purchase form,
 * but a symbol counts only when it is actually chosen from the list. The vesting schedule is
 * stored as its index in kVestingScheduleNames and the option type as the untranslated data of its
 * item. accept reads the fields with ReadBack and then checks them with Refusal, and the dialog
 * closes only when both pass.
 */
#include "desktop/forms/RecGrantDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "core/figures/FormNumbers.h"
#include "core/model/Kx7Doc.h"
#include "core/settings/Settings.h"
#include "desktop/forms/Beep.h"
#include "desktop/forms/FormDatePicker.h"
#include "desktop/forms/FormFields.h"
#include "desktop/forms/OptionDefDlg.h"

namespace {

// The option types as the file keeps them: codes, the same in every language, and "Other".
constexpr std::array<const char*, 6> kOptionTypes{
    "ISO", "NQ", "KCO", "KCR", "NQ/SAR", QT_TRANSLATE_NOOP("CRecGrantDlg", "Other")};

}  // namespace

CRecGrantDlg::CRecGrantDlg(const CKx7Doc& doc, const std::vector<std::string>& allSymbols,
                           QWidget* parent)
    : QDialog(parent), m_doc(doc) {
    setWindowTitle(tr("Receive Option Grant"));

    m_symbolBox = new QComboBox(this);
    m_symbolBox->setEditable(true);
    m_symbolBox->setInsertPolicy(QComboBox::NoInsert);
    m_symbolBox->setCompleter(nullptr);
    std::vector<std::string> symbols = allSymbols;
    symbols.emplace_back(" ");
    AddSortedItems(m_symbolBox, std::move(symbols));
    m_symbolBox->setCurrentIndex(-1);
    m_companyEdit = new QLineEdit(this);
    m_datePicker = new FormDatePicker(doc.AppSettings().dateMonthFirst, this);
    m_sharesEdit = new QLineEdit(this);
    m_strikeEdit = new QLineEdit(this);
    // Shares and strike start at zero, which Refusal refuses.
    SetNumberField(m_sharesEdit, 0.0f);
    SetNumberField(m_strikeEdit, 0.0f);
    m_scheduleBox = new QComboBox(this);
    // The list order is the stored meaning, because ReadBack saves the chosen index rather than
    // the name.
    for (const std::string_view name : kVestingScheduleNames) {
        m_scheduleBox->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    }
    m_scheduleBox->setCurrentIndex(-1);
    m_grantIdEdit = new QLineEdit(this);
    m_typeBox = new QComboBox(this);
    for (const char* type : kOptionTypes) {
        m_typeBox->addItem(tr(type), QString::fromLatin1(type));
    }
    // With no type chosen at the start, currentData is empty until the user picks one, and Refusal
    // names it.
    m_typeBox->setCurrentIndex(-1);
    auto* definitions = new QPushButton(tr("Definitions"), this);
    // With auto-default off, this button never becomes the dialog's default, so Enter still goes
    // to OK.
    definitions->setAutoDefault(false);

    auto* scheduleRow = new QHBoxLayout;
    scheduleRow->addWidget(m_scheduleBox, 1);
    scheduleRow->addWidget(definitions);

    auto* fields = new QFormLayout;
    fields->addRow(tr("Symbol"), m_symbolBox);
    fields->addRow(tr("Company Name"), m_companyEdit);
    fields->addRow(tr("Date"), m_datePicker);
    fields->addRow(tr("Number of shares"), m_sharesEdit);
    fields->addRow(tr("Strike Price"), m_strikeEdit);
    // LabelFor ties the label to the schedule box itself, since this row's field is a layout
    // rather than a widget.
    fields->addRow(LabelFor(tr("Vesting Schedule"), m_scheduleBox, this), scheduleRow);
    fields->addRow(tr("Grant ID"), m_grantIdEdit);
    fields->addRow(tr("Purchase Type"), m_typeBox);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(MakeCommentGroup(m_commentEdit, this));
    layout->addWidget(MakeOkCancel(this));
    SetTabOrder({m_symbolBox, m_companyEdit, m_datePicker, m_sharesEdit, m_strikeEdit,
                 m_scheduleBox, definitions, m_grantIdEdit, m_typeBox, m_commentEdit});

    // Only a choice made from the list counts, not a selection moved on the way.
    connect(m_symbolBox, &QComboBox::activated, this, &CRecGrantDlg::OnSymbolChosen);
    connect(definitions, &QPushButton::clicked, this, &CRecGrantDlg::ShowDefinitions);
}

CRecGrantDlg::~CRecGrantDlg() = default;

void CRecGrantDlg::OnSymbolChosen(int index) {
    ApplySymbolChoice(m_doc, m_symbolBox, index, m_companyEdit);
}

// The definitions open as a modal dialog over the form and block until closed.
void CRecGrantDlg::ShowDefinitions() {
    COptionDefDlg definitions(this);
    definitions.exec();
}

// Reads date, shares and strike in that order; the first failure has already shown its message,
// and no member is changed.
bool CRecGrantDlg::ReadBack() {
    const std::optional<std::int64_t> date = ReadDateField(this, m_datePicker, tr("Date"));
    if (!date) {
        return false;
    }
    const std::optional<float> shares =
        ReadNumberWithin(this, m_sharesEdit, tr("Number of shares"));
    if (!shares) {
        return false;
    }
    const std::optional<float> strike = ReadNumberWithin(this, m_strikeEdit, tr("Strike Price"));
    if (!strike) {
        return false;
    }
    m_shares = *shares;
    m_strikePrice = *strike;
    m_symbol = ComboText(m_symbolBox);
    m_companyName = FieldText(m_companyEdit);
    m_date = *date;
    // The index is -1 when no schedule is chosen.
    m_vestingSchedule = m_scheduleBox->currentIndex();
    m_grantId = FieldText(m_grantIdEdit);
    // With no type chosen, currentData is empty and gives an empty string.
    m_optionType = m_typeBox->currentData().toString().toStdString();
    m_comment = CommentText(m_commentEdit);
    return true;
}

// Only the first missing value is named. A zero strike price is refused, and so is an unchosen
// schedule or option type.
QString CRecGrantDlg::Refusal() const {
    if (m_symbol.empty()) {
        return tr("Enter the symbol of the grant.");
    }
    if (m_companyName.empty()) {
        return tr("Enter the company name.");
    }
    if (m_shares == 0.0f) {
        return tr("Enter the number of shares granted.");
    }
    if (m_strikePrice == 0.0f) {
        return tr("Enter the strike price.");
    }
    if (m_vestingSchedule == -1) {
        return tr("Choose a vesting schedule.");
    }
    if (m_optionType.empty()) {
        return tr("Choose the type of the options.");
    }
    return {};
}

// On either failure the dialog stays open, keeping what was entered.
void CRecGrantDlg::accept() {
    if (!ReadBack()) {
        return;
    }
    if (const QString refusal = Refusal(); !refusal.isEmpty()) {
        BeepBecause(this, refusal);
        return;
    }
    QDialog::accept();
}
