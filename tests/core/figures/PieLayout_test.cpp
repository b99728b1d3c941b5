/*
 * Checks the pie chart of a portfolio. LayoutPie turns a snapshot's values into slices with start
 * angles, wedge end points on the bounding square, colour indices and label boxes, and pools
 * entries beyond its limit argument into an "Other" slice. PlacePieLabels then moves or shortens
 * those labels to keep them inside the body rectangle, using a caller-supplied text measure.
 * Angles run counter-clockwise from twelve o'clock, so 90 is left and 270 right, as the
 * PieEdgePoint cases pin down. Further cases cover slice names with their percentage and the
 * 12-hour "Last Update" text.
 */
#include "core/figures/PieLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/figures/PortfolioSnapshot.h"
#include "support/CaseName.h"
#include "support/TestClock.h"

namespace {

constexpr ViewRect kBody = view_layout::kPieBody;

// Entries are named S0, S1, ... in the given order, and the total is their sum, so each share is a
// value over that sum.
PortfolioSnapshot SnapshotOf(const std::vector<float>& values) {
    PortfolioSnapshot snapshot;
    for (std::size_t i = 0; i < values.size(); ++i) {
        snapshot.entries.push_back({"S" + std::to_string(i), values[i]});
        snapshot.total += values[i];
    }
    return snapshot;
}

TEST(PieLayoutTest, FixedGeometry) {
    const PieLayout layout = LayoutPie(SnapshotOf({1}), 20, kBody);
    // The bounds are a 260-unit square centred on (410, 180), which gives the radius of 130 used
    // in the PieEdgePoint cases.
    EXPECT_EQ(layout.centre, (ViewPoint{410, 180}));
    EXPECT_EQ(layout.bounds, (ViewRect{280, 50, 540, 310}));
}

TEST(PieLayoutTest, EmptyOrWorthlessPortfolioIsAFullCircle) {
    // An empty list and a total of zero both leave no shares to divide, so the layout asks for a
    // plain circle.
    for (const auto& values : {std::vector<float>{}, std::vector<float>{0, 0}}) {
        const PieLayout layout = LayoutPie(SnapshotOf(values), 20, kBody);
        EXPECT_TRUE(layout.fullCircle);
        EXPECT_TRUE(layout.slices.empty());
        EXPECT_FALSE(layout.other);
    }
}

// Five slices of eight symbols by value, largest first: 40, 20, 10, 10, 5, then 15 in
// "Other" (values of 100 in all).
TEST(PieLayoutTest, FiveOfEightSymbolsLeaveTheRestToOther) {
    // With limit 5 the slices are the first five entries. Each start is the previous start plus
    // share times 360: 40% sweeps 144, 20% reaches 216, each 10% adds 36 to give 252 and 288, and
    // the fifth entry's 5% sweeps 18, so Other (6+5+4 = 15%) starts at 306.
    const PieLayout layout = LayoutPie(SnapshotOf({40, 20, 10, 10, 5, 6, 5, 4}), 5, kBody);
    ASSERT_EQ(layout.slices.size(), 5u);
    const double starts[] = {0, 144, 216, 252, 288};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(layout.slices[i].startAngle, starts[i], 1e-3) << i;
        // Colours follow slice order, one index per slice.
        EXPECT_EQ(layout.slices[i].colourIndex, static_cast<int>(i));
        ASSERT_TRUE(layout.slices[i].wedge);
    }
    // The first wedge starts one pixel left of twelve o'clock; each starts where the last
    // one ended.
    EXPECT_EQ(layout.slices[0].wedge->from, (ViewPoint{409, 50}));
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(layout.slices[i].wedge->from, layout.slices[i - 1].wedge->to);
    }
    // 144 degrees counter-clockwise ends on the bottom edge, left of the centre.
    EXPECT_EQ(layout.slices[0].wedge->to.y, 310);
    EXPECT_LT(layout.slices[0].wedge->to.x, 410);
    ASSERT_TRUE(layout.other);
    EXPECT_EQ(layout.other->label, "Other");
    EXPECT_NEAR(layout.other->startAngle, 306, 1e-3);
    EXPECT_EQ(layout.other->wedge->from, layout.slices[4].wedge->to);
    // Other's wedge ends on the very point where the first wedge began, so no gap is left.
    EXPECT_EQ(layout.other->wedge->to, (ViewPoint{409, 50}));
}

TEST(PieLayoutTest, ThreeSymbolsCloseTheCircleWithoutOther) {
    // Shares of 50, 30 and 20% start at 0, 180 and 288 degrees. Limit 30 keeps all three, so the
    // last wedge must reach the top by itself.
    const PieLayout layout = LayoutPie(SnapshotOf({50, 30, 20}), 30, kBody);
    ASSERT_EQ(layout.slices.size(), 3u);
    EXPECT_FALSE(layout.other);
    // The sum of the sweeps ends at twelve o'clock, give or take the rounding of the sum.
    EXPECT_NEAR(layout.slices[2].wedge->to.x, 410, 1);
    EXPECT_EQ(layout.slices[2].wedge->to.y, 50);
    EXPECT_NE(layout.slices[2].wedge->to, layout.slices[2].wedge->from);
}

