/*
 * Collects and checks the figures of a sale, either a new sale of a held symbol or the figures of
 * an existing sale record. Both constructors call Build for the shared widgets. Only the new-sale
 * constructor adds the preview table, and a null m_preview is what later tells the two cases
 * apart. Typing, the date and the method buttons keep the preview and the radio buttons in step
 * through UpdatePreview, SelectMethod and CheckMethod. On OK, ReadBack copies the fields into
 * members, Refusal vets them, and the getters expose the stored values to the caller.
 */
#include "desktop/forms/SaleDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/figures/FormNumbers.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Sale.h"
#include "core/model/SaleMethods.h"
#include "core/model/SalePreview.h"
#include "core/settings/Settings.h"
#include "desktop/forms/Beep.h"
#include "desktop/forms/FormDatePicker.h"
#include "desktop/forms/FormFields.h"
#include "desktop/forms/SalePreviewTable.h"

namespace {

// Four decimals, so 12.5 reads 12.5000.
QString Fixed4(float value) {
    return QString::fromStdString(FormatNumber("%.4f", static_cast<double>(value)));
}

}  // namespace

CSaleDlg::CSaleDlg(CKx7Doc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    Build();
    AddSortedItems(m_symbolBox, doc.SymbolNames(SymbolFilter::kHeldLots));
    // No symbol is chosen at first, so the preview opens on its "choose a symbol" message.
    m_symbolBox->setCurrentIndex(-1);
    for (QLineEdit* number : {m_availableEdit, m_priceEdit, m_sharesEdit, m_commissionEdit}) {
        SetNumberField(number, 0.0f);
    }
    connect(m_symbolBox, &QComboBox::currentIndexChanged, this, &CSaleDlg::OnSymbolChosen);
    // activated fires even when the same symbol is picked again, so the company and available
    // count are read afresh.
    connect(m_symbolBox, &QComboBox::activated, this, &CSaleDlg::OnSymbolChosen);

    // The preview exists only for a new sale; Refusal and OnSymbolChosen rely on it being null
    // otherwise.
    m_preview = new SalePreviewTable(doc.AppSettings().dateMonthFirst, this);
    auto* previewGroup = new QGroupBox(tr("What Each Method Realizes"), this);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addWidget(m_preview);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Build leaves four entries: symbol group, figures with methods, comment group and buttons.
    // count() - 2 is therefore 2, which puts the preview after the figures and ahead of the
    // comment.
    layout->insertWidget(layout->count() - 2, previewGroup);
    // Tab moves from the last method button into the preview and then on to the comment, splicing
    // into the chain Build set.
    QWidget::setTabOrder(m_methodButtons.back().second, m_preview);
    QWidget::setTabOrder(m_preview, m_commentEdit);
    // Every figure typed updates the table: the preview reads only the symbol's lots, so it
    // keeps up with typing on a lifetime's portfolio.
    for (QLineEdit* field : {m_priceEdit, m_sharesEdit, m_commissionEdit}) {
        connect(field, &QLineEdit::textChanged, this, &CSaleDlg::UpdatePreview);
    }
    connect(m_datePicker, &QDateEdit::dateChanged, this, &CSaleDlg::UpdatePreview);
    // A row chosen in the table checks its radio button. That button's toggled handler calls
    // SelectMethod, which blocks the table's signals, so the round trip stops there.
    connect(m_preview, &SalePreviewTable::MethodChosen, this, &CSaleDlg::CheckMethod);
    for (const auto& [method, button] : m_methodButtons) {
        // The method is copied into each lambda, so each button selects its own row.
        connect(button, &QRadioButton::toggled, this, [this, method = method](bool checked) {
            if (checked) {
                m_preview->SelectMethod(method);
            }
        });
    }
    // Draws the initial state, which is the message row because no symbol is chosen yet.
    UpdatePreview();
}

