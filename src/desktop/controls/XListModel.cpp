/*
 * Keeps a list's column definitions and rows in two vectors and serves them to a Qt view through
 * the table-model interface. Each row gets one cell record per column that exists when the row is
 * inserted, so a row's cell count can fall behind columnCount(). Every change to either vector
 * sits between the matching begin and end notification, so attached views stay in step. Edits made
 * through Cell() are not announced until CellChanged is called.
 */
#include "desktop/controls/XListModel.h"

XListModel::XListModel(QObject* parent) : QAbstractTableModel(parent) {}

XListModel::~XListModel() = default;

int XListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for children of a cell, and this model is flat, so it reports none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int XListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant XListModel::data(const QModelIndex& index, int role) const {
    // HasCell checks the row's own cell count, so a column added after a row was inserted yields
    // no data for that row.
    if (!index.isValid() || !HasCell(index.row(), index.column())) {
        return {};
    }
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    const ListCellData& cell = row.cells[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        // A screen reader on the row's first cell, or asking any cell for more, hears the
        // whole row.
        case Qt::AccessibleTextRole:
            // With accessible text "Bought 10 shares", column 0 returns it while column 2 returns
            // its own text, and every column returns it as the description.
            return index.column() == 0 && !row.accessibleText.isEmpty() ? row.accessibleText
                                                                        : cell.text;
        case Qt::AccessibleDescriptionRole:
            return row.accessibleText;
        case Qt::TextAlignmentRole:
            return static_cast<int>(ColumnAlignment(index.column()) | Qt::AlignVCenter);
        case kCellRole:
            // The address of the stored record, not a copy; it points into m_rows, so it must not
            // be kept across row insertions, removals or sorts.
            return QVariant::fromValue(static_cast<const void*>(&cell));
        default:
            return {};
    }
}

QVariant XListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_columns[static_cast<std::size_t>(section)].caption;
    }
    if (role == Qt::TextAlignmentRole) {
        return static_cast<int>(ColumnAlignment(section));
    }
    return {};
}

void XListModel::InsertColumn(int column, const QString& caption, Qt::Alignment alignment) {
    // Out-of-range positions go to the nearest end: -3 becomes 0, and 99 with 4 columns appends at
    // 4. Existing rows are not widened.
    column = std::clamp(column, 0, columnCount());
    beginInsertColumns({}, column, column);
    m_columns.insert(m_columns.begin() + column, Column{caption, alignment});
    endInsertColumns();
}

Qt::Alignment XListModel::ColumnAlignment(int column) const {
    if (column < 0 || column >= columnCount()) {
        return Qt::AlignLeft;
    }
    return m_columns[static_cast<std::size_t>(column)].alignment;
}

int XListModel::InsertRow(int row, const ListCellData& defaults) {
    // Only the upper end is clamped: 7 in a 3-row list becomes 3, and a negative row must not
    // reach here.
    row = std::min(row, rowCount());
    beginInsertRows({}, row, row);
    Row inserted;
    inserted.cells.assign(m_columns.size(), defaults);
    // The position at insertion time; later insertions or removals above it do not renumber it.
    inserted.insertIndex = row;
    m_rows.insert(m_rows.begin() + row, std::move(inserted));
    endInsertRows();
    return row;
}

bool XListModel::RemoveRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

void XListModel::Clear() {
    // A reset rather than row-by-row removal; the columns stay.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

bool XListModel::HasCell(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 &&
           column < static_cast<int>(m_rows[static_cast<std::size_t>(row)].cells.size());
}

// Unchecked: HasCell(row, column) must hold first.
ListCellData& XListModel::Cell(int row, int column) {
    return m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

// Unchecked: the row must exist.
void XListModel::SetUserData(int row, void* userData) {
    m_rows[static_cast<std::size_t>(row)].userData = userData;
}

void XListModel::SetAccessibleText(int row, const QString& text) {
    m_rows[static_cast<std::size_t>(row)].accessibleText = text;
    // Announces only the two accessibility roles, across every column of the row.
    const QModelIndex first = index(row, 0);
    emit dataChanged(first, index(row, columnCount() - 1),
                     {Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole});
}

// With no roles given, every role of the cell counts as changed.
void XListModel::CellChanged(int row, int column) {
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}
