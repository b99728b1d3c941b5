#include "core/figures/PerformanceSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/figures/PerformancePeriod.h"
#include "core/model/Kx7Doc.h"
#include "core/quotes/PriceHistory.h"
#include "core/settings/Settings.h"
#include "support/CaseName.h"
#include "support/DocBuilder.h"
#include "support/TestClock.h"

namespace {

PriceDay Day(int year, int month, int day) {
    const std::optional<PriceDay> result = PriceDayOf(year, month, day);
    EXPECT_TRUE(result.has_value());
    return result.value_or(0);
}

// A portfolio, its price history and the clock, as the Performance window has them.
class Portfolio {
public:
    explicit Portfolio(bool ungroupOptions = true) : m_settings(Ungrouped(ungroupOptions)) {}

    CKx7Doc& Doc() { return m_doc; }
    PriceHistory& History() { return m_history; }

    void Closes(const std::string& symbol, const std::vector<std::pair<PriceDay, float>>& closes) {
        for (const auto& [day, close] : closes) {
            ASSERT_TRUE(m_history.Record(symbol, day, close));
        }
    }

    void Buy(const std::string& symbol, float shares, float price, std::int64_t date,
             float commission = 0) {
        m_doc.Purchase({.symbol = symbol,
                        .companyName = symbol + " Inc",
                        .shares = shares,
                        .price = price,
                        .date = date,
                        .commission = commission,
                        .purchaseType = "Direct Purchase",
                        .comment = ""});
    }

    void Sell(const std::string& symbol, float shares, float price, std::int64_t date,
              float commission = 0) {
        ASSERT_FALSE(m_doc.Sell({.symbol = symbol,
                                 .shares = shares,
                                 .price = price,
                                 .date = date,
                                 .commission = commission,
                                 .method = SaleMethod::kFifo,
                                 .comment = ""}));
    }

    PerformanceSeries Series(PriceDay from, PriceDay to) const {
        return BuildPerformanceSeries(m_doc, m_history, from, to);
    }

private:
    static Settings Ungrouped(bool ungroupOptions) {
        Settings settings;
        settings.ungroupOptions = ungroupOptions;
        return settings;
    }

