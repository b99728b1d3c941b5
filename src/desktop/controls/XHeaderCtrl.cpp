/*
 * Paints the list's header itself. paintEvent draws through a CMemDC surface into PaintHeader,
 * which fills the face, draws each visible section in screen order with etched dividers, and adds
 * a raised frame around them. A column passed to MarkSortColumn stays owner-drawn with a narrower
 * caption. The current sort column also gets a triangle: direction 1 points up, 0 points down, and
 * any other value draws none. Colours come from the palette and are reloaded whenever it changes.
 */
#include "desktop/controls/XHeaderCtrl.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "desktop/controls/MemDC.h"

namespace {

// Captions are cut to 80 characters before eliding, so very long header texts are never measured
// whole.
constexpr int kCaptionLimit = 80;

// GDI-style rectangle edges: right and bottom are one past the last pixel.
int Right(const QRect& rect) {
    // For example, x 10 with width 50 gives 60, where QRect::right() would give 59.
    return rect.x() + rect.width();
}

int Bottom(const QRect& rect) {
    return rect.y() + rect.height();
}

void Line(QPainter& painter, const QColor& colour, int x1, int y1, int x2, int y2) {
    painter.setPen(QPen(colour, 1));
    painter.drawLine(x1, y1, x2, y2);
}

Qt::Alignment HorizontalAlignment(const QVariant& alignment) {
    const auto value = Qt::Alignment(alignment.toInt());
    // A value with both centre and right bits counts as centred, because the centre bit is checked
    // first.
    if (value & Qt::AlignHCenter) {
        return Qt::AlignHCenter;
    }
    if (value & Qt::AlignRight) {
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

void DrawCaption(QPainter& painter, const QRect& rect, const QString& caption,
                 Qt::Alignment alignment, const QColor& colour) {
    painter.setPen(colour);
    const QString shown = painter.fontMetrics().elidedText(caption, Qt::ElideRight, rect.width());
    painter.drawText(rect, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

}  // namespace

CXHeaderCtrl::CXHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    // Every pixel is painted by paintEvent, so the background is never cleared apart.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    LoadColours();
}

CXHeaderCtrl::~CXHeaderCtrl() = default;

void CXHeaderCtrl::LoadColours() {
    const QPalette& colours = palette();
    m_highlight = colours.color(QPalette::Light);
    m_shadow = colours.color(QPalette::Dark);
    m_face = colours.color(QPalette::Button);
    m_text = colours.color(QPalette::ButtonText);
    // The captions' own dark colour cannot be read on the face of a dark theme.
    constexpr int kDarkFace = 128;
    // For example, a face of lightness 40 is below 128, so captions take the theme's button-text
    // colour. A lighter face keeps the fixed kCaptionColour.
    m_caption = m_face.lightness() < kDarkFace ? m_text : kCaptionColour;
}

void CXHeaderCtrl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        LoadColours();
    }
    QHeaderView::changeEvent(event);
}

void CXHeaderCtrl::MarkSortColumn(int column, int direction) {
    m_sortColumn = column;
    m_sortDirection = direction;
    // The set only grows: a column stays owner-drawn after the sort moves to another column. It
    // stays so even when the sort returns to direction 2, which draws no triangle.
    m_ownerDrawn.insert(column);
    viewport()->update();
}

void CXHeaderCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The surface paints through an offscreen pixmap on screen devices. It copies the pixmap onto
    // the viewport when it goes out of scope at the end of this method.
    CMemDC surface(painter, event->rect());
    PaintHeader(surface.Painter(), event->rect());
}

