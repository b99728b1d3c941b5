/*
 * Paints list cells from the ListCellData the model gives under kCellRole. A cell uses its own
 * colours, or the highlight colours when it is selected in a focused view. A selected row in an
 * unfocused view keeps its colours inside a frame. Text is elided at the right. helpEvent shows
 * the whole text as a tooltip only when it does not fit, measured in the font paint uses.
 */
#include "desktop/controls/XCellDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "desktop/controls/ListCellData.h"
#include "desktop/controls/XListModel.h"

namespace {

// The model hands out a pointer to its own cell data. An empty variant gives null, and callers
// then fall back to the palette's colours and the plain font.
const ListCellData* CellOf(const QModelIndex& index) {
    return static_cast<const ListCellData*>(index.data(XListModel::kCellRole).value<const void*>());
}

// The part of a selected row's frame that falls in one cell: its top and bottom edges, and
// the row's left or right end in the first or last cell.
void DrawSelectionFrame(QPainter& painter, const QRect& cell, const QColor& colour, bool first,
                        bool last) {
    constexpr int kWidth = 2;
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), kWidth), colour);
    // QRect::bottom() is top + height - 1. So for a cell at top 10 with height 20, bottom is 29,
    // and this strip covers rows 28 and 29.
    painter.fillRect(QRect(cell.left(), cell.bottom() - kWidth + 1, cell.width(), kWidth), colour);
    if (first) {
        painter.fillRect(QRect(cell.left(), cell.top(), kWidth, cell.height()), colour);
    }
    if (last) {
        painter.fillRect(QRect(cell.right() - kWidth + 1, cell.top(), kWidth, cell.height()),
                         colour);
    }
}

}  // namespace

XCellDelegate::XCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

XCellDelegate::~XCellDelegate() = default;

void XCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const ListCellData* cell = CellOf(index);
    const QPalette& colours = option.palette;
    QColor text = cell != nullptr ? cell->textColour : colours.color(QPalette::Text);
    QColor back = cell != nullptr ? cell->backColour : colours.color(QPalette::Base);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // Focus is taken from the view itself, so a row shows as highlighted only while the list has
    // the focus.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool focused = view != nullptr && view->hasFocus();
    if (selected && focused) {
        text = colours.color(QPalette::Active, QPalette::HighlightedText);
        back = colours.color(QPalette::Active, QPalette::Highlight);
    }
    painter->save();
    painter->fillRect(option.rect, back);
    if (selected && !focused) {
        // The list always shows its selection; while another control has the focus (after
        // an edit, the form's buttons) the row keeps its own colours inside a frame.
        DrawSelectionFrame(
            *painter, option.rect, colours.color(QPalette::Active, QPalette::Highlight),
            index.column() == 0, index.column() == index.model()->columnCount(index.parent()) - 1);
    }
    const QString shown = index.data(Qt::DisplayRole).toString();
    if (!shown.isEmpty()) {
        const QFont font = CellFont(option.font, cell);
        painter->setFont(font);
        painter->setPen(text);
        // The model's alignment role sets the horizontal placement; vertical centring is always
        // added.
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        // Eliding to the cell's width puts "…" in place of the characters that would be clipped at
        // the edge.
        const QString fitted =
            QFontMetrics(font).elidedText(shown, Qt::ElideRight, option.rect.width());
        painter->drawText(option.rect, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                          fitted);
    }
    painter->restore();
}

bool XCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                              const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString shown = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(CellFont(option.font, CellOf(index)));
    // Measuring in the same font as paint means the tooltip appears exactly for texts that paint
    // elided. Hiding it here clears a tooltip left from a wider cell.
    if (shown.isEmpty() || metrics.horizontalAdvance(shown) <= option.rect.width()) {
        QToolTip::hideText();
        return false;
    }
    // Passing the cell's rect keeps the tooltip up only while the mouse stays in this cell.
    QToolTip::showText(event->globalPos(), shown, view->viewport(), option.rect);
    return true;
}
