#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// What the list control keeps of one cell beyond the text shown.
struct ListCellData {
    QColor textColour;
    QColor backColour;
    bool bold = false;  // drawn bold and underlined
    QString text;       // the text sorting compares
};

// The list's font as a cell is drawn in it, on the screen and on paper.
inline QFont CellFont(const QFont& font, const ListCellData* cell) {
    QFont result = font;
    if (cell != nullptr && cell->bold) {
        result.setWeight(QFont::Bold);
        result.setUnderline(true);
    }
    return result;
}
