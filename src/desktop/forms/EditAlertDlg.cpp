/*
 * Lists each symbol with held lots alongside its four alert thresholds and market price, and edits
 * one row's thresholds at a time. Clicking a row copies its cell text into the Selected Alert
 * fields. Set parses all four fields, stores them in the document with SetAlert and copies the
 * field text back into the row. Clear removes the document's alert and blanks both the row and the
 * fields. Symbols are shown with a leading space, and every read of column 0 strips it again with
 * mid(1). The document changes as soon as Set or Clear is pressed; OK only closes the dialog.
 */
#include "desktop/forms/EditAlertDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <optional>
#include <string>
#include <tuple>

#include "core/figures/FormNumbers.h"
#include "core/model/Kx7Doc.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/forms/FormFields.h"

namespace {

constexpr int kListWidth = 540;

// Translated where they are shown.
constexpr std::array<const char*, 4> kThresholdNames{
    QT_TRANSLATE_NOOP("CEditAlertDlg", "Low Mark"), QT_TRANSLATE_NOOP("CEditAlertDlg", "High Mark"),
    QT_TRANSLATE_NOOP("CEditAlertDlg", "% Down"), QT_TRANSLATE_NOOP("CEditAlertDlg", "% Up")};

// An unset threshold shows as an empty cell. Any other value shows with two decimals, e.g. 5 as
// "5.00".
QString Threshold(double value) {
    if (value == kAlertNotSet) {
        return {};
    }
    return QString::fromStdString(FormatNumber("%.2f", value));
}

// An empty field is no threshold; anything else must be a number of 0 or more.
std::optional<double> ReadThreshold(const QLineEdit* edit) {
    const std::string text = FieldText(edit);
    // A field holding only spaces or tabs counts as empty, meaning no threshold.
    if (text.find_first_not_of(" \t") == std::string::npos) {
        return kAlertNotSet;
    }
    const std::optional<double> value = LeadingNumber(text);
    // The negated comparison also turns away NaN, which fails every comparison.
    if (!value || !(*value >= 0.0)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

CEditAlertDlg::CEditAlertDlg(CKx7Doc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(tr("Edit Alert"));

    m_alertList = new CXListCtrl(this);
    m_alertList->setObjectName(QStringLiteral("alerts"));
    m_alertList->setShowGrid(true);
    // Each column is a sixth of 540, i.e. 90 pixels, and the two percent columns take 81.
    const std::array<std::tuple<const char*, Qt::Alignment, int>, 6> columns{{
        {QT_TR_NOOP("Symbol"), Qt::AlignLeft, kListWidth / 6},
        {kThresholdNames[0], Qt::AlignRight, kListWidth / 6},
        {kThresholdNames[1], Qt::AlignHCenter, kListWidth / 6},
        {kThresholdNames[2], Qt::AlignHCenter, kListWidth / 6 - 9},
        {kThresholdNames[3], Qt::AlignHCenter, kListWidth / 6 - 9},
        {QT_TR_NOOP("Mkt Price"), Qt::AlignHCenter, kListWidth / 6},
    }};
    for (int column = 0; column < 6; ++column) {
        const auto& [caption, alignment, width] = columns[column];
        m_alertList->InsertColumn(column, tr(caption), alignment, width);
    }
    m_alertList->setMinimumSize(kListWidth + 4, 160);

    for (const std::string& symbol : doc.SymbolNames(SymbolFilter::kHeldLots)) {
        const AlertThresholds alert = doc.AlertOf(symbol);
        const int row = m_alertList->InsertItem(
            m_alertList->RowCount(), QStringLiteral(" ") + QString::fromStdString(symbol));
        m_alertList->SetItemText(row, 1, Threshold(alert.lowMark));
        m_alertList->SetItemText(row, 2, Threshold(alert.highMark));
        m_alertList->SetItemText(row, 3, Threshold(alert.percentDown));
        m_alertList->SetItemText(row, 4, Threshold(alert.percentUp));
        m_alertList->SetItemText(row, 5,
                                 QString::fromStdString(FormatNumber(
                                     "%.2f", static_cast<double>(doc.MarketPrice(symbol)))));
    }

    auto* selected = new QGroupBox(tr("Selected Alert"), this);
    m_symbolEdit = new QLineEdit(selected);
    m_symbolEdit->setReadOnly(true);
    auto* fields = new QFormLayout;
    fields->addRow(tr("Symbol"), m_symbolEdit);
    for (std::size_t i = 0; i < m_thresholdEdits.size(); ++i) {
        m_thresholdEdits[i] = new QLineEdit(selected);
        fields->addRow(tr(kThresholdNames[i]), m_thresholdEdits[i]);
    }
    auto* set = new QPushButton(tr("Set"), selected);
    auto* clear = new QPushButton(tr("Clear"), selected);
    // With auto-default off, Enter keeps going to the OK button made default below instead of
    // firing Set or Clear.
    for (QPushButton* button : {set, clear}) {
        button->setAutoDefault(false);
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(set);
    actions->addWidget(clear);
    auto* selectedLayout = new QVBoxLayout(selected);
    selectedLayout->addLayout(fields);
    selectedLayout->addLayout(actions);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Set Your Alert thresholds"), this));
    layout->addWidget(m_alertList, 1);
    layout->addWidget(selected);
    layout->addWidget(buttons);

    connect(m_alertList, &CXListCtrl::RowClicked, this, &CEditAlertDlg::OnRowChosen);
    connect(set, &QPushButton::clicked, this, &CEditAlertDlg::OnSet);
    connect(clear, &QPushButton::clicked, this, &CEditAlertDlg::OnClear);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

CEditAlertDlg::~CEditAlertDlg() = default;

// Returns the first selected row, or -1 when nothing is selected, which makes Set and Clear do
// nothing.
int CEditAlertDlg::SelectedRow() const {
    const QModelIndexList selected = m_alertList->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void CEditAlertDlg::OnRowChosen(int row) {
    if (row < 0 || row >= m_alertList->RowCount()) {
        return;
    }
    m_symbolEdit->setText(m_alertList->GetItemText(row, 0).mid(1));
    for (std::size_t i = 0; i < m_thresholdEdits.size(); ++i) {
        // The cell text is copied as shown, so an unset threshold gives an empty field and Set
        // will keep it unset.
        m_thresholdEdits[i]->setText(m_alertList->GetItemText(row, static_cast<int>(i) + 1));
    }
}

void CEditAlertDlg::OnSet() {
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    // All four fields must parse before anything is stored. The first bad field gets the message
    // and the focus, and the document is left unchanged.
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<double> value = ReadThreshold(m_thresholdEdits[i]);
        if (!value) {
            ShowFormMessage(this, tr("%1 must be a number of 0 or more, or empty for none.")
                                      .arg(tr(kThresholdNames[i])));
            m_thresholdEdits[i]->setFocus();
            m_thresholdEdits[i]->selectAll();
            return;
        }
        values[i] = *value;
    }
    const AlertThresholds thresholds{values[0], values[1], values[2], values[3]};
    m_doc.SetAlert(m_alertList->GetItemText(row, 0).mid(1).toStdString(), thresholds);
    for (std::size_t i = 0; i < m_thresholdEdits.size(); ++i) {
        // The row takes the text as typed, not reformatted. A typed "5" shows as "5" until the
        // dialog is reopened, when Threshold() shows "5.00".
        m_alertList->SetItemText(row, static_cast<int>(i) + 1, m_thresholdEdits[i]->text());
    }
}

void CEditAlertDlg::OnClear() {
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    // The alert is removed from the document outright, rather than set to four unset thresholds.
    m_doc.RemoveAlert(m_alertList->GetItemText(row, 0).mid(1).toStdString());
    for (std::size_t i = 0; i < m_thresholdEdits.size(); ++i) {
        m_thresholdEdits[i]->clear();
        m_alertList->SetItemText(row, static_cast<int>(i) + 1, QString());
    }
}
