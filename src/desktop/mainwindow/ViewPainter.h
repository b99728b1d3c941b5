#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

#include "core/figures/ViewGeometry.h"

class QPainter;
struct PieLayout;
struct PlacedPieLabel;
struct TimelineLayout;

// The main view's drawing primitives: panels, the value summary, the pie and the
// timeline, in view units (the caller scales the painter). They draw what the layout
// computations decided, in the colours they are given, nothing more.
namespace view_painter {

QColor ToColour(const Rgb& rgb);
QRect ToRect(const ViewRect& rect);  // edges as given: right and bottom exclusive

QFont TitleFont();
QFont LinkFont();
QFont SmallFont();

// Rounded frame, title and, where given, the "Edit" text; then the body (filled unless
// `fillBody` is false) with its 1-pixel frame.
void DrawPanel(QPainter& painter, const ViewRect& header, const ViewRect& body,
               const QString& title, bool withEdit, bool fillBody, const DashboardColours& colours);
// The "Edit" text of a link in `link`, in the given colour on the header's fill.
void DrawLink(QPainter& painter, const ViewRect& link, const Rgb& colour,
              const DashboardColours& colours);

void DrawValueSummary(QPainter& painter, const QString& figures, const DashboardColours& colours);

// `labels` as placed for the layout's slices, then "Other"; `directions` holds the quote
// direction of each slice's symbol, for its label colour.
void DrawPie(QPainter& painter, const PieLayout& layout, const std::vector<PlacedPieLabel>& labels,
             const QString& lastUpdate, const std::vector<int>& directions,
             const DashboardColours& colours);

void DrawTimeline(QPainter& painter, const TimelineLayout& layout, const DashboardColours& colours);

}  // namespace view_painter