CSaleDlg::CSaleDlg(CKx7Doc& doc, const CSale& sale, const std::string& symbol,
                   const std::string& companyName, QWidget* parent)
    : QDialog(parent), m_doc(doc) {
    Build();
    // The record's symbol is the only item and cannot be changed. This constructor connects no
    // OnSymbolChosen, so the company and available count come only from what is set here.
    m_symbolBox->addItem(QString::fromStdString(symbol));
    m_symbolBox->setCurrentIndex(0);
    m_symbolBox->setEnabled(false);
    m_companyEdit->setText(QString::fromStdString(companyName));
    m_companyEdit->setEnabled(false);
    // The sale's shares were taken from the lot, so they count as available again. A lot with 40
    // left and a sale of 60 shows 100.0000; with no purchase, just the sale's 60.
    const float lotHeld = sale.purchase != nullptr ? sale.purchase->availableShares : 0.0f;
    m_availableEdit->setText(Fixed4(lotHeld + sale.shares));
    m_datePicker->SetTime(sale.date);
    SetNumberField(m_priceEdit, sale.price);
    SetNumberField(m_sharesEdit, sale.shares);
    SetNumberField(m_commissionEdit, sale.commission);
    m_commentEdit->setPlainText(QString::fromStdString(sale.comment));
}

CSaleDlg::~CSaleDlg() = default;

// Makes every widget shared by both constructors and sets the tab chain from the symbol through
// the method buttons to the comment.
void CSaleDlg::Build() {
    setWindowTitle(tr("Sale"));

    const SymbolGroup symbolGroup = MakeSymbolGroup(true, this);
    m_symbolBox = symbolGroup.symbolBox;
    m_companyEdit = symbolGroup.companyEdit;
    m_availableEdit = symbolGroup.availableEdit;

    m_datePicker = new FormDatePicker(m_doc.AppSettings().dateMonthFirst, this);
    m_priceEdit = new QLineEdit(this);
    m_sharesEdit = new QLineEdit(this);
    m_commissionEdit = new QLineEdit(this);
    auto* saleFields = new QFormLayout;
    saleFields->addRow(tr("Sale Date"), m_datePicker);
    saleFields->addRow(tr("Sale Price"), m_priceEdit);
    saleFields->addRow(tr("Number of shares"), m_sharesEdit);
    saleFields->addRow(tr("Commission"), m_commissionEdit);

    auto* whichGroup = new QGroupBox(tr("Sell Which"), this);
    auto* whichLayout = new QVBoxLayout(whichGroup);
    // The button group makes the radio buttons exclusive, so at most one method is checked.
    auto* methods = new QButtonGroup(this);
    // The order here is the order of the buttons and of m_methodButtons. The first, FIFO, starts
    // checked.
    for (const SaleMethod method :
         {SaleMethod::kFifo, SaleMethod::kLifo, SaleMethod::kCustom, SaleMethod::kAverageCost,
          SaleMethod::kHifo, SaleMethod::kLeastTax}) {
        auto* button = new QRadioButton(WidgetText(SaleMethodName(method)), whichGroup);
        whichLayout->addWidget(button);
        methods->addButton(button);
        m_methodButtons.emplace_back(method, button);
    }
    m_methodButtons.front().second->setChecked(true);

    auto* middle = new QHBoxLayout;
    middle->addLayout(saleFields, 1);
    middle->addWidget(whichGroup);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(symbolGroup.group);
    layout->addLayout(middle);
    layout->addWidget(MakeCommentGroup(m_commentEdit, this));
    layout->addWidget(MakeOkCancel(this));
    SetTabOrder({m_symbolBox, m_companyEdit, m_availableEdit, m_datePicker, m_priceEdit,
                 m_sharesEdit, m_commissionEdit});
    QWidget* previous = m_commissionEdit;
    for (const auto& [method, button] : m_methodButtons) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    QWidget::setTabOrder(previous, m_commentEdit);
}

SaleMethod CSaleDlg::CheckedMethod() const {
    for (const auto& [method, button] : m_methodButtons) {
        if (button->isChecked()) {
            return method;
        }
    }
    // Falls back to FIFO if no button is checked.
    return SaleMethod::kFifo;
}

void CSaleDlg::CheckMethod(SaleMethod method) {
    for (const auto& [each, button] : m_methodButtons) {
        if (each == method) {
            button->setChecked(true);
        }
    }
}

// An empty commission counts as 0, while an empty price or share count gives nothing. The comment
// is left empty because the preview does not need it.
std::optional<SaleEntry> CSaleDlg::TypedSale() const {
    const std::optional<float> price = ParseFormNumber(FieldText(m_priceEdit));
    const std::optional<float> shares = ParseFormNumber(FieldText(m_sharesEdit));
    const std::string commissionText = FieldText(m_commissionEdit);
    const std::optional<float> commission =
        commissionText.empty() ? std::optional<float>(0.0f) : ParseFormNumber(commissionText);
    if (m_symbolBox->currentIndex() < 0 || !price || !shares || !commission) {
        return std::nullopt;
    }
    return SaleEntry{.symbol = ComboText(m_symbolBox),
                     .shares = *shares,
                     .price = *price,
                     .date = m_datePicker->Time(),
                     .commission = *commission,
                     .method = CheckedMethod(),
                     .comment = {}};
}

