/*
 * Holds the dashboard's colour rules, column widths and scaling. Slice and direction colours come
 * from fixed tables. The contrast helpers use relative luminance; Legible uses them to pick
 * theme-derived colours that stand out, and DashboardColoursFor uses Legible for dark themes.
 * FitColumns redistributes width between list columns. ViewScale maps view units to widget pixels
 * and back, with FitDashboard choosing the scale.
 */
#include "core/figures/ViewGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace view_palette {

namespace {

constexpr std::array<Rgb, 30> kSliceColours{{
    {80, 255, 80},   {120, 120, 255}, {255, 255, 40},  {255, 40, 255},  {40, 255, 255},
    {198, 198, 50},  {198, 50, 198},  {50, 198, 198},  {118, 198, 255}, {198, 118, 255},
    {255, 198, 118}, {255, 108, 168}, {20, 170, 200},  {200, 170, 20},  {170, 20, 200},
    {20, 200, 170},  {80, 220, 110},  {220, 110, 80},  {110, 80, 220},  {235, 68, 255},
    {40, 40, 255},   {80, 168, 80},   {255, 168, 168}, {255, 108, 168}, {10, 168, 255},
    {168, 108, 255}, {168, 170, 108}, {10, 170, 168},  {108, 20, 200},  {237, 142, 180},
}};

}  // namespace

Rgb SliceColour(int index) {
    const int size = static_cast<int>(kSliceColours.size());
    // The double modulo keeps negative indexes in range: -1 gives 29 and 31 gives 1.
    const int wrapped = ((index % size) + size) % size;
    return kSliceColours[static_cast<std::size_t>(wrapped)];
}

Rgb DirectionTextColour(int direction) {
    if (direction == 1) {
        return {10, 170, 10};
    }
    if (direction == -1) {
        return {200, 10, 10};
    }
    return {0, 0, 0};
}

}  // namespace view_palette