    ScopedClock m_clock{At(2024, 6, 15)};
    Settings m_settings;
    CKx7Doc m_doc{m_settings};
    PriceHistory m_history;
};

double ValueOn(const PerformanceSeries& series, const ValueTrack& track, PriceDay day) {
    return track.values.at(static_cast<std::size_t>(day - series.first));
}

const ValueTrack& Holding(const PerformanceSeries& series, const std::string& symbol) {
    for (const ValueTrack& track : series.holdings) {
        if (track.symbol == symbol) {
            return track;
        }
    }
    ADD_FAILURE() << "no holding " << symbol;
    static const ValueTrack none;
    return none;
}

// --- Prices ------------------------------------------------------------------------------

// Closes on Monday 8 and Friday 12 January only: the days between carry Monday's close and
// say how old it is; before the first close the lot is worth what it was bought for.
TEST(PerformanceSeries, CarriesTheLastCloseOverGapsAndSaysHowOld) {
    Portfolio portfolio;
    portfolio.Buy("XYZ", 10, 9.0f, At(2024, 1, 5));
    portfolio.Closes("XYZ", {{Day(2024, 1, 8), 10.0f}, {Day(2024, 1, 12), 12.0f}});

    const PerformanceSeries series = portfolio.Series(Day(2024, 1, 5), Day(2024, 1, 14));

    ASSERT_EQ(series.Days(), 10u);
    const std::vector<double> values{90, 90, 90, 100, 100, 100, 100, 120, 120, 120};
    const std::vector<PriceAge> ages{kNoClose, kNoClose, kNoClose, 0, 1, 2, 3, 0, 1, 2};
    EXPECT_EQ(series.total.values, values);
    EXPECT_EQ(series.total.priceAges, ages);
    EXPECT_EQ(Holding(series, "XYZ").priceAges, ages);
}

TEST(PerformanceSeries, TheOldestCloseOfTheHeldSymbolsMarksTheDay) {
    Portfolio portfolio;
    portfolio.Buy("AAA", 1, 1.0f, At(2024, 1, 2));
    portfolio.Buy("BBB", 1, 1.0f, At(2024, 1, 2));
    portfolio.Sell("BBB", 1, 1.0f, At(2024, 1, 4));
    portfolio.Closes("AAA", {{Day(2024, 1, 2), 1.0f},
                             {Day(2024, 1, 3), 1.0f},
                             {Day(2024, 1, 4), 1.0f},
                             {Day(2024, 1, 5), 1.0f}});
    portfolio.Closes("BBB", {{Day(2024, 1, 1), 1.0f}});

    const PerformanceSeries series = portfolio.Series(Day(2024, 1, 2), Day(2024, 1, 5));

    // BBB's close is a day old, then two; once it is sold it no longer counts.
    EXPECT_EQ(series.total.priceAges, (std::vector<PriceAge>{1, 2, 0, 0}));
}

// --- Records replayed ----------------------------------------------------------------------

TEST(PerformanceSeries, InvestedCapitalIsPaidInLessProceedsWithCommissions) {
    Portfolio portfolio;
    portfolio.Buy("XYZ", 100, 10.0f, At(2024, 3, 4), 10.0f);
    portfolio.Sell("XYZ", 40, 15.0f, At(2024, 3, 6), 5.0f);
    portfolio.Closes("XYZ", {{Day(2024, 3, 4), 11.0f}, {Day(2024, 3, 6), 15.0f}});

    const PerformanceSeries series = portfolio.Series(Day(2024, 3, 4), Day(2024, 3, 7));

    EXPECT_EQ(series.invested, (std::vector<double>{1010, 1010, 415, 415}));
    EXPECT_EQ(series.total.values, (std::vector<double>{1100, 1100, 900, 900}));
    ASSERT_EQ(series.total.flows.size(), 2u);
    EXPECT_EQ(series.total.flows[0].day, Day(2024, 3, 4));
    EXPECT_EQ(series.total.flows[0].paidIn, 1010);
    EXPECT_EQ(series.total.flows[1].day, Day(2024, 3, 6));
    EXPECT_EQ(series.total.flows[1].proceeds, 595);
    EXPECT_EQ(Holding(series, "XYZ").flows.size(), 2u);
}

// A span that starts after the purchase opens at the value held, and its capital counts
// what was paid in before it; the money of earlier days is not the span's.
TEST(PerformanceSeries, ALaterSpanOpensAtTheValueHeldThen) {
    Portfolio portfolio;
    portfolio.Buy("XYZ", 100, 10.0f, At(2024, 3, 4), 10.0f);
    portfolio.Buy("XYZ", 10, 12.0f, At(2024, 3, 7));
    portfolio.Closes("XYZ", {{Day(2024, 3, 4), 11.0f}, {Day(2024, 3, 6), 12.0f}});

    const PerformanceSeries series = portfolio.Series(Day(2024, 3, 7), Day(2024, 3, 8));

    EXPECT_EQ(series.total.opening, 1200);
    EXPECT_EQ(Holding(series, "XYZ").opening, 1200);
    EXPECT_EQ(series.total.values, (std::vector<double>{1320, 1320}));
    EXPECT_EQ(series.invested, (std::vector<double>{1130, 1130}));
    ASSERT_EQ(series.total.flows.size(), 1u);
    EXPECT_EQ(series.total.flows[0].paidIn, 120);
}

// The split form rewrote the lot to 200 at 10. Whether the history holds the closes as
// traded (20 before the split) or adjusted for it (10), the days before it are worth 100
// shares at 20, and the days after 200 at 10.50.
struct SplitCase {
    std::string name;
    float closeBefore;
};

class PerformanceSeriesSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PerformanceSeriesSplit, DaysBeforeASplitHoldTheSharesOfThen) {
    Portfolio portfolio;
    portfolio.Buy("XYZ", 100, 20.0f, At(2024, 1, 3));
    portfolio.Doc().StockSplit("XYZ", 2, 1, At(2024, 2, 1));
    const float before = GetParam().closeBefore;
    portfolio.Closes("XYZ", {{Day(2024, 1, 3), before},
                             {Day(2024, 1, 31), before},
                             {Day(2024, 2, 1), 10.5f},
                             {Day(2024, 2, 2), 10.5f}});

    const PerformanceSeries series = portfolio.Series(Day(2024, 1, 30), Day(2024, 2, 3));

