/*
 * Checks the dashboard's geometry and colour helpers. FitDashboard scales the 570 by 440 view to a
 * widget size and never shrinks it. ViewScale maps between view and widget coordinates. FitColumns
 * shares a list's width among its columns without changing the total. The palette functions derive
 * dashboard colours that keep given contrast ratios against a theme. Most checks are parameterised
 * tables whose case names come from CaseName.
 */
#include "core/figures/ViewGeometry.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace {

struct FitCase {
    std::string name;
    int width;
    int height;
    ViewScale expected;
};

class FitDashboardTest : public ::testing::TestWithParam<FitCase> {};

// The factor is the smaller of the two ratios, floored at 1, and the spare room on the other axis
// is split evenly on both sides.
TEST_P(FitDashboardTest, KeepsTheProportionsAndNeverShrinks) {
    const FitCase& c = GetParam();
    const ViewScale scale = FitDashboard(c.width, c.height);
    EXPECT_DOUBLE_EQ(scale.factor, c.expected.factor);
    EXPECT_DOUBLE_EQ(scale.left, c.expected.left);
    EXPECT_DOUBLE_EQ(scale.top, c.expected.top);
}

// For "wide", min(1600 / 570 ≈ 2.81, 880 / 440 = 2) = 2, so the view is 1140 wide and left = (1600
// - 1140) / 2 = 230. For "tall", 855 / 570 = 1.5 is the smaller ratio, so the view is 660 high and
// top = (1000 - 660) / 2 = 170.
INSTANTIATE_TEST_SUITE_P(Sizes, FitDashboardTest,
                         ::testing::Values(FitCase{"own_size", 570, 440, {1.0, 0.0, 0.0}},
                                           FitCase{
                                               "smaller_stays_whole", 300, 200, {1.0, 0.0, 0.0}},
                                           FitCase{"twice", 1140, 880, {2.0, 0.0, 0.0}},
                                           // Limited by the height: centred across.
                                           FitCase{"wide", 1600, 880, {2.0, 230.0, 0.0}},
                                           // Limited by the width: centred down.
                                           FitCase{"tall", 855, 1000, {1.5, 0.0, 170.0}}),
                         CaseName{});

TEST(ViewScaleTest, WidgetPointsAndRectanglesMapBothWays) {
    const ViewScale scale{.factor = 1.5, .left = 20, .top = 10};
    EXPECT_EQ(scale.ToWidget(view_layout::kAlertLink), (ViewRect{328, 498, 388, 528}));
    // Every pixel of the link's widget rectangle is a point of the link.
    const ViewRect link = scale.ToWidget(view_layout::kAlertLink);
    // The first widget pixel and the last one, right - 1 and bottom - 1, map back inside the link,
    // but right and bottom fall outside. So a widget rectangle covers exactly the pixels that hit
    // the link.
    EXPECT_TRUE(view_layout::kAlertLink.Contains(scale.ToView(link.left, link.top)));
    EXPECT_TRUE(view_layout::kAlertLink.Contains(scale.ToView(link.right - 1, link.bottom - 1)));
    EXPECT_FALSE(view_layout::kAlertLink.Contains(scale.ToView(link.right, link.bottom)));
    // Both results round down: -20 / 1.5 = -13.3 gives -14, and -10 / 1.5 = -6.7 gives -7.
    EXPECT_EQ(scale.ToView(0, 0), (ViewPoint{-14, -7}));
}

TEST(ColumnWidthsTest, DescribedWidthsOfTheListWidth) {
    // Both lists add up to 220 for a list 238 wide.
    EXPECT_EQ(view_layout::HoldingColumnWidths(238), (std::vector<int>{59, 59, 49, 53}));
    EXPECT_EQ(view_layout::AlertColumnWidths(238), (std::vector<int>{78, 78, 64}));
}

struct ColumnCase {
    std::string name;
    std::vector<int> widths;
    std::vector<int> needed;
    std::vector<int> expected;
};

class FitColumnsTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(FitColumnsTest, ShortColumnsTakeFromSpareOnes) {
    const ColumnCase& c = GetParam();
    const std::vector<int> fitted = view_layout::FitColumns(c.widths, c.needed);
    EXPECT_EQ(fitted, c.expected);
    // Fitting only moves width between columns: the total before and after must match.
    EXPECT_EQ(std::accumulate(fitted.begin(), fitted.end(), 0),
              std::accumulate(c.widths.begin(), c.widths.end(), 0));
}

