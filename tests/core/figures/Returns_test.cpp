#include "core/figures/Returns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/figures/PerformanceSeries.h"
#include "core/model/Kx7Doc.h"
#include "core/quotes/PriceHistory.h"
#include "core/settings/Settings.h"
#include "support/CaseName.h"
#include "support/TestClock.h"

namespace {

PriceDay Day(int year, int month, int day) {
    const std::optional<PriceDay> result = PriceDayOf(year, month, day);
    EXPECT_TRUE(result.has_value());
    return result.value_or(0);
}

// The same rate found another way: plain bisection on the rate itself over a wide bracket,
// the discounting written out afresh.
std::optional<double> RateByBisection(const std::vector<CashFlow>& flows) {
    const auto presentValue = [&](double rate) {
        double sum = 0.0;
        for (const CashFlow& flow : flows) {
            sum += flow.amount / std::pow(1.0 + rate, flow.years);
        }
        return sum;
    };
    double low = -0.99;
    double high = 100.0;
    if ((presentValue(low) < 0.0) == (presentValue(high) < 0.0)) {
        return std::nullopt;
    }
    for (int i = 0; i < 300; ++i) {
        const double middle = (low + high) / 2.0;
        if ((presentValue(middle) < 0.0) == (presentValue(low) < 0.0)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2.0;
}

// --- XIRR --------------------------------------------------------------------------------

struct XirrCase {
    std::string name;
    std::vector<CashFlow> flows;
};

class ReturnsXirr : public ::testing::TestWithParam<XirrCase> {};

TEST_P(ReturnsXirr, AgreesWithBisection) {
    const std::vector<CashFlow>& flows = GetParam().flows;
    const std::optional<double> rate = Xirr(flows);
    const std::optional<double> expected = RateByBisection(flows);
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(rate.has_value());
    EXPECT_NEAR(*rate, *expected, 1e-9 * (1.0 + std::abs(*expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Flows, ReturnsXirr,
    ::testing::Values(
        XirrCase{"ten_percent_in_a_year", {{0.0, -1000}, {1.0, 1100}}},
        XirrCase{"loss", {{0.0, -1000}, {2.5, 400}}},
        XirrCase{"monthly_savings",
                 {{0.0, -100}, {1.0 / 12, -100}, {2.0 / 12, -100}, {3.0 / 12, -100}, {0.5, 450}}},
        XirrCase{"withdrawals_and_income",
                 {{0.0, -5000}, {0.3, 120}, {0.8, -2000}, {1.1, 1500}, {3.0, 7000}}},
        XirrCase{"a_few_days_up", {{0.0, -1000}, {5.0 / 365, 1010}}},
        XirrCase{"thirty_years", {{0.0, -10000}, {10.0, -5000}, {20.0, 2000}, {30.0, 90000}}},
        XirrCase{"large_amounts", {{0.0, -3e30}, {1.5, 4e30}}}),
    CaseName());

TEST(ReturnsXirr, KnowsTheTextbookFigure) {
    const std::vector<CashFlow> flows{{0.0, -1000}, {1.0, 1100}};
    EXPECT_NEAR(*Xirr(flows), 0.10, 1e-12);
}

struct NoRateCase {
    std::string name;
    std::vector<CashFlow> flows;
};

class ReturnsXirrNone : public ::testing::TestWithParam<NoRateCase> {};

TEST_P(ReturnsXirrNone, SaysThereIsNone) {
    EXPECT_EQ(Xirr(GetParam().flows), std::nullopt);
}

const double kNan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Flows, ReturnsXirrNone,
    ::testing::Values(NoRateCase{"nothing", {}},
                      NoRateCase{"only_paid_in", {{0.0, -1000}, {1.0, -5}}},
                      NoRateCase{"only_received", {{0.0, 1000}, {1.0, 50}}},
                      NoRateCase{"all_at_once", {{0.0, -1000}, {0.0, 1100}}},
                      // 1 - 3y + 3y^2 with y = (1 + r)^-1 is above 0 for every y.
                      NoRateCase{"no_real_root", {{0.0, 1}, {1.0, -3}, {2.0, 3}}},
                      NoRateCase{"not_a_number", {{0.0, -1000}, {1.0, kNan}}},
                      NoRateCase{"time_before_the_start", {{-1.0, -1000}, {1.0, 1100}}},
                      // A growth beyond e^200 over the span is no rate anyone has.
                      NoRateCase{"absurd_growth", {{0.0, -1e-100}, {1.0, 1e100}}}),
    CaseName());

// --- Fixtures worked by hand ----------------------------------------------------------------

// A portfolio of one symbol and its closes; the clock at 15 June 2024.
class Investor {
public:
    Investor() { m_settings.ungroupOptions = true; }

    void Buy(float shares, float price, std::int64_t date) {
        m_doc.Purchase({.symbol = "XYZ",
                        .companyName = "Xyz Corp",
                        .shares = shares,
                        .price = price,
                        .date = date,
                        .commission = 0,
                        .purchaseType = "Direct Purchase",
                        .comment = ""});
    }

    void Close(PriceDay day, float close) { ASSERT_TRUE(m_history.Record("XYZ", day, close)); }

    CKx7Doc& Doc() { return m_doc; }

    // The returns of the whole portfolio over the span, checked to be those of its one
    // holding, and its money-weighted rate checked against bisection.
    PeriodReturns Returns(PriceDay from, PriceDay to) {
        const PerformanceSeries series = BuildPerformanceSeries(m_doc, m_history, from, to);
        EXPECT_EQ(series.first, from);
        EXPECT_EQ(series.last, to);
        const PeriodReturns total = ComputeReturns(series.total, series.first);
        EXPECT_EQ(series.holdings.size(), 1u);
        if (!series.holdings.empty()) {
            const PeriodReturns holding = ComputeReturns(series.holdings[0], series.first);
            EXPECT_EQ(holding.moneyWeighted, total.moneyWeighted);
            EXPECT_EQ(holding.timeWeighted, total.timeWeighted);
        }
        const std::optional<double> bisected =
            RateByBisection(TrackCashFlows(series.total, series.first));
        EXPECT_EQ(bisected.has_value(), total.moneyWeighted.has_value());
        if (bisected && total.moneyWeighted) {
            EXPECT_NEAR(*total.moneyWeighted, *bisected, 1e-9);
        }
        return total;
    }

private:
    ScopedClock m_clock{At(2024, 6, 15)};
    Settings m_settings;
    CKx7Doc m_doc{m_settings};
    PriceHistory m_history;
};

// 1000 paid in on 2 January that is worth 2000 at the end of the year's last trading day:
// there is no timing to weigh, so both returns are the doubling over 364 days.
TEST(ReturnsOfAPortfolio, ASingleDepositThatDoublesHasOneReturn) {
    Investor investor;
    investor.Buy(100, 10.0f, At(2023, 1, 2));
    investor.Close(Day(2023, 1, 2), 10.0f);
    investor.Close(Day(2023, 6, 30), 14.0f);
    investor.Close(Day(2023, 12, 29), 20.0f);

    const PeriodReturns returns = investor.Returns(Day(2023, 1, 2), Day(2023, 12, 31));

    const double annual = std::pow(2.0, 365.0 / 364.0) - 1.0;
    EXPECT_NEAR(*returns.timeWeighted, 1.0, 1e-12);
    EXPECT_NEAR(*returns.timeWeightedAnnual, annual, 1e-12);
    EXPECT_NEAR(*returns.moneyWeighted, annual, 1e-9);
}

// 1000 paid in at 10, the price halves, another 1000 paid in at 5, the price doubles back
// to 10. The price ends where it began: the time-weighted return is 0. The second deposit,
// twice the shares, caught the whole rise, so the money made 50 % on 2000: the money-
// weighted return is well above.
TEST(ReturnsOfAPortfolio, ADepositBeforeAFallAndAnotherBeforeARiseSetTheReturnsApart) {
    Investor investor;
    investor.Buy(100, 10.0f, At(2023, 1, 3));
    investor.Close(Day(2023, 1, 3), 10.0f);
    investor.Close(Day(2023, 6, 29), 5.0f);
    investor.Buy(200, 5.0f, At(2023, 6, 30));
    investor.Close(Day(2023, 6, 30), 5.0f);
    investor.Close(Day(2023, 12, 29), 10.0f);

    const PeriodReturns returns = investor.Returns(Day(2023, 1, 3), Day(2023, 12, 29));

    EXPECT_NEAR(*returns.timeWeighted, 0.0, 1e-12);
    EXPECT_NEAR(*returns.timeWeightedAnnual, 0.0, 1e-12);
    // -1000 at 0, -1000 after 178 days, +3000 after 361 days.
    EXPECT_GT(*returns.moneyWeighted, 0.5);
    EXPECT_LT(*returns.moneyWeighted, 0.8);
}

// The mirror: the larger sum goes in before the fall, and the money-weighted return falls
// below the time-weighted one.
TEST(ReturnsOfAPortfolio, ADepositBeforeAFallWeighsTheMoneyDown) {
    Investor investor;
    investor.Buy(100, 10.0f, At(2023, 1, 3));
    investor.Close(Day(2023, 1, 3), 10.0f);
    investor.Close(Day(2023, 6, 29), 20.0f);
    investor.Buy(100, 20.0f, At(2023, 6, 30));
    investor.Close(Day(2023, 6, 30), 20.0f);
    investor.Close(Day(2023, 12, 29), 10.0f);

    const PeriodReturns returns = investor.Returns(Day(2023, 1, 3), Day(2023, 12, 29));

    EXPECT_NEAR(*returns.timeWeighted, 0.0, 1e-12);
    EXPECT_LT(*returns.moneyWeighted, -0.2);
}

// 1000 at a steady 10 pays 50 in the middle of the span: 5 % time-weighted.
TEST(ReturnsOfAPortfolio, DividendsAreReturn) {
    Investor investor;
    investor.Buy(100, 10.0f, At(2023, 1, 3));
    investor.Close(Day(2023, 1, 3), 10.0f);
    investor.Doc().RecordDividend({.symbol = "XYZ",
                                   .kind = DividendKind::kCash,
                                   .amount = 50.0f,
                                   .date = At(2023, 7, 3),
                                   .comment = ""});

    const PeriodReturns returns = investor.Returns(Day(2023, 1, 3), Day(2023, 12, 29));

    EXPECT_NEAR(*returns.timeWeighted, 0.05, 1e-12);
    // Income half-way through is worth a little more than 5 % a year.
    EXPECT_GT(*returns.moneyWeighted, 0.05);
    EXPECT_LT(*returns.moneyWeighted, 0.053);
}

// 100 at 20 split 2 for 1 and closing at 10.50: the split itself is no return, the 5 %
// after it is.
TEST(ReturnsOfAPortfolio, ASplitInsideTheSpanIsNoReturn) {
    Investor investor;
    investor.Buy(100, 20.0f, At(2023, 1, 3));
    investor.Doc().StockSplit("XYZ", 2, 1, At(2023, 6, 1));
    investor.Close(Day(2023, 1, 3), 20.0f);
    investor.Close(Day(2023, 5, 31), 20.0f);
    investor.Close(Day(2023, 6, 1), 10.5f);

    const PeriodReturns returns = investor.Returns(Day(2023, 1, 3), Day(2023, 12, 29));

    EXPECT_NEAR(*returns.timeWeighted, 0.05, 1e-6);
    EXPECT_NEAR(*returns.moneyWeighted, std::pow(1.05, 365.0 / 361.0) - 1.0, 1e-6);
}

// Everything sold for nothing, with a commission on top: money only went in, so there is
// no money-weighted return, and a day that ends below nothing has no growth.
TEST(ReturnsOfAPortfolio, MoneyThatOnlyWentInHasNoRate) {
    Investor investor;
    investor.Buy(100, 10.0f, At(2023, 1, 3));
    investor.Close(Day(2023, 1, 3), 10.0f);
    ASSERT_FALSE(investor.Doc().Sell({.symbol = "XYZ",
                                      .shares = 100,
                                      .price = 0.0f,
                                      .date = At(2023, 6, 1),
                                      .commission = 5.0f,
                                      .method = SaleMethod::kFifo,
                                      .comment = ""}));

    const PeriodReturns returns = investor.Returns(Day(2023, 1, 3), Day(2023, 12, 29));

    EXPECT_EQ(returns.moneyWeighted, std::nullopt);
    EXPECT_EQ(returns.timeWeighted, std::nullopt);
    EXPECT_EQ(returns.timeWeightedAnnual, std::nullopt);
}

// --- Time-weighted edges --------------------------------------------------------------------

TEST(ReturnsTimeWeighted, DaysWithNothingAtStakeAddNothing) {
    ValueTrack track;
    track.values = {0, 0, 1000, 1100, 0, 0, 550};
    track.flows = {{.day = 12, .paidIn = 1000, .proceeds = 0, .dividends = 0},
                   {.day = 14, .paidIn = 0, .proceeds = 1100, .dividends = 0},
                   {.day = 16, .paidIn = 500, .proceeds = 0, .dividends = 0}};

    // +10 % while 1000 was held, +10 % on the 500 paid in later.
    EXPECT_NEAR(*TimeWeightedReturn(track, 10), 1.1 * 1.1 - 1.0, 1e-12);
    EXPECT_EQ(
        TimeWeightedReturn(
            ValueTrack{.symbol = "", .opening = 0, .values = {0, 0}, .priceAges = {}, .flows = {}},
            10),
        std::nullopt);
}

TEST(ReturnsTimeWeighted, AnnualizesOverTheDaysOfTheSpan) {
    EXPECT_NEAR(*Annualized(0.21, 730), 0.1, 1e-12);
    EXPECT_NEAR(*Annualized(-1.0, 100), -1.0, 1e-12);
    EXPECT_EQ(Annualized(std::nullopt, 365), std::nullopt);
    EXPECT_EQ(Annualized(0.5, 0), std::nullopt);
    EXPECT_EQ(Annualized(-1.5, 10), std::nullopt);
}

}  // namespace