// Show rebuilds the rows and drops the selection, so the checked method's row is selected again
// straight after.
void CSaleDlg::UpdatePreview() {
    const std::optional<SaleEntry> sale = TypedSale();
    if (!sale) {
        m_preview->ShowNothing(tr("Choose a symbol and enter the shares and the price."));
        return;
    }
    m_preview->Show(PreviewSale(m_doc, *sale));
    m_preview->SelectMethod(sale->method);
}

void CSaleDlg::OnSymbolChosen(int index) {
    if (index < 0) {
        return;
    }
    const std::string symbol = m_symbolBox->itemText(index).toStdString();
    std::string company;
    // CompanyName fills the string it is given. The available count is the exercisable share
    // count, shown to four decimals.
    m_doc.CompanyName(symbol, company);
    m_companyEdit->setText(QString::fromStdString(company));
    m_availableEdit->setText(Fixed4(m_doc.ExercisableShares(symbol)));
    // Only a new sale has a preview to redraw.
    if (m_preview != nullptr) {
        UpdatePreview();
    }
}

// Reads the fields in order and stops at the first one that fails, leaving every member as it was.
// Members are assigned only once all five fields have been read.
bool CSaleDlg::ReadBack() {
    const std::optional<std::int64_t> date = ReadDateField(this, m_datePicker, tr("Sale Date"));
    if (!date) {
        return false;
    }
    // The check is against the count as shown, to four decimals.
    const std::optional<float> available = ReadNumberField(this, m_availableEdit);
    if (!available) {
        return false;
    }
    const std::optional<float> price = ReadNumberWithin(this, m_priceEdit, tr("Sale Price"));
    if (!price) {
        return false;
    }
    const std::optional<float> shares =
        ReadNumberWithin(this, m_sharesEdit, tr("Number of shares"));
    if (!shares) {
        return false;
    }
    const std::optional<float> commission =
        ReadNumberWithin(this, m_commissionEdit, tr("Commission"));
    if (!commission) {
        return false;
    }
    m_available = *available;
    m_price = *price;
    m_shares = *shares;
    m_commission = *commission;
    m_symbol = ComboText(m_symbolBox);
    m_date = *date;
    m_comment = CommentText(m_commentEdit);
    m_method = CheckedMethod();
    return true;
}

// The checks run in order and the first failure is the one reported. With 10.5 available and 12
// typed, it answers that only 10.5 shares are available, as FormatFormNumber writes 10.5.
QString CSaleDlg::Refusal() const {
    if (m_symbol.empty()) {
        return tr("Choose the symbol to sell.");
    }
    if (m_shares == 0.0f) {
        return tr("Enter the number of shares sold.");
    }
    if (m_price == 0.0f) {
        return tr("Enter the sale price.");
    }
    if (m_shares > m_available) {
        return tr("Only %1 shares are available to sell.")
            .arg(QString::fromStdString(FormatFormNumber(m_available)));
    }
    // A new sale is planned as it will be made, so that what the plan refuses (a sale
    // dated before a lot it would take) is said here; lot by lot is chosen after OK.
    if (m_preview == nullptr || m_method == SaleMethod::kCustom) {
        return {};
    }
    const SalePlan plan = PlanSale(m_doc, {.symbol = m_symbol,
                                           .shares = m_shares,
                                           .price = m_price,
                                           .date = m_date,
                                           .commission = m_commission,
                                           .method = m_method,
                                           .comment = {}});
    if (plan.Refused()) {
        return WidgetText(SaleRefusalText(*plan.refusal));
    }
    return {};
}

// A failed read has already spoken for itself through the Read helpers. A refusal beeps with its
// reason. Either way the dialog stays open.
void CSaleDlg::accept() {
    if (!ReadBack()) {
        return;
    }
    if (const QString refusal = Refusal(); !refusal.isEmpty()) {
        BeepBecause(this, refusal);
        return;
    }
    QDialog::accept();
}
