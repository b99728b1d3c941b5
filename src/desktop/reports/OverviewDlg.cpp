/*
 * Dialog that shows the overview report for the given symbols, sorted first, under a fixed column
 * heading. The report is built once in the constructor, and nothing here rebuilds it afterwards.
 */
#include "desktop/reports/OverviewDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/Kx7Doc.h"
#include "core/reports/OverviewReport.h"
#include "desktop/controls/ReportTextView.h"
#include "desktop/reports/ReportUi.h"

COverviewDlg::COverviewDlg(const CKx7Doc& document, std::vector<std::string> symbols,
                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Overview"));
    // Byte order, upper case before lower, whatever order the list came in.
    std::sort(symbols.begin(), symbols.end());
    ReportTextView* report = MakeReportBox(this);
    report->SetText(BuildOverviewOfSymbols(document, symbols));
    // The minimum width fits a line as long as kOverviewSeparator, so that rule shows in full.
    report->setMinimumWidth(report->WidthFor(static_cast<int>(kOverviewSeparator.size())));

    const QString heading = tr("Company/Date       Shares        Price    Available");
    QDialogButtonBox* buttons = MakeCloseButton(*this, tr("Close"));
    AddTextReportCommands(*this, *buttons, windowTitle(), {heading}, *report);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeColumnHeading(heading, this));
    AddReportWithFind(*layout, *report);
    layout->addWidget(buttons);
    resize(DialogUnits(*this, 315, 241));
}

COverviewDlg::~COverviewDlg() = default;
