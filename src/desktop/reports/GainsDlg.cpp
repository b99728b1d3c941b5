/*
 * Dialog showing gains and losses per symbol in a list, for a view chosen among Realized,
 * Potential and Combination. Each combo entry keeps the untranslated view name as item data, and
 * OnViewChanged passes that name to BuildGainsReport. The report's total goes to the label, and
 * its tab-separated lines are spread over the list's columns through kColumnOfCell. A document
 * change reruns OnViewChanged with the current view, and nothing is built until a view is chosen.
 */
#include "desktop/reports/GainsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <iterator>

#include "core/model/Kx7Doc.h"
#include "core/reports/GainsReport.h"
#include "desktop/app/DocumentSignals.h"
#include "desktop/controls/XListCtrl.h"
#include "desktop/reports/ReportUi.h"

namespace {

// Where each cell of a report line goes: the report writes the gain before the percent,
// the list shows "Gain (%)" before "Gain ($)".
constexpr int kColumnOfCell[] = {0, 1, 2, 3, 5, 4};

// Four decimals, so the starting total reads "0.0000".
QString TotalText(float total) {
    return QString::asprintf("%.4f", static_cast<double>(total));
}

}  // namespace

CGainsDlg::CGainsDlg(CKx7Doc& document, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_list(new CXListCtrl(this)),
      m_viewBox(new QComboBox(this)),
      m_total(new QLabel(TotalText(0), this)) {
    setWindowTitle(tr("Gains and Losses"));
    m_list->setObjectName(QStringLiteral("list"));
    m_viewBox->setObjectName(QStringLiteral("viewBox"));
    m_total->setObjectName(QStringLiteral("total"));

    // Each view is shown in the user's language and named to the report in the core's.
    for (const char* view :
         {QT_TR_NOOP("Realized"), QT_TR_NOOP("Potential"), QT_TR_NOOP("Combination")}) {
        // The translated name is shown, while the source text is kept as item data, so the core
        // receives the same name in every language.
        m_viewBox->addItem(tr(view), QString::fromLatin1(view));
    }
    // Nothing is selected at first, so the list stays empty and the total stays at 0.0000 until a
    // view is picked.
    m_viewBox->setCurrentIndex(-1);
    m_viewBox->setMinimumContentsLength(12);

    QLabel* title = MakeTitle(tr("Overall Gains and Losses"), this);

    auto* view = new QHBoxLayout;
    view->addWidget(new QLabel(tr("Select a view"), this));
    view->addWidget(m_viewBox);
    view->addStretch();
    view->addWidget(new QLabel(tr("Total Gain:"), this));
    view->addWidget(m_total);

    QDialogButtonBox* buttons = MakeCloseButton(*this, tr("OK"));
    AddListReportCommands(*this, *buttons, title->text(), *m_list);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(view);
    layout->addWidget(m_list, 1);
    layout->addWidget(
        new QLabel(tr("Note: To set market price,  use the \"Price Update\" menu."), this));
    layout->addWidget(buttons);
    resize(DialogUnits(*this, 417, 229));

    // The columns share the width the list gets in the dialog.
    const int width = ListWidthIn(*this);
    m_list->setMinimumWidth(width);
    // For a width of 600 the columns get 84, 102, 102, 85, 108 and 102 pixels; Dividends gives up
    // 17 pixels from its 17 percent share.
    m_list->InsertColumn(0, tr("Symbol"), Qt::AlignHCenter, width * 14 / 100);
    m_list->InsertColumn(1, tr("Purchase Cost"), Qt::AlignRight, width * 17 / 100);
    m_list->InsertColumn(2, tr("Sale Value"), Qt::AlignRight, width * 17 / 100);
    m_list->InsertColumn(3, tr("Dividends"), Qt::AlignRight, width * 17 / 100 - 17);
    m_list->InsertColumn(4, tr("Gain (%)"), Qt::AlignRight, width * 18 / 100);
    m_list->InsertColumn(5, tr("Gain ($)"), Qt::AlignRight, width * 17 / 100);

    connect(m_viewBox, &QComboBox::currentIndexChanged, this, &CGainsDlg::OnViewChanged);
    // Prices fetched or records added while the report is open show at once.
    connect(new DocumentSignals(m_document, this), &DocumentSignals::DocumentChanged, this,
            [this] { OnViewChanged(m_viewBox->currentIndex()); });
}

CGainsDlg::~CGainsDlg() = default;

void CGainsDlg::OnViewChanged(int index) {
    // -1 means no view has been chosen yet, so the list and the total are left as they are.
    if (index < 0) {
        return;
    }
    const GainsReport report =
        BuildGainsReport(m_document, m_viewBox->itemData(index).toString().toStdString());
    m_totalGain = report.total;
    m_total->setText(TotalText(m_totalGain));
    // The list is rebuilt from scratch on every call, so rows from an earlier view never remain.
    m_list->DeleteAllItems();
    for (const QStringList& cells : TabSeparatedRows(report.text)) {
        // The first cell (the symbol) creates a row at the end of the list.
        const int row = m_list->InsertItem(m_list->RowCount(), cells.front());
        // Cells past the sixth are dropped, and a shorter line leaves its remaining columns empty;
        // cell 4 goes to column 5 "Gain ($)" and cell 5 to column 4 "Gain (%)".
        for (int cell = 1; cell < cells.size() && cell < std::ssize(kColumnOfCell); ++cell) {
            m_list->SetItemText(row, kColumnOfCell[cell], cells[cell]);
        }
    }
    // Rows were appended in report order; RepeatSort is called after every refill.
    m_list->RepeatSort();
}
