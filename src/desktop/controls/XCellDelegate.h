#pragma once

#include <QStyledItemDelegate>

// Draws every cell of a CXListCtrl itself: its own colours, bold and underlined text when
// flagged, and the selection colours of the control. A text wider than its cell ends in
// "…" rather than losing characters at the cell's edge, and shows whole as a tooltip.
class XCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(XCellDelegate)

public:
    explicit XCellDelegate(QObject* parent = nullptr);
    ~XCellDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