TEST(PieLayoutTest, SliverGetsALabelButNoWedge) {
    // 0.4 of 100 is a sweep of 1.44 degrees, which gets no wedge while its label is still laid
    // out.
    const PieLayout layout = LayoutPie(SnapshotOf({60, 0.4f, 39.6f}), 30, kBody);
    ASSERT_EQ(layout.slices.size(), 3u);
    EXPECT_FALSE(layout.slices[1].wedge);
    EXPECT_EQ(layout.slices[1].label, "S1");
    EXPECT_EQ(layout.slices[1].labelBox.Width(), 28);
    // The next wedge starts where the last drawn one ended and so covers the sliver.
    EXPECT_EQ(layout.slices[2].wedge->from, layout.slices[0].wedge->to);
}

TEST(PieLayoutTest, LabelSitsOutsideThePieAtTheMiddleOfItsSlice) {
    // One half-circle slice: its label is at 90 degrees, left of the pie.
    const PieLayout layout = LayoutPie(SnapshotOf({50, 50}), 30, kBody);
    // The first half sweeps from 0 to 180, so its middle is 90, straight left. The 28-by-10 box
    // centred on (270, 179) sits 140 left of the centre, 10 beyond the radius.
    EXPECT_EQ(layout.slices[0].labelBox, (ViewRect{256, 174, 284, 184}));
}

// Every letter 6 units wide, lines 12 high: about the small font's measure.
int SixPerLetter(std::string_view text) {
    int letters = 0;
    for (const char c : text) {
        // Counts UTF-8 code points: continuation bytes, whose top two bits are 10, add nothing, so
        // an accented letter or the ellipsis counts as one letter of 6.
        letters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return 6 * letters;
}

// Used by the parametrised cases; the single-label test passes 10 instead, the height of the
// layout's label boxes.
constexpr int kLineHeight = 12;

struct LabelCase {
    std::string name;
    std::vector<float> values;
    std::vector<std::string> symbols;  // the first ones named, the rest "S<i>"
    // Passed to LayoutPie as its slice limit.
    int recordCount;
};

PortfolioSnapshot NamedSnapshot(const LabelCase& c) {
    PortfolioSnapshot snapshot = SnapshotOf(c.values);
    // Names beyond the number of values are ignored.
    for (std::size_t i = 0; i < c.symbols.size() && i < snapshot.entries.size(); ++i) {
        snapshot.entries[i].symbol = c.symbols[i];
    }
    return snapshot;
}

class PieLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PieLabelTest, NoLabelLeavesThePanel) {
    const LabelCase& c = GetParam();
    const PieLayout layout = LayoutPie(NamedSnapshot(c), c.recordCount, kBody);
    const std::vector<PlacedPieLabel> labels =
        PlacePieLabels(layout, kBody, SixPerLetter, kLineHeight);
    // One placed label per slice in slice order, then Other's label last, which the index test on
    // the label below relies on.
    ASSERT_EQ(labels.size(), layout.slices.size() + (layout.other ? 1 : 0));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ViewRect& box = labels[i].box;
        SCOPED_TRACE(labels[i].fullText);
        // Inside the body's frame.
        EXPECT_GT(box.left, kBody.left);
        EXPECT_GT(box.top, kBody.top);
        EXPECT_LT(box.right, kBody.right);
        EXPECT_LT(box.bottom, kBody.bottom);
        // The text drawn fits its box, and the box is as tall as a line.
        EXPECT_LE(SixPerLetter(labels[i].text), box.Width());
        EXPECT_GE(box.Height(), kLineHeight);
        const std::string& label =
            i < layout.slices.size() ? layout.slices[i].label : layout.other->label;
        EXPECT_EQ(labels[i].fullText, label);
        // shortened must be set exactly when the drawn text differs from the full label.
        EXPECT_EQ(labels[i].shortened, labels[i].text != label);
    }
}

