#include "core/figures/PerformanceChart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AxisCase {
    double low;
    double high;
    int ticks;
    ChartAxis axis;
};

class NiceAxisTest : public testing::TestWithParam<AxisCase> {};

TEST_P(NiceAxisTest, RoundStepsHoldEveryValue) {
    const AxisCase& given = GetParam();
    EXPECT_EQ(NiceAxis(given.low, given.high, given.ticks), given.axis);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NiceAxisTest,
    testing::Values(AxisCase{0, 100, 5, {0, 100, 20}},          // a step of 2 x 10
                    AxisCase{12, 87, 4, {0, 100, 20}},          // 75 / 4 = 18.75 -> 20
                    AxisCase{1030, 1270, 5, {1000, 1300, 50}},  // 48 -> 50
                    AxisCase{87, 12, 4, {0, 100, 20}},          // given the other way round
                    AxisCase{-30, 40, 7, {-30, 40, 10}},        // a loss below 0
                    AxisCase{500, 500, 4, {200, 800, 200}},     // flat: half its value around it
                    AxisCase{0, 0, 4, {-0.5, 0.5, 0.5}},        // flat at 0
                    AxisCase{0, 0.003, 3, {0, 0.003, 0.001}},   // small figures
                    AxisCase{0, 100, 0, {0, 100, 100}}));       // at least one step

TEST(RangeOfTest, FiniteValuesOfEveryLine) {
    const std::vector<double> value{5, NAN, 9};
    const std::vector<double> invested{7, 3, INFINITY};
    const ValueRange range = RangeOf({&value, &invested});
    EXPECT_EQ(range.low, 3);
    EXPECT_EQ(range.high, 9);
    const std::vector<double> empty;
    EXPECT_EQ(RangeOf({&empty}).high, 0);
}

// Days 10 to 16: the benchmark closed 50 on day 8 (before the span), 55 on day 12 and 40
// on day 15; it starts at the portfolio's 1000 on day 10, carried over the gaps.
TEST(BenchmarkLineTest, ScaledToThePortfolioAndCarriedOverGaps) {
    PriceHistory history;
    history.Record("IDX", 8, 50.0f);
    history.Record("IDX", 12, 55.0f);
    history.Record("IDX", 15, 40.0f);
    const std::vector<double> line = BenchmarkLine(history, "IDX", 10, 16, 1000.0);
    EXPECT_EQ(line, (std::vector<double>{1000, 1000, 1100, 1100, 1100, 800, 800}));
}

TEST(BenchmarkLineTest, StartsAtItsFirstCloseInsideTheSpan) {
    PriceHistory history;
    history.Record("IDX", 12, 20.0f);
    history.Record("IDX", 13, 30.0f);
    const std::vector<double> line = BenchmarkLine(history, "IDX", 10, 13, 500.0);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_TRUE(std::isnan(line[0]));
    EXPECT_TRUE(std::isnan(line[1]));
    EXPECT_EQ(line[2], 500.0);
    EXPECT_EQ(line[3], 750.0);
}

TEST(BenchmarkLineTest, NothingWithoutACloseOrASpan) {
    PriceHistory history;
    history.Record("IDX", 20, 20.0f);
    EXPECT_TRUE(BenchmarkLine(history, "NONE", 10, 30, 1.0).empty());
    EXPECT_TRUE(BenchmarkLine(history, "IDX", 10, 15, 1.0).empty());  // closes only after
    EXPECT_TRUE(BenchmarkLine(history, "IDX", 30, 10, 1.0).empty());
}

}  // namespace