// In "figures_first", the value column is 7 short and is served first. The last two columns give
// up their spare 9 each, and the remaining 11 go to the name column: 59 + 11 = 70. In
// "from_several", the value column is 16 short but only 4 + 4 + 5 = 13 is spare, so it reaches 72.
INSTANTIATE_TEST_SUITE_P(
    Tables, FitColumnsTest,
    ::testing::Values(
        ColumnCase{"all_fit", {59, 59, 49, 53}, {40, 50, 40, 44}, {59, 59, 49, 53}},
        // 1060497.00 needs 66 in the value column; the symbol column has the most to spare.
        ColumnCase{"wide_figure", {59, 59, 49, 53}, {40, 66, 45, 50}, {52, 66, 49, 53}},
        // A long name does not take the room a figure needs.
        ColumnCase{"figures_first", {59, 59, 49, 53}, {130, 66, 40, 44}, {70, 66, 40, 44}},
        ColumnCase{"from_several", {59, 59, 49, 53}, {55, 75, 45, 48}, {55, 72, 45, 48}},
        // Not enough room anywhere: the widths stay as they are and the cell is elided.
        ColumnCase{"too_narrow", {50, 50}, {60, 70}, {50, 50}},
        ColumnCase{"partly", {50, 50, 50}, {40, 90, 50}, {40, 60, 50}}),
    CaseName{});

Rgb Black() {
    return {0, 0, 0};
}

TEST(DashboardColoursTest, ALightThemeKeepsTheDescribedColours) {
    const ThemeColours light{.window = {239, 239, 239},
                             .base = {255, 255, 255},
                             .text = Black(),
                             .link = {0, 0, 255},
                             .highlight = {48, 140, 198}};
    // Under a light theme the palette is exactly the described one, with black titles.
    DashboardColours expected = DescribedColours();
    EXPECT_EQ(DashboardColoursFor(light), expected);
    EXPECT_EQ(expected.headerFill, view_palette::kHeaderFill);
    EXPECT_EQ(expected.bodyFill, view_palette::kBodyFill);
    EXPECT_EQ(expected.outline, view_palette::kOutline);
    EXPECT_EQ(expected.link, view_palette::kLink);
    EXPECT_EQ(expected.title, Black());
}

TEST(DashboardColoursTest, ADarkThemeIsLegible) {
    // A link colour meant for white, as many dark themes leave it.
    const ThemeColours dark{.window = {32, 32, 32},
                            .base = {20, 20, 20},
                            .text = {232, 232, 232},
                            .link = {0, 0, 255},
                            .highlight = {48, 140, 198}};
    const DashboardColours colours = DashboardColoursFor(dark);
    using view_palette::ContrastRatio;
    // The background follows the theme's window colour and is not adjusted.
    EXPECT_EQ(colours.background, dark.window);
    // Text and the link must reach 4.5 against their fills. The outline and the plotted graphics
    // need only 3.0.
    EXPECT_GE(ContrastRatio(colours.title, colours.headerFill), 4.5);
    EXPECT_GE(ContrastRatio(colours.text, colours.bodyFill), 4.5);
    EXPECT_GE(ContrastRatio(colours.link, colours.headerFill), 4.5);
    EXPECT_GE(ContrastRatio(colours.figures, colours.background), 4.5);
    EXPECT_GE(ContrastRatio(colours.outline, colours.background), 3.0);
    for (const Rgb& graphic : {colours.rising, colours.falling, colours.plot}) {
        EXPECT_GE(ContrastRatio(graphic, colours.bodyFill), 3.0);
    }
    // The bodies stand apart from the headers, and the pressed link from the link.
    EXPECT_NE(colours.bodyFill, colours.headerFill);
    EXPECT_NE(colours.linkPressed, colours.link);
}

TEST(DashboardColoursTest, ContrastAndMix) {
    // These are the ends of the ratio's range: 21 for black on white, and 1 for any colour on
    // itself.
    EXPECT_NEAR(view_palette::ContrastRatio(Black(), {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(view_palette::ContrastRatio({80, 80, 80}, {80, 80, 80}), 1.0, 1e-9);
    // At 0.5 the mix is halfway for each channel: (0 + 200) / 2 = 100, (0 + 100) / 2 = 50 and (0 +
    // 50) / 2 = 25.
    EXPECT_EQ(view_palette::Mix(Black(), {200, 100, 50}, 0.5), (Rgb{100, 50, 25}));
    // Already legible: unchanged.
    EXPECT_EQ(view_palette::Legible(Black(), {255, 255, 255}, {255, 0, 0}, 4.5), Black());
}

}  // namespace
