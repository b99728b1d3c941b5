/*
 * Dialog that lists purchases, one per line, and opens a modal CDetailsSubDlg for a line when the
 * report view emits LineActivated. The line's position is used as the purchase index passed to
 * BuildPurchaseDetails.
 */
#include "desktop/reports/DetailsDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/model/Kx7Doc.h"
#include "core/reports/DetailsReport.h"
#include "desktop/controls/ReportTextView.h"
#include "desktop/reports/DetailsSubDlg.h"
#include "desktop/reports/ReportUi.h"

CDetailsDlg::CDetailsDlg(const CKx7Doc& document, QWidget* parent)
    : QDialog(parent), m_document(document), m_list(MakeReportBox(this)) {
    setWindowTitle(tr("Detailed Information"));
    m_list->setObjectName(QStringLiteral("list"));
    m_list->SetText(BuildDetailsList(document));

    const QString heading = tr("Symbol                  Date       P.Price      # Shares");
    QDialogButtonBox* buttons = MakeCloseButton(*this, tr("Close"));
    AddTextReportCommands(*this, *buttons, windowTitle(), {heading}, *m_list);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Show Detailed Information"), this));
    layout->addWidget(MakeColumnHeading(heading, this));
    AddReportWithFind(*layout, *m_list);
    layout->addWidget(new QLabel(tr("Double Click on a record to see details."), this));
    layout->addWidget(buttons);
    resize(DialogUnits(*this, 307, 237));

    connect(m_list, &ReportTextView::LineActivated, this, &CDetailsDlg::ShowDetails);
}

CDetailsDlg::~CDetailsDlg() = default;

void CDetailsDlg::ShowDetails(int position) {
    // Positions outside the lines now shown open nothing, so only valid line indices reach the
    // core.
    if (position < 0 || position >= m_list->LineCount()) {
        return;
    }
    const std::optional<std::string> details =
        BuildPurchaseDetails(m_document, static_cast<std::size_t>(position));
    // No details for that line means no sub-dialog.
    if (!details) {
        return;
    }
    // The sub-dialog lives on the stack, and exec blocks until it is closed.
    CDetailsSubDlg dialog(*details, this);
    dialog.exec();
}
