/*
 * Dialog that lists the holdings still available, either for all symbols or for one chosen symbol.
 * The constructor fills the combo with "Show All" followed by the given symbols, shows the
 * unfiltered report, and lays out the heading, the report and its commands. OnFilterChanged
 * rebuilds the text for the chosen entry. A document change reruns it with the current selection,
 * which does nothing until an entry has been chosen.
 */
#include "desktop/reports/AvailableDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/model/Kx7Doc.h"
#include "core/reports/AvailableReport.h"
#include "desktop/app/DocumentSignals.h"
#include "desktop/controls/ReportTextView.h"
#include "desktop/reports/ReportUi.h"

CAvailableDlg::CAvailableDlg(CKx7Doc& document, const std::vector<std::string>& symbols,
                             QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_filterBox(new QComboBox(this)),
      m_report(MakeReportBox(this)) {
    setWindowTitle(tr("Available"));
    m_filterBox->setObjectName(QStringLiteral("filterBox"));
    m_filterBox->addItem(tr("Show All"));
    for (const std::string& symbol : symbols) {
        m_filterBox->addItem(QString::fromStdString(symbol));
    }
    // With no entry selected, the unfiltered text built below stays in view, and a document change
    // leaves it as it is, because OnFilterChanged returns on -1.
    m_filterBox->setCurrentIndex(-1);
    m_filterBox->setMinimumContentsLength(10);
    m_report->SetText(BuildAvailableReport(m_document));

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(tr("Filter: \nSelect a symbol"), this));
    filter->addWidget(m_filterBox);
    filter->addStretch();

    const QString heading = tr("Company   Date    Purchase Price   Shares Left");
    QDialogButtonBox* buttons = MakeCloseButton(*this, tr("Close"));
    AddTextReportCommands(*this, *buttons, windowTitle(), {heading}, *m_report);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(MakeColumnHeading(heading, this));
    AddReportWithFind(*layout, *m_report);
    layout->addWidget(buttons);
    resize(DialogUnits(*this, 277, 242));

    // This is connected only after setCurrentIndex(-1), so setting up the combo does not trigger a
    // rebuild.
    connect(m_filterBox, &QComboBox::currentIndexChanged, this, &CAvailableDlg::OnFilterChanged);
    // Records added while the report is open show at once.
    connect(new DocumentSignals(m_document, this), &DocumentSignals::DocumentChanged, this,
            [this] { OnFilterChanged(m_filterBox->currentIndex()); });
}

CAvailableDlg::~CAvailableDlg() = default;

void CAvailableDlg::OnFilterChanged(int index) {
    // -1 means nothing has been chosen yet, so the text already shown is kept.
    if (index < 0) {
        return;
    }
    // Entry 0 is "Show All"; entries from 1 on are the symbols in the order they were given.
    if (index == 0) {
        m_report->SetText(BuildAvailableReport(m_document));
        return;
    }
    // The symbol is read back from the combo's text, which was made from the same std::string.
    m_report->SetText(
        BuildAvailableReportForSymbol(m_document, m_filterBox->itemText(index).toStdString()));
}