// many_with_other pools 35 of 40 equal values into Other, and long_names forces shortening, one
// name with multi-byte letters. The two tiny cases put five slivers after a large slice and two
// slivers ahead of one.
INSTANTIATE_TEST_SUITE_P(
    Portfolios, PieLabelTest,
    ::testing::Values(LabelCase{"one_slice", {100}, {"AAPL"}, 20},
                      LabelCase{"two_halves_at_the_sides", {50, 50}, {"LEFTSIDE", "RIGHTSIDE"}, 20},
                      LabelCase{"many_slices", std::vector<float>(30, 1.0f), {}, 30},
                      LabelCase{"many_with_other", std::vector<float>(40, 1.0f), {}, 5},
                      LabelCase{"long_names",
                                {40, 30, 20, 10},
                                {"AVERYLONGSYMBOLNAMEINDEED-O", "ANOTHERQUITELONGNAME", "BRK-B-O",
                                 "\u00c9NORM\u00c9MENTLONGUEUR\u00c9"},
                                20},
                      LabelCase{"tiny_slices", {99, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, {"BIG"}, 20},
                      LabelCase{"tiny_last_slices", {0.3f, 0.3f, 99.4f}, {}, 20}),
    CaseName{});

TEST(PieLabelTest, AShortLabelStaysAtItsPointAndALongOneIsShortened) {
    const PieLayout layout = LayoutPie(SnapshotOf({50, 50}), 30, kBody);
    // At twelve o'clock there is room above the pie: the label keeps its described centre.
    PieLayout top = layout;
    // A box centred on x 410 just above the pie's top at y 50: there is room, and "AB" measures 12
    // in a box 28 wide, so nothing moves.
    top.slices[0].labelBox = {396, 35, 424, 45};
    top.slices[0].label = "AB";
    const PlacedPieLabel shortLabel = PlacePieLabels(top, kBody, SixPerLetter, 10)[0];
    EXPECT_EQ(shortLabel.box, (ViewRect{396, 35, 424, 45}));
    EXPECT_FALSE(shortLabel.shortened);

    // The half at nine o'clock: its described box stands out of the panel's left edge.
    EXPECT_LT(layout.slices[0].labelBox.left, kBody.left);
    PieLayout named = layout;
    named.slices[0].label = std::string(40, 'W');
    const PlacedPieLabel longLabel = PlacePieLabels(named, kBody, SixPerLetter, 10)[0];
    EXPECT_TRUE(longLabel.shortened);
    // Pulled in to two units inside the panel's left edge.
    EXPECT_EQ(longLabel.box.left, kBody.left + 2);
    // The ellipsis counts as one letter, so the drawn text measures 16 * 6 = 96 units.
    EXPECT_EQ(longLabel.text, std::string(15, 'W') + "\u2026");
    EXPECT_EQ(longLabel.fullText, std::string(40, 'W'));
}

TEST(PieLabelTest, SliceNamesGiveTheShare) {
    // With limit 2 the two 5s pool into Other, 10 of 100, and shares print with one decimal.
    const PieLayout layout = LayoutPie(SnapshotOf({60, 30, 5, 5}), 2, kBody);
    EXPECT_EQ(PieSliceName(layout.slices[0]), "S0, 60.0%");
    EXPECT_EQ(PieSliceName(layout.slices[1]), "S1, 30.0%");
    EXPECT_EQ(PieSliceName(*layout.other), "Other, 10.0%");
}

struct EdgeCase {
    std::string name;
    double angle;
    std::optional<ViewPoint> expected;
};

class PieEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PieEdgeTest, FindsThePointOnTheBoundingBox) {
    // The expected point is where the ray at that angle meets the bounding square, so 45 degrees
    // lands on the top-left corner, not on the circle.
    EXPECT_EQ(PieEdgePoint(GetParam().angle, {410, 180}, 130, 130, {280, 50, 540, 310}),
              GetParam().expected);
}

// 360 wraps back to the top, while 361.5 gives no point.
INSTANTIATE_TEST_SUITE_P(Octants, PieEdgeTest,
                         ::testing::Values(EdgeCase{"top", 0, ViewPoint{410, 50}},
                                           EdgeCase{"upper_left", 45, ViewPoint{280, 50}},
                                           EdgeCase{"left", 90, ViewPoint{280, 180}},
                                           EdgeCase{"bottom", 180, ViewPoint{410, 310}},
                                           EdgeCase{"right", 270, ViewPoint{540, 180}},
                                           EdgeCase{"full_turn", 360, ViewPoint{410, 50}},
                                           EdgeCase{"past_361", 361.5, std::nullopt}),
                         CaseName{});

struct UpdateCase {
    std::string name;
    int hour;
    int minute;
    const char* expected;
};

class LastUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(LastUpdateTest, UsesATwelveHourClock) {
    const UpdateCase& c = GetParam();
    // The hour is not padded, 0 reads as 12 am and 12 as 12 pm, and minutes keep two digits.
    EXPECT_EQ(LastUpdateText(LocalTimeOf(2024, 6, 3, c.hour, c.minute)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Hours, LastUpdateTest,
                         ::testing::Values(UpdateCase{"midnight", 0, 5, "Last Update: 12:05 am"},
                                           UpdateCase{"morning", 9, 41, "Last Update: 9:41 am"},
                                           UpdateCase{"noon", 12, 30, "Last Update: 12:30 pm"},
                                           UpdateCase{"afternoon", 13, 7, "Last Update: 1:07 pm"},
                                           UpdateCase{"late", 23, 59, "Last Update: 11:59 pm"}),
                         CaseName{});

TEST(LastUpdateTest, NoUpdateNoText) {
    // A time of 0 yields an empty string.
    EXPECT_EQ(LastUpdateText(0), "");
}

}  // namespace