    EXPECT_EQ(series.total.opening, 2000);
    EXPECT_EQ(series.total.values, (std::vector<double>{2000, 2000, 2100, 2100, 2100}));
}

INSTANTIATE_TEST_SUITE_P(Histories, PerformanceSeriesSplit,
                         ::testing::Values(SplitCase{"as_traded", 20.0f},
                                           SplitCase{"adjusted", 10.0f}),
                         CaseName());

TEST(PerformanceSeries, DividendsAreEventsWorthTheirMoneyOrTheirSharesThatDay) {
    Portfolio portfolio;
    portfolio.Buy("XYZ", 100, 10.0f, At(2024, 1, 3));
    portfolio.Closes("XYZ", {{Day(2024, 1, 3), 10.0f}, {Day(2024, 4, 2), 12.0f}});
    for (const auto& [kind, amount, date] :
         {std::tuple{DividendKind::kCash, 30.0f, At(2024, 1, 2)},
          std::tuple{DividendKind::kCash, 50.0f, At(2024, 3, 1)},
          std::tuple{DividendKind::kShares, 2.0f, At(2024, 4, 2)}}) {
        portfolio.Doc().RecordDividend(
            {.symbol = "XYZ", .kind = kind, .amount = amount, .date = date, .comment = ""});
    }

    const PerformanceSeries series = portfolio.Series(Day(2024, 1, 3), Day(2024, 4, 30));

    ASSERT_EQ(series.dividends.size(), 2u);  // the one before the span is not the span's
    EXPECT_EQ(series.dividends[0].day, Day(2024, 3, 1));
    EXPECT_TRUE(series.dividends[0].cash);
    EXPECT_EQ(series.dividends[0].value, 50);
    EXPECT_FALSE(series.dividends[1].cash);
    EXPECT_EQ(series.dividends[1].amount, 2.0f);
    EXPECT_EQ(series.dividends[1].value, 24);
    ASSERT_EQ(series.total.flows.size(), 3u);
    EXPECT_EQ(series.total.flows[1].dividends, 50);
    EXPECT_EQ(series.total.flows[2].dividends, 24);
    // Income, not capital.
    EXPECT_EQ(series.invested.back(), 1000);
}

// --- Option grants -------------------------------------------------------------------------

// 100 options at 10, all vesting a year after the grant ("1YA"); 40 exercised at 16.
TEST(PerformanceSeries, GrantsCountAtIntrinsicValueOnVestedOptions) {
    Portfolio portfolio;
    CPurchase& grant = AddGrant(portfolio.Doc(), "XYZ", 100, 10.0f, 0, At(2022, 3, 1, 10));
    grant.AddSale(40, 16.0f, At(2023, 6, 1), 0, "exercise", 0);
    grant.RecomputeHeldShares();
    portfolio.Closes("XYZ",
                     {{Day(2022, 3, 1), 15.0f}, {Day(2023, 9, 1), 8.0f}, {Day(2024, 1, 2), 18.0f}});

    const PerformanceSeries series = portfolio.Series(Day(2022, 3, 1), Day(2024, 6, 15));

    const ValueTrack& options = Holding(series, "XYZ-O");
    const auto value = [&](PriceDay day) { return ValueOn(series, options, day); };
    EXPECT_EQ(value(Day(2023, 2, 28)), 0);   // nothing vested yet
    EXPECT_EQ(value(Day(2023, 3, 1)), 500);  // 100 vested at 15 - 10
    EXPECT_EQ(value(Day(2023, 6, 1)), 300);  // 60 left
    EXPECT_EQ(value(Day(2023, 9, 1)), 0);    // under water
    EXPECT_EQ(value(Day(2024, 1, 2)), 480);  // 60 at 18 - 10
    ASSERT_EQ(options.flows.size(), 1u);
    EXPECT_EQ(options.flows[0].paidIn, 0);      // a grant costs nothing
    EXPECT_EQ(options.flows[0].proceeds, 240);  // 40 at 16 - 10
}

// Today's value of grants vesting by the month, by the year and later today is the main
// view's, whichever the grouping.
struct GroupingCase {
    std::string name;
    bool ungroup;
    std::string grantsHolding;
};

