#pragma once

#include <QString>

class QTableWidgetItem;

// How a figure or a name is shown in a table the user reads but does not edit.
enum class CellKind { kText, kFigure };

// A cell that can be selected but not edited; a figure stands at the right, as figures do.
QTableWidgetItem* ReadOnlyCell(const QString& text, CellKind kind);
