/*
 * A whole-row, single-selection table over XListModel, with CXHeaderCtrl as its header and
 * XCellDelegate painting its cells. Callers address cells by row and column. Each setter checks
 * HasCell first, returns false for a cell that does not exist, and calls CellChanged so views
 * repaint. A header click steps that column's sort direction; the unsorted direction restores
 * insertion order. The control can also give its rows as tab-separated text, paint them page by
 * page onto a printer, and show EmptyMessage when it has no rows.
 */
#include "desktop/controls/XListCtrl.h"

#include <algorithm>

#include <QFontInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include "desktop/controls/XCellDelegate.h"
#include "desktop/controls/XHeaderCtrl.h"
#include "desktop/controls/XListCompare.h"
#include "desktop/controls/XListModel.h"

namespace {

// Text on paper keeps clear of the column's rules.
constexpr int kPrintedCellMargin = 2;

}  // namespace

CXListCtrl::CXListCtrl(QWidget* parent)
    : QTableView(parent), m_model(new XListModel(this)), m_header(new CXHeaderCtrl(this)) {
    setModel(m_model);
    setHorizontalHeader(m_header);
    setItemDelegate(new XCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are a fixed font height plus 2 pixels; the header is font height plus 6.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
    m_header->setStretchLastSection(false);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->setFixedHeight(fontMetrics().height() + 6);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_header, &QHeaderView::sectionClicked, this, &CXListCtrl::OnColumnClick);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit RowClicked(index.row()); });
}

CXListCtrl::~CXListCtrl() = default;

void CXListCtrl::InsertColumn(int column, const QString& caption, Qt::Alignment alignment,
                              int width) {
    m_model->InsertColumn(column, caption, alignment);
    // The clamp keeps the width call on an existing column. For example, column 10 on a list that
    // has 4 columns after the insertion sets column 3's width, and a negative column sets column
    // 0's.
    setColumnWidth(std::clamp(column, 0, ColumnCount() - 1), width);
}

int CXListCtrl::ColumnCount() const {
    return m_model->columnCount();
}

int CXListCtrl::RowCount() const {
    return m_model->rowCount();
}

// The colours are read from the palette when a cell is made or reset. Cells already stored keep
// their colours after a later palette change.
ListCellData CXListCtrl::DefaultCell() const {
    ListCellData cell;
    cell.textColour = palette().color(QPalette::Text);
    cell.backColour = palette().color(QPalette::Base);
    return cell;
}

int CXListCtrl::InsertItem(int row, const QString& text) {
    // A list without columns cannot hold a row, and a negative position is refused; both give -1.
    if (row < 0 || ColumnCount() == 0) {
        return -1;
    }
    // The model returns where the row actually went, and the first cell's text is set at that
    // index.
    const int inserted = m_model->InsertRow(row, DefaultCell());
    m_model->Cell(inserted, 0).text = text;
    m_model->CellChanged(inserted, 0);
    return inserted;
}

bool CXListCtrl::SetItemText(int row, int column, const QString& text) {
    if (!m_model->HasCell(row, column)) {
        return false;
    }
    m_model->Cell(row, column).text = text;
    m_model->CellChanged(row, column);
    return true;
}

bool CXListCtrl::SetItemText(int row, int column, const QString& text, const QColor& textColour,
                             const QColor& backColour) {
    if (!m_model->HasCell(row, column)) {
        return false;
    }
    ListCellData& cell = m_model->Cell(row, column);
    const ListCellData defaults = DefaultCell();
    cell.text = text;
    // An invalid QColor means "use the default", so callers can set only one of the two colours.
    cell.textColour = textColour.isValid() ? textColour : defaults.textColour;
    cell.backColour = backColour.isValid() ? backColour : defaults.backColour;
    m_model->CellChanged(row, column);
    return true;
}

bool CXListCtrl::SetCellBold(int row, int column, bool bold) {
    if (!m_model->HasCell(row, column)) {
        return false;
    }
    m_model->Cell(row, column).bold = bold;
    m_model->CellChanged(row, column);
    return true;
}

