#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/figures/DashboardFigures.h"
#include "support/CaseName.h"

namespace {

TEST(DashboardItemsTest, TheValueSummaryReadsAsItShows) {
    const std::vector<DashboardItem> items = ValueSummaryItems(
        {.totalValue = 1060497.0f, .realizedGain = 0, .potentialGain = -1234.56f});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "Value: 1,060,497.00");
    EXPECT_EQ(items[1].name, "Realized Gain: 0.00");
    EXPECT_EQ(items[2].name, "Potential Gain: -1,234.56");
    // One line each, one under the other, across labels and figures.
    EXPECT_EQ(items[0].box, (ViewRect{10, 10, 230, 31}));
    EXPECT_EQ(items[2].box.top, items[1].box.bottom);
}

struct RowCase {
    std::string name;
    HoldingRow row;
    std::string expected;
};

class HoldingRowNameTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(HoldingRowNameTest, ReadsTheWholeRow) {
    EXPECT_EQ(HoldingRowName(GetParam().row), GetParam().expected);
}

HoldingRow Row(std::string symbol, bool bold, Rgb change) {
    return {.symbolText = std::move(symbol),
            .bold = bold,
            .background = view_palette::SliceColour(0),
            .value = "1060497.00",
            .price = "105.00",
            .change = "1.25",
            .changeBackground = change};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HoldingRowNameTest,
    ::testing::Values(RowCase{"rising", Row(" AAPL", false, view_palette::kRising),
                              "AAPL, value 1060497.00, price 105.00, change 1.25 up"},
                      RowCase{"alert_above", Row(" GE+", true, view_palette::kUnchanged),
                              "GE, alert above, value 1060497.00, price 105.00, change 1.25"},
                      // A share-class ticker keeps its own hyphen; only the alert mark goes.
                      RowCase{
                          "alert_below_on_a_class", Row(" BRK-B-", true, view_palette::kFalling),
                          "BRK-B, alert below, value 1060497.00, price 105.00, change 1.25 down"},
                      RowCase{"no_alert_on_a_hyphen", Row(" XYZ-", false, view_palette::kUnchanged),
                              "XYZ-, value 1060497.00, price 105.00, change 1.25"}),
    CaseName{});

TEST(DashboardItemsTest, AlertRowsReadTargetAndCurrent) {
    EXPECT_EQ(
        AlertRowName({.symbol = " T", .target = "19.00", .current = "17.00", .background = {}}),
        "T, target 19.00, current 17.00");
}

}  // namespace