namespace view_palette {

namespace {

double Channel(int value) {
    const double c = value / 255.0;
    // Converts a gamma-encoded channel to linear light before weighting.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& colour) {
    return 0.2126 * Channel(colour.red) + 0.7152 * Channel(colour.green) +
           0.0722 * Channel(colour.blue);
}

}  // namespace

double ContrastRatio(const Rgb& a, const Rgb& b) {
    // minmax of two temporaries would hand back references to them; the list form copies.
    const auto [dark, light] = std::minmax({Luminance(a), Luminance(b)});
    // The 0.05 offsets keep the ratio finite. Black on white gives 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (light + 0.05) / (dark + 0.05);
}

Rgb Mix(const Rgb& from, const Rgb& to, double amount) {
    const auto channel = [amount](int a, int b) {
        // amount is clamped and each channel rounded; 0 towards 255 at 0.12 gives 30.6, rounded to
        // 31.
        return static_cast<int>(std::lround(a + (b - a) * std::clamp(amount, 0.0, 1.0)));
    };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

Rgb Legible(const Rgb& colour, const Rgb& background, const Rgb& toward, double ratio) {
    constexpr int kSteps = 10;
    // Tries amounts 0, 0.1 … 0.9 in turn and keeps the first that reaches the ratio. If none does,
    // the result is `toward` itself, and its contrast is not checked.
    for (int step = 0; step < kSteps; ++step) {
        const Rgb mixed = Mix(colour, toward, static_cast<double>(step) / kSteps);
        if (ContrastRatio(mixed, background) >= ratio) {
            return mixed;
        }
    }
    return toward;
}

}  // namespace view_palette

namespace view_layout {

std::vector<int> HoldingColumnWidths(int width) {
    // For the 240-unit holdings list this gives 60, 60, 50, 54, a total of 224.
    return {width * 25 / 100, width * 25 / 100, width * 25 / 100 - 10, width * 25 / 100 - 6};
}

std::vector<int> AlertColumnWidths(int width) {
    return {width * 33 / 100, width * 33 / 100, width * 34 / 100 - 16};
}

std::vector<int> FitColumns(std::vector<int> widths, const std::vector<int>& needed) {
    const std::size_t count = std::min(widths.size(), needed.size());
    const auto spare = [&](std::size_t column) { return widths[column] - needed[column]; };
    // Counts down from the last column to 0 without the unsigned index wrapping.
    for (std::size_t served = count; served-- > 0;) {
        const std::size_t column = served;
        while (spare(column) < 0) {
            std::size_t donor = column;
            for (std::size_t other = 0; other < count; ++other) {
                // The donor is the other column with the most spare width; on a tie the earlier
                // one is kept. A donor only gives spare width, so it never becomes short itself.
                // With widths 60, 60, 50, 54 and needs 40, 70, 50, 50, column 1 takes 10 from
                // column 0.
                if (other != column && spare(other) > 0 &&
                    (donor == column || spare(other) > spare(donor))) {
                    donor = other;
                }
            }
            // No other column has any spare, so this column stays short. Breaking here keeps the
            // while loop from running forever.
            if (donor == column) {
                break;
            }
            const int moved = std::min(-spare(column), spare(donor));
            widths[donor] -= moved;
            widths[column] += moved;
        }
    }
    return widths;
}

}  // namespace view_layout

ViewPoint ViewScale::ToView(double x, double y) const {
    // Flooring sends points in the left or top margin to negative units. With factor 2 and left
    // 15, x 14 gives -1.
    return {static_cast<int>(std::floor((x - left) / factor)),
            static_cast<int>(std::floor((y - top) / factor))};
}

ViewRect ViewScale::ToWidget(const ViewRect& rect) const {
    const auto at = [this](double origin, int value) {
        return static_cast<int>(std::lround(origin + value * factor));
    };
    return {at(left, rect.left), at(top, rect.top), at(left, rect.right), at(top, rect.bottom)};
}

ViewScale FitDashboard(int width, int height) {
    const ViewRect& dashboard = view_layout::kDashboard;
    // Takes the smaller of the two axis ratios so both axes fit. A 1140 by 1000 widget gives
    // factor 2 and offsets 0 and 60. A smaller widget keeps factor 1 and clamps both offsets to 0.
    const double factor = std::max(1.0, std::min(static_cast<double>(width) / dashboard.Width(),
                                                 static_cast<double>(height) / dashboard.Height()));
    return {.factor = factor,
            .left = std::max(0.0, (width - dashboard.Width() * factor) / 2),
            .top = std::max(0.0, (height - dashboard.Height() * factor) / 2)};
}

DashboardColours DescribedColours() {
    using namespace view_palette;
    return {.background = kHeaderFill,
            .headerFill = kHeaderFill,
            .bodyFill = kBodyFill,
            .outline = kOutline,
            .title = {0, 0, 0},
            .text = {0, 0, 0},
            .link = kLink,
            .linkPressed = kLinkPressed,
            .figures = kLink,
            .rising = DirectionTextColour(1),
            .falling = DirectionTextColour(-1),
            .plot = kTimelinePen};
}

DashboardColours DashboardColoursFor(const ThemeColours& theme) {
    using namespace view_palette;
    DashboardColours colours = DescribedColours();
    colours.background = theme.base;
    // Theme text that contrasts more with black than the base does is lighter than the base, so
    // the theme is dark. Equal contrast counts as light, and only the background changes.
    const bool dark = ContrastRatio(theme.text, {0, 0, 0}) > ContrastRatio(theme.base, {0, 0, 0});
    if (!dark) {
        return colours;
    }
    // Text meant for white stands out against the bodies and headers by these ratios.
    constexpr double kTextRatio = 4.5;
    constexpr double kGraphicRatio = 3.0;
    colours.background = theme.window;
    colours.headerFill = theme.base;
    colours.bodyFill = Mix(theme.base, theme.text, 0.12);
    colours.outline = Legible(theme.highlight, theme.window, theme.text, kGraphicRatio);
    colours.title = theme.text;
    colours.text = theme.text;
    colours.link = Legible(theme.link, theme.base, theme.text, kTextRatio);
    colours.linkPressed = Mix(theme.base, theme.text, 0.4);
    colours.figures = Legible(theme.link, theme.window, theme.text, kTextRatio);
    // These are checked against the new bodyFill, so bodyFill must be set before them.
    colours.rising = Legible(colours.rising, colours.bodyFill, theme.text, kGraphicRatio);
    colours.falling = Legible(colours.falling, colours.bodyFill, theme.text, kGraphicRatio);
    colours.plot = Legible(colours.plot, colours.bodyFill, theme.text, kGraphicRatio);
    return colours;
}
