/*
 * Checks how LayoutTimeline turns the document's recorded price samples into a graph inside the
 * timeline body. Values are labelled in a column from x 260 to 288, the line runs from x 290 to
 * the body's right edge, and times sit in a row from y 419 to 429. The fixture makes samples
 * through the document itself: it sets the lot's price and the test clock, then calls
 * RecordTimelineSample. Fewer than two samples give no graph, equal samples a flat line, and
 * others are scaled between their minimum and maximum.
 */
#include "core/figures/TimelineLayout.h"

#include <gtest/gtest.h>

#include "core/model/Kx7Doc.h"
#include "support/DocBuilder.h"
#include "support/TestClock.h"

namespace {

constexpr ViewRect kBody = view_layout::kTimelineBody;  // (260, 360, 560, 430)

class TimelineTest : public ::testing::Test {
protected:
    // Records one sample per value, a minute apart from 9:30.
    void Sample(const std::vector<float>& values) {
        int minute = 30;
        for (const float value : values) {
            // The price and the clock are both set before RecordTimelineSample, so each sample
            // takes this value at this minute.
            lot.marketPrice = value;
            clock.Set(LocalTimeOf(2024, 6, 3, 9, minute++));
            doc.RecordTimelineSample();
        }
    }

    // Members initialise in declaration order: doc needs settings, and lot needs doc, so this
    // order must stay.
    ScopedClock clock{At(2024, 6, 3)};
    Settings settings;
    CKx7Doc doc{settings};
    CPurchase& lot = AddLot(doc, "XYZ", 1, 1);
};

TEST_F(TimelineTest, NoSamplesOrOneSampleDrawNoGraph) {
    EXPECT_FALSE(LayoutTimeline(doc, kBody).graph);
    Sample({100});
    const TimelineLayout layout = LayoutTimeline(doc, kBody);
    EXPECT_FALSE(layout.graph);
    EXPECT_EQ(layout.sampleCount, 1);
}

TEST_F(TimelineTest, TwoEqualSamplesDrawTheFlatLineWithOneLabel) {
    Sample({250, 250});
    const TimelineLayout layout = LayoutTimeline(doc, kBody);
    ASSERT_TRUE(layout.graph);
    EXPECT_TRUE(layout.flat);
    EXPECT_FALSE(layout.minLabel);
    EXPECT_FALSE(layout.maxLabel);
    EXPECT_EQ(layout.firstLabel, (TimelineLabel{"250", {260, 370, 288, 400}}));
    // A flat line lies at y 385, midway between the plot's top at 360 and its bottom at 410.
    EXPECT_EQ(layout.lineFrom, (ViewPoint{290, 385}));
    EXPECT_EQ(layout.lineTo, (ViewPoint{560, 385}));
    EXPECT_TRUE(layout.series.empty());
    EXPECT_EQ(layout.firstTime.text, "9:30");
    EXPECT_EQ(layout.lastTime.text, "9:31");
}

TEST_F(TimelineTest, SeveralSamplesScaleBetweenMinAndMax) {
    Sample({150, 100, 200, 175});
    const TimelineLayout layout = LayoutTimeline(doc, kBody);
    ASSERT_TRUE(layout.graph);
    EXPECT_FALSE(layout.flat);
    EXPECT_EQ(layout.minLabel, (TimelineLabel{"100", {260, 400, 288, 410}}));
    EXPECT_EQ(layout.maxLabel, (TimelineLabel{"200", {260, 359, 288, 369}}));
    // The first sample, 150, is halfway up the 50 pixels.
    EXPECT_EQ(layout.firstLabel, (TimelineLabel{"150", {260, 380, 288, 390}}));
    EXPECT_EQ(layout.lineFrom, (ViewPoint{290, 385}));
    // The x step is (560 - 290) / 3 = 90. For y, 175 is three quarters of the way from 100 to 200,
    // so 410 - 37.5 = 372.5, which comes out as 373.
    EXPECT_EQ(layout.series,
              (std::vector<ViewPoint>{{290, 385}, {380, 410}, {470, 360}, {560, 373}}));
    EXPECT_EQ(layout.firstTime.box, (ViewRect{291, 419, 559, 429}));
    EXPECT_EQ(layout.lastTime, (TimelineLabel{"9:33", {261, 419, 559, 429}}));
}

TEST_F(TimelineTest, TheLastValueIsNamedWhileAGraphIsDrawn) {
    EXPECT_EQ(TimelineLastValueName(LayoutTimeline(doc, kBody)), "");
    // 1060497.25 is exact in float, whose spacing near 2^20 is 0.125, so the name can show the
    // .25.
    Sample({1500, 1060497.25f});
    EXPECT_EQ(TimelineLastValueName(LayoutTimeline(doc, kBody)),
              "Timeline, last value 1,060,497.25 at 9:31");
}

TEST_F(TimelineTest, AfternoonTimesUseTheTwentyFourHourClock) {
    lot.marketPrice = 1;
    clock.Set(LocalTimeOf(2024, 6, 3, 13, 5));
    doc.RecordTimelineSample();
    clock.Set(LocalTimeOf(2024, 6, 3, 15, 45));
    doc.RecordTimelineSample();
    const TimelineLayout layout = LayoutTimeline(doc, kBody);
    // Hours get no leading zero, as in "9:30", but minutes do, as in "13:05".
    EXPECT_EQ(layout.firstTime.text, "13:05");
    EXPECT_EQ(layout.lastTime.text, "15:45");
}

}  // namespace