bool CXListCtrl::SetItemUserData(int row, void* userData) {
    // User data belongs to the row, so the row's existence is checked through its first cell.
    if (!m_model->HasCell(row, 0)) {
        return false;
    }
    m_model->SetUserData(row, userData);
    return true;
}

bool CXListCtrl::SetRowAccessibleText(int row, const QString& text) {
    if (!m_model->HasCell(row, 0)) {
        return false;
    }
    m_model->SetAccessibleText(row, text);
    return true;
}

void* CXListCtrl::GetItemUserData(int row) const {
    return m_model->HasCell(row, 0) ? m_model->RowAt(row).userData : nullptr;
}

QString CXListCtrl::GetItemText(int row, int column) const {
    const ListCellData* cell = Cell(row, column);
    return cell != nullptr ? cell->text : QString();
}

const ListCellData* CXListCtrl::Cell(int row, int column) const {
    if (!m_model->HasCell(row, column)) {
        return nullptr;
    }
    return &m_model->RowAt(row).cells[static_cast<std::size_t>(column)];
}

bool CXListCtrl::DeleteItem(int row) {
    return m_model->RemoveRow(row);
}

void CXListCtrl::DeleteAllItems() {
    m_model->Clear();
}

void CXListCtrl::OnColumnClick(int column) {
    // Clicking the same column again steps the direction through 0, 1, 2 modulo 3; another column
    // starts at kAscending. The header draws direction 1 as an up triangle, 0 as a down triangle,
    // and 2 as none.
    const int direction = column == m_sortColumn ? (m_sortDirection + 1) % 3 : kAscending;
    SortByColumn(column, direction);
}

void CXListCtrl::SortByColumn(int column, int direction) {
    if (column < 0 || column >= ColumnCount()) {
        return;
    }
    m_sortColumn = column;
    m_sortDirection = direction;
    m_header->MarkSortColumn(column, direction);
    // A row with fewer cells than the column compares as empty text rather than reading past its
    // cells.
    const auto text = [column](const XListModel::Row& row) {
        return static_cast<std::size_t>(column) < row.cells.size()
                   ? row.cells[static_cast<std::size_t>(column)].text
                   : QString();
    };
    m_model->Sort([&](const XListModel::Row& a, const XListModel::Row& b) {
        if (direction == kUnsorted) {
            // In the unsorted direction rows go back to the order they were inserted in, whatever
            // the clicked column.
            return CompareInsertIndexes(a.insertIndex, b.insertIndex) < 0;
        }
        return CompareCellTexts(text(a), text(b), direction) < 0;
    });
}

// Reapplies the current sort, for instance after rows have been added or changed. In the unsorted
// direction nothing is done, so rows keep their present order.
void CXListCtrl::RepeatSort() {
    if (m_sortDirection != kUnsorted) {
        SortByColumn(m_sortColumn, m_sortDirection);
    }
}

void CXListCtrl::paintEvent(QPaintEvent* event) {
    // The table paints first, then the empty message is drawn over it, 10 pixels below the top.
    QTableView::paintEvent(event);
    if (RowCount() != 0) {
        return;
    }
    QPainter painter(viewport());
    const QRect area = viewport()->rect().adjusted(0, 10, 0, 0);
    painter.fillRect(area, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, EmptyMessage());
}

void CXListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // A left release outside every cell reports row -1, for example a click below the last row, so
    // listeners can drop their selection.
    if (event->button() == Qt::LeftButton && !indexAt(event->position().toPoint()).isValid()) {
        emit RowClicked(-1);
    }
}

// Gives the captions line followed by the selected rows, or by every row when nothing is selected.
// Cells are joined by tabs and each line ends in a newline.
QString CXListCtrl::RowsAsText() const {
    // Row -1 is the captions.
    const auto line = [this](int row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount(); ++column) {
            cells << (row < 0
                          ? m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                          : GetItemText(row, column));
        }
        return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    QString text = line(-1);
    const bool all = !selectionModel()->hasSelection();
    for (int row = 0; row < RowCount(); ++row) {
        if (all || selectionModel()->isRowSelected(row)) {
            text += line(row);
        }
    }
    return text;
}

