/*
 * Lays out the pie panel from a portfolio snapshot. LayoutPie turns each shown entry's share of
 * the total into a slice with a start angle, a sweep, a label point and, unless it is a sliver, a
 * wedge whose ends PieEdgePoint puts on the pie's bounding box. PlacePieLabels then sizes each
 * slice's label box and moves it inside the panel body. Angles run in degrees counter-clockwise
 * from twelve o'clock throughout.
 */
#include "core/figures/PieLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/figures/PortfolioSnapshot.h"
#include "core/model/LocalTime.h"

namespace {

constexpr double kDegreesToRadians = 0.01745327777777778;
constexpr double kSliverFraction = 0.005;

// Centres a 28 x 10 box on the point at `angle` on the label ellipse; -sin and -cos put 0 degrees
// straight up and 90 at the left, so angle 90 with labelRadiusX 90 gives x = centre.x - 90 and y =
// centre.y.
ViewRect LabelBox(double angle, ViewPoint centre, int labelRadiusX, int labelRadiusY) {
    const double radians = angle * (1.0 / 180.0) * 3.14159;
    const double x = labelRadiusX * -std::sin(radians) + centre.x;
    const double y = labelRadiusY * -std::cos(radians) + centre.y;
    return {static_cast<int>(x - 14), static_cast<int>(y - 5), static_cast<int>(x + 14),
            static_cast<int>(y + 5)};
}

int Truncate(double value) {
    return static_cast<int>(value);
}

constexpr std::string_view kEllipsis = "\u2026";
// Room around a label's text, so its opaque background does not touch the letters.
constexpr int kLabelPadding = 2;
// The smallest label box, the described one.
constexpr int kLabelWidth = 28;
constexpr int kLabelHeight = 10;

// The text without its last character (UTF-8).
void DropLastCharacter(std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx; popping goes on through them and stops
    // after the lead or single byte, so "é" (C3 A9) loses A9 and then C3.
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0U) != 0x80U) {
            return;
        }
    }
}

// The longest start of `text` that fits `room` with "…" after it.
std::string Shortened(std::string text, int room, const TextWidth& width) {
    // One character goes before the first try, since this is reached only when the whole label is
    // too wide. When nothing fits, the bare ellipsis is returned even if it is wider than `room`.
    while (!text.empty()) {
        DropLastCharacter(text);
        std::string candidate = text + std::string(kEllipsis);
        if (width(candidate) + kLabelPadding <= room) {
            return candidate;
        }
    }
    return std::string(kEllipsis);
}

// `from` moved so that `length` from it lies between `low` and `high`, as far as it can.
int Within(int from, int length, int low, int high) {
    // Pulls the start back so the span ends by `high`, then lifts it to `low`; `low` wins when
    // `length` exceeds the room. From 190, length 28, low 2, high 198 gives 170.
    return std::max(low, std::min(from, high - length));
}

PlacedPieLabel PlaceLabel(const PieSlice& slice, const ViewRect& area, const TextWidth& width,
                          int textHeight) {
    PlacedPieLabel placed{.text = slice.label, .fullText = slice.label, .box = {}};
    const int widest = std::max(1, area.Width() / 3);
    if (width(slice.label) + kLabelPadding > widest) {
        placed.text = Shortened(slice.label, widest, width);
        placed.shortened = true;
    }
    // The box is at least the described 28 wide, grows with the text up to `widest`, and is never
    // wider than the area.
    const int boxWidth =
        std::min(area.Width(), std::clamp(width(placed.text) + kLabelPadding, kLabelWidth, widest));
    const int boxHeight = std::min(area.Height(), std::max(kLabelHeight, textHeight));
    const ViewRect& point = slice.labelBox;
    const int left =
        Within((point.left + point.right - boxWidth) / 2, boxWidth, area.left, area.right);
    const int top =
        Within((point.top + point.bottom - boxHeight) / 2, boxHeight, area.top, area.bottom);
    placed.box = {left, top, left + boxWidth, top + boxHeight};
    return placed;
}

}  // namespace

std::optional<ViewPoint> PieEdgePoint(double angle, ViewPoint centre, int radiusX, int radiusY,
                                      const ViewRect& bounds) {
    // Each octant takes the tangent of the angle's distance from the nearest axis, at most 45
    // degrees, so the offset stays within the radius and the point lands on that side of the box.
    // Angle 30, centre.x 100 and radiusX 80 give 100 - 0.577 * 80, truncated to 53, on the top
    // edge.
    const auto tangent = [](double degrees) { return std::tan(degrees * kDegreesToRadians); };
    if (angle < 45) {
        return ViewPoint{Truncate(centre.x - tangent(angle) * radiusX), bounds.top};
    }
    if (angle < 90) {
        return ViewPoint{bounds.left, Truncate(centre.y - tangent(90 - angle) * radiusY)};
    }
    if (angle < 135) {
        return ViewPoint{bounds.left, Truncate(centre.y + tangent(angle - 90) * radiusY)};
    }
    if (angle < 180) {
        return ViewPoint{Truncate(centre.x - tangent(180 - angle) * radiusX), bounds.bottom};
    }
    if (angle < 225) {
        return ViewPoint{Truncate(centre.x + tangent(angle - 180) * radiusX), bounds.bottom};
    }
    if (angle < 270) {
        return ViewPoint{bounds.right, Truncate(centre.y + tangent(270 - angle) * radiusY)};
    }
    if (angle < 315) {
        return ViewPoint{bounds.right, Truncate(centre.y - tangent(angle - 270) * radiusY)};
    }
    if (angle < 361) {
        return ViewPoint{Truncate(centre.x + tangent(360 - angle) * radiusX), bounds.top};
    }
    return std::nullopt;
}

