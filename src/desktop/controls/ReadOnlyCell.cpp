/*
 * Makes a table item that can be selected but not edited; figures are right-aligned.
 */
#include "desktop/controls/ReadOnlyCell.h"

#include <QTableWidgetItem>

QTableWidgetItem* ReadOnlyCell(const QString& text, CellKind kind) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (kind == CellKind::kFigure) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}
