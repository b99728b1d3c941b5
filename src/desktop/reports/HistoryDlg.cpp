/*
 * Dialog showing the transaction history for a chosen timeframe. kTimeFrames pairs each combo
 * entry with the number of days it covers, where no value means the whole history. m_days holds
 * the current span, and Rebuild passes it to BuildHistoryReport. The report is built in the
 * constructor with one week, again whenever a timeframe is chosen, and again on every document
 * change.
 */
#include "desktop/reports/HistoryDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

#include "core/model/Kx7Doc.h"
#include "core/reports/HistoryReport.h"
#include "desktop/app/DocumentSignals.h"
#include "desktop/controls/ReportTextView.h"
#include "desktop/reports/ReportUi.h"

namespace {

// One combo entry: its untranslated label and how many days back it reaches, or no value for
// everything.
struct TimeFrame {
    const char* item;
    std::optional<int> days;
};

// The span shown before any choice, equal to the first entry, "1 Week".
constexpr int kFirstShownDays = 7;
// Date, kind, shares, the name column, price and amount.
constexpr int kLineLength = 76;
// The order matters, because DaysOf uses a combo position as an index into this array.
const std::array<TimeFrame, 7> kTimeFrames{
    {{QT_TRANSLATE_NOOP("CHistoryDlg", "1 Week"), 7},
     {QT_TRANSLATE_NOOP("CHistoryDlg", "1 Month"), 31},
     {QT_TRANSLATE_NOOP("CHistoryDlg", "3 Months"), 93},
     {QT_TRANSLATE_NOOP("CHistoryDlg", "6 Months"), 183},
     {QT_TRANSLATE_NOOP("CHistoryDlg", "1 Year"), 365},
     {QT_TRANSLATE_NOOP("CHistoryDlg", "2 Years"), 730},
     {QT_TRANSLATE_NOOP("CHistoryDlg", "Show All"), std::nullopt}}};

}  // namespace

CHistoryDlg::CHistoryDlg(const CKx7Doc& document, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_days(kFirstShownDays),
      m_timeFrameBox(new QComboBox(this)),
      m_report(MakeReportBox(this)) {
    setWindowTitle(tr("History Report"));
    m_timeFrameBox->setObjectName(QStringLiteral("timeFrameBox"));
    for (const TimeFrame& frame : kTimeFrames) {
        // The labels are marked under the CHistoryDlg context, which is the context tr uses here,
        // so their translations are found.
        m_timeFrameBox->addItem(tr(frame.item));
    }
    // Nothing is selected even though the one-week report is shown, so picking "1 Week" still
    // triggers a rebuild.
    m_timeFrameBox->setCurrentIndex(-1);
    m_timeFrameBox->setMinimumContentsLength(10);

    QLabel* title = MakeTitle(tr("Transaction History"), this);

    auto* frame = new QHBoxLayout;
    frame->addWidget(title);
    frame->addStretch();
    frame->addWidget(new QLabel(tr("Timeframe:"), this));
    frame->addWidget(m_timeFrameBox);

    const QString heading =
        tr("Date       Trans        Qty  Description                   Price      Amount");
    QDialogButtonBox* buttons = MakeCloseButton(*this, tr("OK"));
    AddTextReportCommands(*this, *buttons, title->text(), {heading}, *m_report);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frame);
    layout->addWidget(MakeColumnHeading(heading, this));
    AddReportWithFind(*layout, *m_report);
    layout->addWidget(buttons);
    // Wide enough for a full 76-character line without scrolling sideways.
    m_report->setMinimumWidth(m_report->WidthFor(kLineLength));
    resize(DialogUnits(*this, 340, 266));

    connect(m_timeFrameBox, &QComboBox::currentIndexChanged, this,
            &CHistoryDlg::OnTimeFrameChanged);
    // Records added while the report is open show at once.
    connect(new DocumentSignals(m_document, this), &DocumentSignals::DocumentChanged, this,
            &CHistoryDlg::Rebuild);
    // The first fill happens here, because the combo has no selection and so its handler has not
    // run.
    Rebuild();
}

CHistoryDlg::~CHistoryDlg() = default;

std::optional<int> CHistoryDlg::DaysOf(int position) {
    // Out-of-range positions, such as -1 or 7, fall back to one week.
    if (position < 0 || position >= static_cast<int>(kTimeFrames.size())) {
        return kFirstShownDays;
    }
    // For example, position 2 gives 93 days and position 6 gives no limit.
    return kTimeFrames[static_cast<std::size_t>(position)].days;
}

void CHistoryDlg::OnTimeFrameChanged(int index) {
    // -1 leaves the current span and report unchanged.
    if (index < 0) {
        return;
    }
    m_days = DaysOf(index);
    // m_days is set first so the rebuild and any later document change use the new span.
    Rebuild();
}

void CHistoryDlg::Rebuild() {
    m_report->SetText(BuildHistoryReport(m_document, m_days));
}