PieLayout LayoutPie(const PortfolioSnapshot& snapshot, int recordCount, const ViewRect& body) {
    PieLayout layout;
    // For a 200 x 120 body at the origin: centre (100, 60), radii 80 and 40, bounds (20, 20, 180,
    // 100), and label radii 90 and 50, ten units outside the pie.
    layout.centre = {body.left + body.Width() / 2, body.top + body.Height() / 2};
    const int radiusX = body.Width() / 2 - 20;
    const int radiusY = body.Height() / 2 - 20;
    layout.bounds = {layout.centre.x - radiusX, layout.centre.y - radiusY,
                     layout.centre.x + radiusX, layout.centre.y + radiusY};
    const int labelRadiusX = body.Width() / 2 - 10;
    const int labelRadiusY = radiusY + 10;

    const int count = static_cast<int>(snapshot.entries.size());
    // Fractions of a total that is not above 0 mean nothing; such a portfolio is drawn
    // like an empty one.
    if (count == 0 || !(snapshot.total > 0.0f)) {
        layout.fullCircle = true;
        return layout;
    }
    // A negative recordCount shows no slices and leaves every entry to "Other".
    const int shown = recordCount < count ? std::max(recordCount, 0) : count;
    const ViewPoint twelve{layout.centre.x - 1, layout.bounds.top};
    ViewPoint edge = twelve;
    double angle = 0.0;
    for (int i = 0; i < shown; ++i) {
        const SnapshotEntry& entry = snapshot.entries[static_cast<std::size_t>(i)];
        // A negative value gets no wedge and takes nothing from the circle.
        const double fraction = entry.value > 0.0f ? entry.value / snapshot.total : 0.0;
        const double sweep = fraction * 360.0;
        PieSlice slice;
        slice.label = entry.symbol;
        slice.colourIndex = i;
        slice.startAngle = angle;
        slice.sweep = sweep;
        slice.labelBox = LabelBox(angle + sweep / 2, layout.centre, labelRadiusX, labelRadiusY);
        const double next = angle + sweep;
        // A sliver gets no wedge and `edge` stays where it is, so its sweep is drawn as part of
        // the next wedge. A quarter share sweeps 90 degrees and ends at the left edge at centre
        // height.
        if (fraction >= kSliverFraction) {
            if (const auto point =
                    PieEdgePoint(next, layout.centre, radiusX, radiusY, layout.bounds)) {
                slice.wedge = PieWedge{edge, *point};
                edge = *point;
            }
        }
        layout.slices.push_back(std::move(slice));
        angle = next;
    }
    if (shown < count) {
        PieSlice other;
        other.label = "Other";
        other.colourIndex = -1;
        other.startAngle = angle;
        // "Other" takes whatever the shown slices left, and its wedge closes the circle back at
        // twelve o'clock.
        other.sweep = 360.0 - angle;
        other.labelBox =
            LabelBox(angle + (360.0 - angle) / 2, layout.centre, labelRadiusX, labelRadiusY);
        other.wedge = PieWedge{edge, twelve};
        layout.other = std::move(other);
    }
    return layout;
}

std::vector<PlacedPieLabel> PlacePieLabels(const PieLayout& layout, const ViewRect& body,
                                           const TextWidth& width, int textHeight) {
    // Inside the body's 1-pixel frame, with a pixel to spare.
    const ViewRect area{body.left + 2, body.top + 2, body.right - 2, body.bottom - 2};
    std::vector<PlacedPieLabel> labels;
    labels.reserve(layout.slices.size() + 1);
    for (const PieSlice& slice : layout.slices) {
        labels.push_back(PlaceLabel(slice, area, width, textHeight));
    }
    if (layout.other) {
        labels.push_back(PlaceLabel(*layout.other, area, width, textHeight));
    }
    return labels;
}

std::string PieSliceName(const PieSlice& slice) {
    char share[32];
    // The 360 degrees of a full circle are 100 percent, so sweep / 3.6 is the share: a sweep of
    // 117 degrees reads ", 32.5%".
    std::snprintf(share, sizeof share, ", %.1f%%", slice.sweep / 3.6);
    return slice.label + share;
}

std::string LastUpdateText(std::int64_t lastUpdateTime) {
    if (lastUpdateTime == 0) {
        return {};
    }
    const std::tm local = ToLocalTm(lastUpdateTime);
    int hour = local.tm_hour;
    const char* half = hour < 12 ? "am" : "pm";
    // Midnight reads 12 am, noon stays 12 pm, and 13 becomes 1 pm.
    if (hour == 0) {
        hour = 12;
    } else if (hour > 12) {
        hour -= 12;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Last Update: %d:%02d %s", hour, local.tm_min, half);
    return text;
}