class PerformanceSeriesGrants : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(PerformanceSeriesGrants, TodaysGrantValueIsTheMainViews) {
    Portfolio portfolio(GetParam().ungroup);
    CPurchase& monthly = AddGrant(portfolio.Doc(), "XYZ", 480, 7.0f, 11, At(2022, 2, 10));  // 48MM
    CPurchase& yearly = AddGrant(portfolio.Doc(), "XYZ", 300, 9.0f, 3, At(2021, 8, 20));    // 4YA
    yearly.AddSale(50, 12.0f, At(2023, 1, 5), 0, "exercise", 0);
    yearly.RecomputeHeldShares();
    // Vests at 15:00 today, after the clock's noon: not yet.
    CPurchase& tonight = AddGrant(portfolio.Doc(), "XYZ", 100, 5.0f, 0, At(2023, 6, 16, 15));
    portfolio.Buy("XYZ", 10, 11.0f, At(2023, 5, 5));
    portfolio.Closes("XYZ", {{Day(2021, 8, 20), 8.0f}, {Day(2024, 6, 14), 12.25f}});

    const PerformanceSeries series = portfolio.Series(Day(2024, 6, 1), Day(2024, 6, 15));

    float mainView = 0.0f;
    for (CPurchase* lot : {&monthly, &yearly, &tonight}) {
        lot->marketPrice = 12.25f;
        lot->ExercisableShares(Clock::Now());
        mainView += lot->LotValue();
    }
    const ValueTrack& grants = Holding(series, GetParam().grantsHolding);
    const double ordinary = GetParam().ungroup ? 0.0 : 122.5;
    EXPECT_NEAR(grants.values.back(), mainView + ordinary, 1e-3);
    EXPECT_NEAR(series.total.values.back(), mainView + 122.5, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Grouping, PerformanceSeriesGrants,
                         ::testing::Values(GroupingCase{"apart", true, "XYZ-O"},
                                           GroupingCase{"together", false, "XYZ"}),
                         CaseName());

// --- Spans ---------------------------------------------------------------------------------

struct SpanCase {
    std::string name;
    PriceDay from;
    PriceDay to;
    PriceDay first;
    std::size_t days;
    bool refused;
};

class PerformanceSeriesSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(PerformanceSeriesSpan, SpansStayWithinTheRecordsAndToday) {
    Portfolio portfolio;
    portfolio.Buy("XYZ", 1, 1.0f, At(2024, 6, 1));
    const SpanCase& c = GetParam();

    const PerformanceSeries series = portfolio.Series(c.from, c.to);