void CXHeaderCtrl::PaintHeader(QPainter& painter, const QRect& clip) const {
    if (clip.isEmpty()) {
        return;
    }
    painter.save();
    painter.fillRect(clip, m_face);
    painter.setFont(font());
    painter.setPen(m_text);
    int totalWidth = 0;
    const int columns = count();
    for (int visual = 0; visual < columns; ++visual) {
        // Walking visual positions and mapping them to logical columns draws moved sections where
        // the user sees them. Hidden columns are skipped.
        const int column = logicalIndex(visual);
        if (isSectionHidden(column)) {
            continue;
        }
        // sectionViewportPosition already subtracts the horizontal scroll, so sections scrolled
        // off to the left get negative x.
        const QRect item(sectionViewportPosition(column), 0, sectionSize(column), height());
        const QString caption =
            model() != nullptr
                ? model()->headerData(column, Qt::Horizontal).toString().left(kCaptionLimit)
                : QString();
        const Qt::Alignment alignment = model() != nullptr
                                            ? HorizontalAlignment(model()->headerData(
                                                  column, Qt::Horizontal, Qt::TextAlignmentRole))
                                            : Qt::AlignLeft;
        if (IsOwnerDrawn(column)) {
            DrawOwnerItem(painter, column, item, caption, alignment);
        } else {
            // A plain section keeps its caption m_spacing (6) pixels clear of each edge.
            DrawCaption(painter, item.adjusted(m_spacing, 0, -m_spacing, 0), caption, alignment,
                        m_caption);
        }
        // Every section except the last visual one ends in a dark line one pixel inside its edge
        // and a light line on the edge itself. The lines run from y+2 to bottom-3, so a 20-pixel
        // header gets dividers from 2 to 17.
        if (visual < columns - 1) {
            Line(painter, m_shadow, Right(item) - 1, item.y() + 2, Right(item) - 1,
                 Bottom(item) - 3);
            Line(painter, m_highlight, Right(item), item.y() + 2, Right(item), Bottom(item) - 3);
        }
        totalWidth += item.width();
    }
    if (totalWidth > 0) {
        // The frame starts at -offset() so it scrolls with the sections and spans exactly their
        // summed width.
        const int left = -offset();
        const int right = left + totalWidth - 1;
        const int bottom = height() - 1;
        Line(painter, m_highlight, left, 0, right, 0);
        Line(painter, m_highlight, left, 0, left, bottom);
        Line(painter, m_shadow, left, bottom, right, bottom);
        Line(painter, m_shadow, right, 0, right, bottom);
    }
    painter.restore();
}

void CXHeaderCtrl::DrawOwnerItem(QPainter& painter, int column, QRect rect, const QString& caption,
                                 Qt::Alignment alignment) const {
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, m_face);
    const QRect whole = rect;
    // A quarter of the height sets both the margins and the triangle's room. For example, height
    // 20 gives 5. A 100-wide sort section at x 0 loses 15 on the right (right 99 to 84), then 5 on
    // each side, leaving a caption from 5 to 79.
    const int quarter = rect.height() / 4;
    if (column == m_sortColumn) {
        rect.setRight(rect.right() - 3 * quarter);
    }
    rect.adjust(quarter, 0, -quarter, 0);
    // A section too narrow for any text after the margins gets no caption, but the triangle is
    // still drawn.
    if (rect.width() > 0) {
        DrawCaption(painter, rect, caption, alignment, m_caption);
    }
    if (column == m_sortColumn) {
        DrawTriangle(painter, whole);
    }
    painter.restore();
}

void CXHeaderCtrl::DrawTriangle(QPainter& painter, const QRect& rect) const {
    // The triangle is placed from the section's right and bottom edges. For a section at x 0,
    // width 100, height 20: d is 5, x is 100 and y is 20. An up triangle then has its apex at
    // (90,5) and its base at y 14, from 95 to 83.
    const int d = rect.height() / 4;
    const int x = Right(rect);
    const int y = Bottom(rect);
    if (m_sortDirection == 1) {
        // Pointing up.
        Line(painter, m_highlight, x - 2 * d, d, x - d, y - d - 1);
        // Light lines on the right side and base with a dark line on the left give the triangle an
        // etched look that matches the dividers.
        Line(painter, m_highlight, x - d, y - d - 1, x - 3 * d - 2, y - d - 1);
        Line(painter, m_shadow, x - 3 * d - 1, y - d - 1, x - 2 * d, d - 1);
    } else if (m_sortDirection == 0) {
        // Pointing down.
        Line(painter, m_highlight, x - d - 1, d, x - 2 * d - 1, y - d);
        Line(painter, m_shadow, x - 2 * d - 2, y - d, x - 3 * d - 1, d);
        Line(painter, m_shadow, x - 3 * d - 1, d, x - d - 1, d);
    }
}
