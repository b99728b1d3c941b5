/*
 * Shows a tax report for one chosen year as text, with options to group sales, deduct commission
 * and build the report as CSV. The year box starts with nothing selected, so no report exists
 * until the user picks a year. From then on Rebuild runs on each year change, option click and
 * document change, and it enables the two save buttons. OnSaveAs writes the shown text with an
 * extension matching the format that text was built in. OnExportCsv builds a separate CSV export
 * from the year and the group and commission options.
 */
#include "desktop/reports/TaxDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/Kx7Doc.h"
#include "core/reports/TaxReport.h"
#include "desktop/app/DocumentSignals.h"
#include "desktop/controls/ReportTextView.h"
#include "desktop/reports/ReportUi.h"
#include "desktop/reports/TaxYears.h"

CTaxDlg::CTaxDlg(const CKx7Doc& document, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_yearBox(new QComboBox(this)),
      m_groupSalesBox(new QCheckBox(tr("Group Sales"), this)),
      m_deductCommissionBox(new QCheckBox(tr("Deduct Commission"), this)),
      m_csvBox(new QCheckBox(tr("CSV Format"), this)),
      m_report(MakeReportBox(this)),
      m_saveAs(new QPushButton(tr("Save As..."), this)),
      m_exportCsv(new QPushButton(tr("Export CSV..."), this)) {
    setWindowTitle(tr("Tax Report"));
    m_yearBox->setObjectName(QStringLiteral("yearBox"));
    m_groupSalesBox->setObjectName(QStringLiteral("groupSales"));
    m_deductCommissionBox->setObjectName(QStringLiteral("deductCommission"));
    m_csvBox->setObjectName(QStringLiteral("csvFormat"));
    m_saveAs->setObjectName(QStringLiteral("saveAs"));
    m_exportCsv->setObjectName(QStringLiteral("exportCsv"));

    for (const std::string& item : TaxYearItems(document)) {
        m_yearBox->addItem(QString::fromStdString(item));
    }
    // No year is selected at the start, and the year box is connected only later, so nothing is
    // built while the dialog is set up.
    m_yearBox->setCurrentIndex(-1);
    m_yearBox->setMinimumContentsLength(8);
    // The check boxes take their first states from the member flags, the reverse direction of
    // OnOptionClicked.
    m_groupSalesBox->setChecked(m_groupSales);
    m_deductCommissionBox->setChecked(m_deductCommission);
    m_csvBox->setChecked(m_csv);
    // Both save buttons stay disabled until Rebuild has produced a report. Turning off
    // auto-default keeps Enter in the dialog from pressing either of them.
    m_saveAs->setEnabled(false);
    m_saveAs->setAutoDefault(false);
    m_exportCsv->setEnabled(false);
    m_exportCsv->setAutoDefault(false);

    QLabel* title = MakeTitle(tr("Tax Reporting Information"), this);

    auto* year = new QHBoxLayout;
    year->addWidget(new QLabel(tr("Select Year:"), this));
    year->addWidget(m_yearBox);
    year->addStretch();
    auto* choices = new QVBoxLayout;
    choices->addWidget(title);
    choices->addLayout(year);
    auto* options = new QVBoxLayout;
    options->addWidget(m_groupSalesBox);
    options->addWidget(m_deductCommissionBox);
    options->addWidget(m_csvBox);
    auto* top = new QHBoxLayout;
    top->addLayout(choices, 1);
    top->addLayout(options);

    // One pair of heading strings is shown above the report and handed to AddTextReportCommands,
    // so both use the same text.
    const QString saleHeading = tr("Sale Date  # Shares   Company Name");
    const QString purchaseHeading =
        tr("Purchase Date         Purchase Cost    Sale Value   Gain/Loss");
    QDialogButtonBox* buttons = MakeCloseButton(*this, tr("OK"));
    AddTextReportCommands(*this, *buttons, title->text(), {saleHeading, purchaseHeading}, *m_report,
                          false);
    buttons->addButton(m_saveAs, QDialogButtonBox::ActionRole);
    buttons->addButton(m_exportCsv, QDialogButtonBox::ActionRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MakeColumnHeading(saleHeading, this));
    layout->addWidget(MakeColumnHeading(purchaseHeading, this));
    layout->setSpacing(4);
    AddReportWithFind(*layout, *m_report);
    layout->addWidget(buttons);
    resize(DialogUnits(*this, 362, 250));

    connect(m_yearBox, &QComboBox::currentIndexChanged, this, &CTaxDlg::Rebuild);
    for (QCheckBox* box : {m_groupSalesBox, m_deductCommissionBox, m_csvBox}) {
        connect(box, &QCheckBox::clicked, this, &CTaxDlg::OnOptionClicked);
    }
    connect(m_saveAs, &QPushButton::clicked, this, &CTaxDlg::OnSaveAs);
    connect(m_exportCsv, &QPushButton::clicked, this, &CTaxDlg::OnExportCsv);
    // Records added while the report is open show at once.
    connect(new DocumentSignals(m_document, this), &DocumentSignals::DocumentChanged, this,
            &CTaxDlg::Rebuild);
}

CTaxDlg::~CTaxDlg() = default;

// The flags are copied even when no year is chosen yet, so the first Rebuild after picking a year
// already uses them.
void CTaxDlg::OnOptionClicked() {
    m_groupSales = m_groupSalesBox->isChecked();
    m_deductCommission = m_deductCommissionBox->isChecked();
    m_csv = m_csvBox->isChecked();
    Rebuild();
}

void CTaxDlg::Rebuild() {
    // With no year chosen, the text, m_textIsCsv and the disabled buttons are left as they are, so
    // a document change builds nothing.
    if (m_yearBox->currentIndex() < 0) {
        return;
    }
    m_report->SetText(BuildTaxReport(m_document, m_yearBox->currentText().toStdString(),
                                     m_groupSales, m_deductCommission, m_csv));
    // Records the format the shown text was actually built in, which OnSaveAs uses instead of the
    // current state of the CSV box.
    m_textIsCsv = m_csv;
    m_saveAs->setEnabled(true);
    m_exportCsv->setEnabled(true);
}

void CTaxDlg::OnSaveAs() {
    // CSV text is offered as a .csv file and plain text as a .txt file.
    if (m_textIsCsv) {
        SaveTextAs(this, m_report->Text(), QStringLiteral("csv"), tr("CSV Files (*.csv)"));
        return;
    }
    SaveTextAs(this, m_report->Text(), QStringLiteral("txt"), tr("Text Files (*.txt)"));
}

// The year and options chosen, as a spreadsheet or tax program reads them.
void CTaxDlg::OnExportCsv() {
    // The export is built anew from the document and does not depend on the CSV Format box. The
    // year is read when the button is clicked, and the button is enabled only once Rebuild has run
    // with a year.
    SaveTextAs(this,
               BuildTaxCsvExport(m_document, m_yearBox->currentText().toStdString(), m_groupSales,
                                 m_deductCommission),
               QStringLiteral("csv"), tr("CSV Files (*.csv)"));
}

// Gives the text currently shown, as last set by Rebuild.
const std::string& CTaxDlg::ReportText() const {
    return m_report->Text();
}
