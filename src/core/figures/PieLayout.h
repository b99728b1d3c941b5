#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/figures/ViewGeometry.h"

struct PortfolioSnapshot;

// A wedge of the pie, drawn counter-clockwise from the radial through `from` to the
// radial through `to`; equal points make the whole ellipse.
struct PieWedge {
    ViewPoint from;
    ViewPoint to;

    friend bool operator==(const PieWedge&, const PieWedge&) = default;
};

struct PieSlice {
    std::string label;        // the symbol as held in the snapshot, or "Other"
    ViewRect labelBox;        // 28 x 10 around the label point
    int colourIndex = 0;      // slice colour table index; -1 for "Other"
    double startAngle = 0.0;  // degrees counter-clockwise from twelve o'clock
    double sweep = 0.0;
    std::optional<PieWedge> wedge;  // none for a sliver below 0.5 %
};

// Everything the pie panel draws, computed from the snapshot: one slice per shown
// symbol (at most `recordCount`), then "Other" for the rest. An empty portfolio, or one
// whose total is not above 0, gets the full circle and no slices.
struct PieLayout {
    ViewRect bounds;  // the pie's bounding box
    ViewPoint centre;
    bool fullCircle = false;
    std::vector<PieSlice> slices;
    std::optional<PieSlice> other;
};

PieLayout LayoutPie(const PortfolioSnapshot& snapshot, int recordCount, const ViewRect& body);

// The point where the radial at `angle` (degrees counter-clockwise from twelve o'clock)
// meets the bounding box, by octant; nothing at 361 degrees or more.
std::optional<ViewPoint> PieEdgePoint(double angle, ViewPoint centre, int radiusX, int radiusY,
                                      const ViewRect& bounds);

// A slice's label as it is drawn: around its label point, but inside the panel body
// whatever the slice's angle; as wide as its text up to a third of the body, and beyond
// that shortened with "…" (the whole text then shows as the label's tooltip).
struct PlacedPieLabel {
    std::string text;      // as drawn
    std::string fullText;  // the slice's label
    ViewRect box;
    bool shortened = false;

    friend bool operator==(const PlacedPieLabel&, const PlacedPieLabel&) = default;
};

// The width of a text in view units, in the font the labels are drawn in.
using TextWidth = std::function<int(std::string_view)>;

// The labels of the slices, then of "Other"; `textHeight` is the font's line height.
std::vector<PlacedPieLabel> PlacePieLabels(const PieLayout& layout, const ViewRect& body,
                                           const TextWidth& width, int textHeight);

// The slice's name and share of the circle, "AAPL, 32.5%", for assistive technology.
std::string PieSliceName(const PieSlice& slice);

// "Last Update: %d:%02d %s" with a 12-hour clock; empty when there was no update.
std::string LastUpdateText(std::int64_t lastUpdateTime);