    EXPECT_EQ(series.Days(), c.days);
    EXPECT_EQ(series.total.values.size(), c.days);
    EXPECT_EQ(series.invested.size(), c.days);
    EXPECT_EQ(!series.problem.empty(), c.refused) << series.problem;
    if (c.days != 0) {
        EXPECT_EQ(series.first, c.first);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spans, PerformanceSeriesSpan,
    ::testing::Values(
        SpanCase{"within", Day(2024, 6, 3), Day(2024, 6, 5), Day(2024, 6, 3), 3, false},
        SpanCase{"from_the_first_record", Day(2000, 1, 1), Day(2024, 6, 5), Day(2024, 6, 1), 5,
                 false},
        SpanCase{"all_up_to_today", kFirstPriceDay, kLastPriceDay, Day(2024, 6, 1), 15, false},
        SpanCase{"one_day", Day(2024, 6, 15), Day(2024, 6, 15), Day(2024, 6, 15), 1, false},
        SpanCase{"after_today", Day(2024, 7, 1), Day(2024, 8, 1), 0, 0, false},
        SpanCase{"before_the_records", Day(2023, 1, 1), Day(2023, 2, 1), 0, 0, false},
        SpanCase{"reversed", Day(2024, 6, 5), Day(2024, 6, 3), 0, 0, true},
        SpanCase{"absurd", std::numeric_limits<PriceDay>::max(),
                 std::numeric_limits<PriceDay>::min(), 0, 0, true}),
    CaseName());

TEST(PerformanceSeries, RefusesASpanOfMoreThanAHundredYears) {
    Portfolio portfolio;
    portfolio.Buy("XYZ", 1, 1.0f, At(1901, 1, 2));
    portfolio.Buy("XYZ", 1, 1.0f, At(2024, 6, 1));

    const PerformanceSeries all = portfolio.Series(kFirstPriceDay, Day(2024, 6, 15));
    EXPECT_FALSE(all.problem.empty());
    EXPECT_EQ(all.Days(), 0u);
    EXPECT_TRUE(all.total.values.empty());

    EXPECT_EQ(portfolio.Series(Day(2000, 1, 1), Day(2024, 6, 15)).Days(),
              static_cast<std::size_t>(Day(2024, 6, 15) - Day(2000, 1, 1) + 1));
}

TEST(PerformanceSeries, AnEmptyPortfolioHasNoDays) {
    Portfolio portfolio;
    const PerformanceSeries series = portfolio.Series(kFirstPriceDay, Day(2024, 6, 15));
    EXPECT_EQ(series.Days(), 0u);
    EXPECT_TRUE(series.problem.empty());
    EXPECT_TRUE(series.holdings.empty());
}

// A file may hold numbers that are not numbers: such records are left out and counted,
// and every value stays a number.
TEST(PerformanceSeries, LeavesOutRecordsWhoseNumbersAreNotFinite) {
    Portfolio portfolio;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    portfolio.Buy("XYZ", 10, 10.0f, At(2024, 6, 3));
    AddLot(portfolio.Doc(), "XYZ", 10, nan, At(2024, 6, 3));
    CPurchase& lot = AddLot(portfolio.Doc(), "ABC", 10, 5.0f, At(2024, 6, 3));
    lot.AddSale(std::numeric_limits<float>::infinity(), 6.0f, At(2024, 6, 4), 0, "", 0);
    portfolio.Doc().RecordDividend({.symbol = "XYZ",
                                    .kind = DividendKind::kCash,
                                    .amount = nan,
                                    .date = At(2024, 6, 4),
                                    .comment = ""});

    const PerformanceSeries series = portfolio.Series(Day(2024, 6, 3), Day(2024, 6, 5));

    EXPECT_EQ(series.skippedRecords, 3u);
    EXPECT_EQ(series.total.values, (std::vector<double>{150, 150, 150}));
    for (const double invested : series.invested) {
        EXPECT_TRUE(std::isfinite(invested));
    }
}

// --- Periods -------------------------------------------------------------------------------

struct PeriodCase {
    std::string name;
    PerformancePeriod period;
    std::int64_t now;
    DayRange range;
};

class PerformancePeriodRange : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PerformancePeriodRange, EndsTodayAndStartsAfterTheCloseBefore) {
    EXPECT_EQ(PeriodRange(GetParam().period, GetParam().now), GetParam().range);
}

INSTANTIATE_TEST_SUITE_P(Periods, PerformancePeriodRange,
                         ::testing::Values(PeriodCase{"this_year",
                                                      PerformancePeriod::kThisYear,
                                                      At(2024, 6, 15),
                                                      {Day(2024, 1, 1), Day(2024, 6, 15)}},
                                           PeriodCase{"this_year_on_new_years_day",
                                                      PerformancePeriod::kThisYear,
                                                      At(2024, 1, 1, 0),
                                                      {Day(2024, 1, 1), Day(2024, 1, 1)}},
                                           PeriodCase{"last_12_months",
                                                      PerformancePeriod::kLast12Months,
                                                      At(2024, 6, 15),
                                                      {Day(2023, 6, 16), Day(2024, 6, 15)}},
                                           PeriodCase{"three_years",
                                                      PerformancePeriod::kThreeYears,
                                                      At(2024, 6, 15, 23),
                                                      {Day(2021, 6, 16), Day(2024, 6, 15)}},
                                           PeriodCase{"five_years",
                                                      PerformancePeriod::kFiveYears,
                                                      At(2024, 6, 15),
                                                      {Day(2019, 6, 16), Day(2024, 6, 15)}},
                                           PeriodCase{"leap_day",
                                                      PerformancePeriod::kLast12Months,
                                                      At(2024, 2, 29),
                                                      {Day(2023, 3, 1), Day(2024, 2, 29)}},
                                           PeriodCase{"all",
                                                      PerformancePeriod::kAll,
                                                      At(2024, 6, 15),
                                                      {kFirstPriceDay, Day(2024, 6, 15)}}),
                         CaseName());

}  // namespace
