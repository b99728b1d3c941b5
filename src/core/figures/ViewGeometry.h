#pragma once

#include <vector>

// The main view is a dashboard of fixed geometry in view units; these are its rectangles
// and colours, shared by the drawing code and the layout computations. It is drawn scaled
// to its window (ViewScale), so a view unit is a pixel only at the smallest size.

struct ViewPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

struct ViewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Contains(ViewPoint point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace view_layout {

// The whole dashboard with its margins; its size is the smallest the view is drawn at.
inline constexpr ViewRect kDashboard{0, 0, 570, 440};

inline constexpr ViewRect kValueLabels{10, 10, 120, 75};
inline constexpr ViewRect kValueFigures{121, 10, 230, 75};

inline constexpr ViewRect kHoldingsHeader{10, 65, 250, 85};
inline constexpr ViewRect kHoldingsBody{10, kHoldingsHeader.bottom, 250,
                                        kHoldingsHeader.bottom + 230};
inline constexpr ViewRect kAlertHeader{10, kHoldingsBody.bottom + 10, 250,
                                       kHoldingsBody.bottom + 30};
inline constexpr ViewRect kAlertBody{10, kAlertHeader.bottom, 250, kAlertHeader.bottom + 70};
inline constexpr ViewRect kPieHeader{260, 10, 560, 30};
inline constexpr ViewRect kPieBody{260, 30, 560, 330};
inline constexpr ViewRect kTimelineHeader{260, kPieBody.bottom + 10, 560, kPieBody.bottom + 30};
inline constexpr ViewRect kTimelineBody{260, kTimelineHeader.bottom, 560,
                                        kTimelineHeader.bottom + 70};

// The alert panel's "Edit" link: the 40 pixels left of the header's right edge less 5.
inline constexpr ViewRect kAlertLink{kAlertHeader.right - 45, kAlertHeader.top,
                                     kAlertHeader.right - 5, kAlertHeader.bottom};

// The pie's and the timeline's "Edit" texts, laid out like the alert panel's link.
inline constexpr ViewRect kPieLink{kPieHeader.right - 45, kPieHeader.top, kPieHeader.right - 5,
                                   kPieHeader.bottom};
inline constexpr ViewRect kTimelineLink{kTimelineHeader.right - 45, kTimelineHeader.top,
                                        kTimelineHeader.right - 5, kTimelineHeader.bottom};

// The column widths of the holdings and alert lists for a list `width` pixels wide.
std::vector<int> HoldingColumnWidths(int width);
std::vector<int> AlertColumnWidths(int width);

// Widths that show every column's widest text whole where the list allows: a column
// narrower than it `needs` takes the difference from the columns wider than they need,
// the one with the most to spare first. Columns are served from the right: the figures
// stand right of the symbol, and a figure that loses digits misleads where a cut name
// does not. The widths keep their total, so the list never grows a scroll bar; where the
// total is too small a column stays short.
std::vector<int> FitColumns(std::vector<int> widths, const std::vector<int>& needed);

}  // namespace view_layout

// How the dashboard is drawn in a widget: every view unit becomes `factor` pixels on both
// axes, so its proportions hold, and the dashboard is centred in the widget.
struct ViewScale {
    double factor = 1.0;
    double left = 0.0;
    double top = 0.0;

    // The view point under a widget point.
    ViewPoint ToView(double x, double y) const;
    // A view rectangle in widget pixels, its edges rounded.
    ViewRect ToWidget(const ViewRect& rect) const;

    friend bool operator==(const ViewScale&, const ViewScale&) = default;
};

// The largest scale at which the dashboard fits a widget of the given size, and never
// below 1: the dashboard's own size is the smallest it is drawn at.
ViewScale FitDashboard(int width, int height);

namespace view_palette {

inline constexpr Rgb kOutline{50, 200, 85};
inline constexpr Rgb kHeaderFill{255, 255, 255};
inline constexpr Rgb kBodyFill{230, 230, 230};
inline constexpr Rgb kLink{60, 60, 200};
inline constexpr Rgb kLinkPressed{200, 200, 200};
inline constexpr Rgb kAlertLow{255, 80, 80};
inline constexpr Rgb kAlertHigh{10, 170, 10};
inline constexpr Rgb kRising{10, 170, 10};
inline constexpr Rgb kFalling{200, 10, 10};
inline constexpr Rgb kUnchanged{200, 200, 200};
inline constexpr Rgb kEmptyPie{40, 255, 255};
inline constexpr Rgb kOtherSlice{210, 210, 210};
inline constexpr Rgb kTimelinePen{150, 55, 155};

// The colour of holdings row and pie slice `index`; the table repeats past its end.
Rgb SliceColour(int index);

// Text colour of a quote direction: rising green, falling red, otherwise black.
Rgb DirectionTextColour(int direction);

// WCAG contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(const Rgb& a, const Rgb& b);
// `amount` (0 to 1) of the way from `from` to `to`.
Rgb Mix(const Rgb& from, const Rgb& to, double amount);
// `colour`, moved towards `toward` until it stands out from `background` by `ratio`.
Rgb Legible(const Rgb& colour, const Rgb& background, const Rgb& toward, double ratio);

}  // namespace view_palette

// The colours of the desktop's theme that the dashboard's own come from.
struct ThemeColours {
    Rgb window;
    Rgb base;  // the background of lists and fields
    Rgb text;
    Rgb link;
    Rgb highlight;
};

// Every colour the dashboard draws with, but the slices' and the cells' own.
struct DashboardColours {
    Rgb background;
    Rgb headerFill;
    Rgb bodyFill;
    Rgb outline;  // panel outlines and body frames
    Rgb title;
    Rgb text;  // labels in the bodies
    Rgb link;
    Rgb linkPressed;
    Rgb figures;  // the value summary
    Rgb rising;   // pie labels of symbols moving up and down
    Rgb falling;
    Rgb plot;  // the timeline's line

    friend bool operator==(const DashboardColours&, const DashboardColours&) = default;
};

// The dashboard's colours as described, on white: for a light theme and for paper.
DashboardColours DescribedColours();
// For a light theme (its text darker than its base) the described colours; for a dark one,
// colours taken from the theme, each legible on what it is drawn on.
DashboardColours DashboardColoursFor(const ThemeColours& theme);
