/*
 * Draws the dashboard's panels, value summary, pie chart and timeline from rectangles and layouts
 * computed elsewhere, turning view rectangles, points and colours into Qt types. Each drawing
 * function saves the painter state and restores it before returning. As a result, pen, brush, font
 * and clip changes never reach the caller or the next call. Text that must fit a fixed box is
 * shrunk a pixel at a time until it fits. Each pie wedge, given as two edge points, is turned into
 * the start angle and span that QPainter::drawPie expects.
 */
#include "desktop/mainwindow/ViewPainter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <limits>

#include "core/figures/PieLayout.h"
#include "core/figures/TimelineLayout.h"

namespace view_painter {

namespace {

// The link of a panel's header that opens its settings.
QString EditText() {
    return QCoreApplication::translate("ViewPainter", "Edit");
}

// A 1-pixel frame drawn inside the rectangle.
void Frame(QPainter& painter, const ViewRect& rect, const Rgb& colour) {
    painter.save();
    painter.setPen(QPen(ToColour(colour), 1));
    painter.setBrush(Qt::NoBrush);
    // Width and height less one: with a 1-pixel pen, an outline covers one pixel more than the
    // given size, so this keeps it within the exclusive right and bottom edges.
    painter.drawRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
    painter.restore();
}

void Text(QPainter& painter, const ViewRect& box, int flags, const QString& text) {
    painter.drawText(ToRect(box), flags, text);
}

// Qt angles: degrees counter-clockwise from three o'clock, y growing downwards.
double AngleOf(const ViewPoint& point, const ViewPoint& centre) {
    // y is negated because screen y grows downwards. A point straight above the centre gives
    // atan2(positive, 0), which is 90 degrees.
    return qRadiansToDegrees(std::atan2(-(point.y - centre.y), point.x - centre.x));
}

void DrawWedge(QPainter& painter, const PieLayout& layout, const PieWedge& wedge) {
    const double start = AngleOf(wedge.from, layout.centre);
    // The span runs counter-clockwise from start to end and stays in 0 to 360. Adding 720 keeps
    // the fmod argument positive, since the raw difference can be as low as -360. From 90 to 0
    // degrees: (0 - 90 + 720) mod 360 = 270.
    double span = std::fmod(AngleOf(wedge.to, layout.centre) - start + 720.0, 360.0);
    // Equal ends would give a span of 0 and draw nothing, so such a wedge is drawn as the full
    // circle.
    if (wedge.from == wedge.to) {
        span = 360.0;
    }
    // drawPie takes sixteenths of a degree: 270 degrees becomes 4320.
    painter.drawPie(ToRect(layout.bounds), qRound(start * 16), qRound(span * 16));
}

void DrawLabel(QPainter& painter, const PlacedPieLabel& label) {
    painter.save();
    // The clip keeps a label from drawing past its placed box.
    painter.setClipRect(ToRect(label.box));
    Text(painter, label.box, Qt::AlignCenter | Qt::TextSingleLine,
         QString::fromStdString(label.text));
    painter.restore();
}

// The font at the largest pixel size, down from the given one, at which every line fits
// the box: the fixed boxes were measured for narrower faces than most systems have.
QFont FittedFont(QFont font, const QStringList& lines, const QSize& box) {
    constexpr int kSmallest = 7;
    // A font sized in points reports a pixelSize() of -1 and comes back unchanged. At 7 pixels the
    // loop stops and returns that size even when the text still does not fit.
    while (font.pixelSize() > kSmallest) {
        const QFontMetrics metrics(font);
        // For example, a font whose metrics report a height of 19 needs a box 57 pixels high for
        // three lines.
        bool fits = metrics.height() * lines.size() <= box.height();
        for (const QString& line : lines) {
            // Each line must fit on its own; fits stays false once any line is too wide.
            fits = fits && metrics.horizontalAdvance(line) <= box.width();
        }
        if (fits) {
            break;
        }
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

// Fitted to the width only: the timeline's label boxes are lower than any readable font,
// and the text may stand out of them as it always has.
void FittedText(QPainter& painter, const ViewRect& box, int flags, const QString& text) {
    painter.save();
    // The box height is so large that the height test always passes. The text is split at
    // newlines, so each line is measured by itself.
    painter.setFont(FittedFont(painter.font(), text.split(QLatin1Char('\n')),
                               QSize(box.Width(), std::numeric_limits<int>::max() / 4)));
    Text(painter, box, flags, text);
    painter.restore();
}

}  // namespace

QColor ToColour(const Rgb& rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

QRect ToRect(const ViewRect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

QFont TitleFont() {
    QFont font;
    // Sized in pixels, not points, so FittedFont can shrink fonts made from these.
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont LinkFont() {
    QFont font = TitleFont();
    font.setUnderline(true);
    return font;
}

QFont SmallFont() {
    QFont font;
    font.setPixelSize(10);
    font.setWeight(QFont::Normal);
    return font;
}

void DrawPanel(QPainter& painter, const ViewRect& header, const ViewRect& body,
               const QString& title, bool withEdit, bool fillBody,
               const DashboardColours& colours) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(ToColour(colours.outline), 2));
    painter.setBrush(ToColour(colours.headerFill));
    // One rounded shape, filled with the header colour, runs from the header's top to 20 pixels
    // above the body's bottom. Antialiasing is on only for this shape; it is switched off before
    // the text and the body's square frame.
    painter.drawRoundedRect(QRectF(header.left + 1, header.top, header.right - header.left - 1,
                                   body.bottom - 20 - header.top),
                            6, 6);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setFont(TitleFont());
    painter.setPen(ToColour(colours.title));
    // The title starts 5 pixels inside the header's left edge and the Edit text ends 5 pixels
    // inside its right edge, both centred vertically.
    Text(painter, {header.left + 5, header.top, header.right, header.bottom},
         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    if (withEdit) {
        painter.setFont(LinkFont());
        painter.setPen(ToColour(colours.link));
        Text(painter, {header.left, header.top, header.right - 5, header.bottom},
             Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, EditText());
    }
    // When fillBody is false, the body keeps the header fill the rounded shape laid over it.
    if (fillBody) {
        painter.fillRect(ToRect(body), ToColour(colours.bodyFill));
    }
    painter.restore();
    // Drawn after the restore and after the fill, so the frame lies on top of the body fill.
    Frame(painter, body, colours.outline);
}

void DrawLink(QPainter& painter, const ViewRect& link, const Rgb& colour,
              const DashboardColours& colours) {
    painter.save();
    const QRect area = ToRect(link);
    // The header fill, 2 pixels short at top and bottom, covers what was drawn there before the
    // Edit text goes over it.
    painter.fillRect(area.adjusted(0, 2, 0, -2), ToColour(colours.headerFill));
    painter.setFont(LinkFont());
    painter.setPen(ToColour(colour));
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, EditText());
    painter.restore();
}

void DrawValueSummary(QPainter& painter, const QString& figures, const DashboardColours& colours) {
    painter.save();
    const QString labels =
        QCoreApplication::translate("ViewPainter", "Value :\nRealized Gain :\nPotential Gain :");
    const QSize box = view_painter::ToRect(view_layout::kValueLabels).size();
    // Both columns share one size, the one that lets both fit.
    const QFont labelFont = FittedFont(TitleFont(), labels.split(QLatin1Char('\n')), box);
    // The figures' font starts from the labels' fitted font, so it can only stay the same or
    // shrink. That final size is then used for both texts, and the labels, which already fit at
    // the larger size, still fit.
    painter.setFont(FittedFont(labelFont, figures.split(QLatin1Char('\n')),
                               view_painter::ToRect(view_layout::kValueFigures).size()));
    painter.setPen(ToColour(colours.figures));
    const int flags = Qt::AlignRight | Qt::AlignTop;
    Text(painter, view_layout::kValueLabels, flags, labels);
    Text(painter, view_layout::kValueFigures, flags, figures);
    painter.restore();
}

void DrawPie(QPainter& painter, const PieLayout& layout, const std::vector<PlacedPieLabel>& labels,
             const QString& lastUpdate, const std::vector<int>& directions,
             const DashboardColours& colours) {
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(SmallFont());
    painter.setBackground(ToColour(colours.bodyFill));
    // Opaque mode paints the body colour behind text, so the update line and the labels stay
    // readable where they lie over wedges.
    painter.setBackgroundMode(Qt::OpaqueMode);

    if (!lastUpdate.isEmpty()) {
        const ViewRect& body = view_layout::kPieBody;
        // At least as tall as the font, so the text is not cut at the bottom.
        const int height = std::max(8, painter.fontMetrics().height());
        // The box sits 3 pixels inside the pie body's left, right and bottom edges.
        const ViewRect box{body.left + 3, body.bottom - 3 - height, body.right - 3,
                           body.bottom - 3};
        painter.save();
        painter.setClipRect(ToRect(box));
        painter.setPen(ToColour(colours.text));
        Text(painter, box, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, lastUpdate);
        painter.restore();
    }

    // A full circle is drawn as one plain ellipse, and then the function returns without drawing
    // any labels.
    if (layout.fullCircle) {
        painter.setBrush(ToColour(view_palette::kEmptyPie));
        painter.drawEllipse(ToRect(layout.bounds));
        painter.restore();
        return;
    }
    for (const PieSlice& slice : layout.slices) {
        if (slice.wedge) {
            // The colour comes from the slice's own colourIndex, not its position. A slice with no
            // wedge draws nothing.
            painter.setBrush(ToColour(view_palette::SliceColour(slice.colourIndex)));
            DrawWedge(painter, layout, *slice.wedge);
        }
    }
    if (layout.other) {
        // The Other wedge is drawn after all the slices, in its own colour.
        painter.setBrush(ToColour(view_palette::kOtherSlice));
        DrawWedge(painter, layout, *layout.other->wedge);
    }
    // The labels go over the wedges: kept inside the panel, they may lie on the pie.
    const auto directionColour = [&colours](int direction) {
        return direction == 1 ? colours.rising : direction == -1 ? colours.falling : colours.text;
    };
    QColor labelColour = ToColour(colours.text);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // "Other" keeps the colour of the last slice's label.
        if (i < layout.slices.size()) {
            // A direction of 1 picks the rising colour and -1 the falling colour; any other value,
            // or a missing entry, picks the text colour. With no slices at all, every label stays
            // in the text colour.
            labelColour = ToColour(directionColour(i < directions.size() ? directions[i] : 0));
        }
        painter.setPen(labelColour);
        DrawLabel(painter, labels[i]);
    }
    painter.restore();
}

void DrawTimeline(QPainter& painter, const TimelineLayout& layout,
                  const DashboardColours& colours) {
    const ViewRect& body = view_layout::kTimelineBody;
    // The panel is drawn even when there is no graph, so an empty timeline still shows its header
    // and frame.
    DrawPanel(painter, view_layout::kTimelineHeader, body,
              QCoreApplication::translate("ViewPainter", "Timeline"), true, true, colours);
    // Two more frames split off a 15-pixel strip along the bottom and a 30-pixel strip along the
    // left.
    Frame(painter, {body.left, body.top, body.right, body.bottom - 15}, colours.outline);
    Frame(painter, {body.left, body.top, body.left + 30, body.bottom}, colours.outline);
    if (!layout.graph) {
        return;
    }
    painter.save();
    painter.setFont(SmallFont());
    painter.setPen(ToColour(colours.text));
    painter.setBackground(ToColour(colours.bodyFill));
    const int label = Qt::AlignRight | Qt::TextSingleLine;
    const auto text = [&](const TimelineLabel& item, int flags) {
        FittedText(painter, item.box, flags, QString::fromStdString(item.text));
    };
    // A flat series shows one value label, centred vertically. Otherwise the minimum label sits at
    // the bottom of its box, and the maximum and first labels at the top of theirs.
    if (layout.flat) {
        text(layout.firstLabel, label | Qt::AlignVCenter);
    } else {
        text(*layout.minLabel, label | Qt::AlignBottom);
        text(*layout.maxLabel, label | Qt::AlignTop);
        text(layout.firstLabel, label | Qt::AlignTop);
    }
    // The straight line is drawn before the series, so the polyline lies over it.
    painter.setPen(QPen(ToColour(colours.plot), 1));
    painter.drawLine(layout.lineFrom.x, layout.lineFrom.y, layout.lineTo.x, layout.lineTo.y);
    if (!layout.series.empty()) {
        QPolygon series;
        for (const ViewPoint& point : layout.series) {
            series << QPoint(point.x, point.y);
        }
        painter.drawPolyline(series);
    }
    painter.setPen(ToColour(colours.text));
    text(layout.firstTime, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    text(layout.lastTime, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
    painter.restore();
}

}  // namespace view_painter
