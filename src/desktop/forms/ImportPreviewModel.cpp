/*
 * Table model over an ImportPlan that it reads but does not own. The plan's rows come first and
 * its unread problems follow them, so rowCount adds the two lists and Cell decides by index which
 * list a row belongs to. SetPlan swaps the pointer inside a model reset, and a null plan gives an
 * empty table.
 */
#include "desktop/forms/ImportPreviewModel.h"

#include <array>

#include "core/reports/CsvText.h"

namespace {

// The enum order is the column order and the order of kTitles; kColumns counts the columns.
enum Column { kLine, kDate, kAction, kSymbol, kShares, kPrice, kAmount, kRecorded, kColumns };

// The titles are only marked for translation here; headerData translates them through tr.
constexpr std::array<const char*, kColumns> kTitles = {
    QT_TRANSLATE_NOOP("CImportPreviewModel", "Line"),
    QT_TRANSLATE_NOOP("CImportPreviewModel", "Date"),
    QT_TRANSLATE_NOOP("CImportPreviewModel", "Action"),
    QT_TRANSLATE_NOOP("CImportPreviewModel", "Symbol"),
    QT_TRANSLATE_NOOP("CImportPreviewModel", "Shares"),
    QT_TRANSLATE_NOOP("CImportPreviewModel", "Price"),
    QT_TRANSLATE_NOOP("CImportPreviewModel", "Amount"),
    QT_TRANSLATE_NOOP("CImportPreviewModel", "Recorded")};

// A zero is left blank, so a row with 0 shares has an empty Shares cell. 12.5 with 4 decimals
// shows as "12.5000".
QString Figure(double value, int decimals) {
    return value == 0.0 ? QString() : QString::number(value, 'f', decimals);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The reset brackets the swap so that views drop every row they cached from the old plan.
void CImportPreviewModel::SetPlan(const ImportPlan* plan) {
    beginResetModel();
    m_plan = plan;
    endResetModel();
}

// The table is flat, so a valid parent has no rows.
int CImportPreviewModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || m_plan == nullptr) {
        return 0;
    }
    return static_cast<int>(m_plan->rows.size() + m_plan->unread.size());
}

int CImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CImportPreviewModel::data(const QModelIndex& index, int role) const {
    // Tooltips repeat the cell text, so a clipped cell can still be read in full.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    return Cell(index.row(), index.column());
}

QVariant CImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumns) {
        return {};
    }
    return tr(kTitles[static_cast<std::size_t>(section)]);
}

// m_plan is never null here, because rowCount is 0 without a plan. With 3 planned rows and 2
// unread, row 4 shows unread[1].
QString CImportPreviewModel::Cell(int row, int column) const {
    const auto at = static_cast<std::size_t>(row);
    if (at >= m_plan->rows.size()) {
        // An unread row only has its line and its reason.
        const ImportProblem& problem = m_plan->unread[at - m_plan->rows.size()];
        switch (column) {
            case kLine:
                return QString::number(problem.line);
            case kRecorded:
                return tr("No: %1").arg(Text(problem.reason));
            default:
                return {};
        }
    }
    const PlannedRow& planned = m_plan->rows[at];
    const ImportRow& imported = planned.row;
    switch (column) {
        case kLine:
            return QString::number(imported.line);
        case kDate:
            return Text(IsoDate(imported.date));
        case kAction:
            return Text(std::string(ImportActionName(imported.action)));
        case kSymbol:
            return Text(imported.symbol);
        case kShares:
            return Figure(imported.shares, 4);
        case kPrice:
            return Figure(imported.price, 4);
        case kAmount:
            return Figure(imported.amount, 2);
        case kRecorded:
            // An empty skip reason means the row will be recorded.
            return planned.skipped.empty() ? tr("Yes") : tr("No: %1").arg(Text(planned.skipped));
        default:
            return {};
    }
}