// Paints as many rows from firstRow as fit below the header and returns the first row that did not
// fit, which the next page starts from. For example, an area 600 high with a 20 header and
// 18-pixel rows fits 580/18 = 32 rows. Starting at row 40 of 50 this clamps to 10 and returns 50.
int CXListCtrl::PaintToPrinter(QPainter& painter, const QRect& area, int firstRow) const {
    const int headerHeight = horizontalHeader()->height();
    const int rowHeight = verticalHeader()->defaultSectionSize();
    const int rows = std::clamp((area.height() - headerHeight) / std::max(rowHeight, 1), 0,
                                std::max(RowCount() - firstRow, 0));
    const ListCellData plain = DefaultCell();
    const QRect header(area.left(), area.top(), area.width(), headerHeight);
    // An empty list's body fills the whole area so the empty message has room. Otherwise the body
    // ends right after the last printed row.
    const QRect body(area.left(), header.bottom() + 1, area.width(),
                     RowCount() == 0 ? area.height() - headerHeight : rows * rowHeight);
    // Sized as on the screen: the page's painter scales screen pixels to the printer's.
    QFont printed = font();
    // Fixing the pixel size to the screen's keeps text in proportion to the column widths, which
    // are also in screen pixels.
    printed.setPixelSize(QFontInfo(printed).pixelSize());
    painter.save();
    painter.setFont(printed);
    painter.fillRect(header, QColor(240, 240, 240));
    painter.fillRect(body, Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(header.united(body));
    painter.drawLine(header.bottomLeft(), header.bottomRight());

    // A cell's text inside its column, the column's alignment kept, cut with "…" only if
    // the column is narrower than the figure.
    const auto drawCell = [&](const QRect& cell, int column, const QString& text) {
        const QRect inside = cell.adjusted(kPrintedCellMargin, 0, -kPrintedCellMargin, 0);
        const Qt::Alignment alignment = m_model->ColumnAlignment(column) | Qt::AlignVCenter;
        painter.drawText(inside, static_cast<int>(alignment),
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, inside.width()));
    };
    int x = area.left();
    for (int column = 0; column < ColumnCount(); ++column) {
        const int width = columnWidth(column);
        drawCell(QRect(x, header.top(), width, headerHeight), column,
                 m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int row = 0; row < rows; ++row) {
            // rows is clamped to RowCount() - firstRow, so every row index reached here is below
            // RowCount().
            const ListCellData& cell = *Cell(firstRow + row, column);
            const QRect place(x, body.top() + row * rowHeight, width, rowHeight);
            // A cell in the theme's own colours goes on paper black on white.
            if (cell.backColour.isValid() && cell.backColour != plain.backColour) {
                painter.fillRect(place, cell.backColour);
            }
            painter.setFont(CellFont(printed, &cell));
            painter.setPen(cell.textColour.isValid() && cell.textColour != plain.textColour
                               ? cell.textColour
                               : QColor(Qt::black));
            drawCell(place, column, cell.text);
        }
        // Restores the plain font and pen after bold or coloured cells, so the next column's
        // caption and rules print plain.
        painter.setFont(printed);
        painter.setPen(QPen(Qt::black, 0));
        x += width;
    }
    if (RowCount() == 0) {
        painter.drawText(body.adjusted(0, 10, 0, 0),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, EmptyMessage());
    }
    painter.restore();
    return firstRow + rows;
}

QModelIndex CXListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Home and End jump to the first or last row and keep the current column, or column 0 when
    // there is none. Every other move is left to QTableView.
    if ((action == MoveHome || action == MoveEnd) && model()->rowCount() > 0) {
        const int column = std::max(currentIndex().column(), 0);
        return model()->index(action == MoveHome ? 0 : model()->rowCount() - 1, column);
    }
    return QTableView::moveCursor(action, modifiers);
}
