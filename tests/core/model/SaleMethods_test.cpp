#include "core/model/SaleMethods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/model/SalePreview.h"
#include "core/settings/Settings.h"
#include "support/CaseName.h"
#include "support/DocBuilder.h"
#include "support/SaleFixture.h"
#include "support/TestClock.h"

namespace {

// Shares taken from the lot at `index` of the purchase list.
struct Part {
    std::size_t index;
    float shares;

    friend bool operator==(const Part&, const Part&) = default;
};

std::ostream& operator<<(std::ostream& out, const Part& part) {
    return out << "{lot " << part.index << ", " << part.shares << " sh}";
}

std::vector<Part> PartsOf(const std::vector<LotShares>& parts) {
    std::vector<Part> plain;
    for (const LotShares& part : parts) {
        plain.push_back({part.index, part.shares});
    }
    return plain;
}

std::vector<Part> PartsOf(const MethodPreview& row) {
    std::vector<Part> plain;
    for (const PreviewPart& part : row.parts) {
        plain.push_back({part.index, part.shares});
    }
    return plain;
}

MethodPreview RowOf(const std::vector<MethodPreview>& rows, SaleMethod method) {
    for (const MethodPreview& row : rows) {
        if (row.method == method) {
            return row;
        }
    }
    throw std::logic_error("no preview row for the method");
}

SaleEntry SaleOf(const char* symbol, SaleMethod method, float shares, float price,
                 std::int64_t date = SaleDay(), float commission = 10) {
    return {.symbol = symbol,
            .shares = shares,
            .price = price,
            .date = date,
            .commission = commission,
            .method = method,
            .comment = "sold"};
}

class SaleFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddSaleFixture(doc);
        doc.SetNextSaleNumber(7);
        doc.SetModified(false);
        doc.ClearHistory();
    }

    ScopedClock clock{SaleDay()};
    Settings settings;  // options listed apart
    CKx7Doc doc{settings};
};

TEST_F(SaleFixtureTest, FixtureOffersWhatHasVested) {
    EXPECT_EQ(doc.ExercisableShares("XYZ"), 330.0f);
    EXPECT_EQ(doc.ExercisableShares("XYZ-O"), 190.0f);
    EXPECT_EQ(doc.OptionSharesHeld("XYZ-O"), 320.0f);
}

// One sale of the fixture by one method: the lots taken in order, and the gains the
// preview gives them, the sale's commission of 10 carried by the first lot taken.
struct MethodCase {
    const char* name;
    const char* symbol;
    SaleMethod method;
    float shares;
    float price;
    std::vector<Part> parts;
    double shortTermGain;
    double longTermGain;
};

class SaleMethodTest : public SaleFixtureTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(SaleMethodTest, TakesTheLotsOfItsRuleWithTheirGains) {
    const MethodCase& c = GetParam();
    const SaleEntry sale = SaleOf(c.symbol, c.method, c.shares, c.price);

    const SalePlan plan = PlanSale(doc, sale);
    ASSERT_FALSE(plan.Refused());
    EXPECT_EQ(PartsOf(plan.parts), c.parts);

    const MethodPreview row = RowOf(PreviewSale(doc, sale), c.method);
    EXPECT_FALSE(row.refusal);
    EXPECT_EQ(PartsOf(row), c.parts);
    EXPECT_DOUBLE_EQ(row.shortTermGain, c.shortTermGain);
    EXPECT_DOUBLE_EQ(row.longTermGain, c.longTermGain);
    EXPECT_DOUBLE_EQ(row.proceeds - row.cost, c.shortTermGain + c.longTermGain);
    EXPECT_DOUBLE_EQ(row.proceeds, static_cast<double>(c.shares) * c.price - 10);

    // The sale records exactly what was planned, under one number, commission on the first.
    std::vector<float> heldBefore;
    for (const auto& lot : doc.Purchases()) {
        heldBefore.push_back(lot->availableShares);
    }
    EXPECT_FALSE(doc.Sell(sale));
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const CPurchase& lot = *doc.Purchases()[c.parts[i].index];
        ASSERT_EQ(lot.sales.size(), 1u) << "lot " << c.parts[i].index;
        const CSale& record = lot.sales.front();
        EXPECT_EQ(record.shares, c.parts[i].shares);
        EXPECT_EQ(record.commission, i == 0 ? 10.0f : 0.0f);
        EXPECT_EQ(record.saleNumber, 7);
        EXPECT_EQ(record.price, c.price);
        EXPECT_EQ(lot.availableShares, heldBefore[c.parts[i].index] - c.parts[i].shares);
    }
    std::size_t records = 0;
    for (const auto& lot : doc.Purchases()) {
        records += lot->sales.size();
    }
    EXPECT_EQ(records, c.parts.size());
    EXPECT_EQ(doc.NextSaleNumber(), 8);
    EXPECT_TRUE(doc.IsModified());
}

// Gains per share at 30: L0 +20 long, L1 -10 short, L2 +5 long, L3 -5 short, L4 +5 long,
// G0 +25 long, G1 +2 short. At 37: L0 +27, L1 -3, L2 +12, L3 +2, L4 +12.
INSTANTIATE_TEST_SUITE_P(
    Methods, SaleMethodTest,
    ::testing::Values(
        // Prices 40 (L1), 35 (L3), then 25 twice: L4 (2021) before L2 (2022).
        // L1 50 x -10 - 10 = -510, L3 60 x -5 = -300; L4 40 x 5 = 200, L2 10 x 5 = 50.
        MethodCase{"hifo_dearest_first_ties_oldest_first",
                   "XYZ",
                   SaleMethod::kHifo,
                   160,
                   30,
                   {{1, 50}, {5, 60}, {6, 40}, {3, 10}},
                   -810,
                   250},
        // Losses L1 (-10) then L3 (-5); then the long-term gains, smallest first, L4 and
        // L2 (+5 each, the older first) and L0 (+20).
        // L1 -510, L3 -300; L4 40 x 5 = 200, L2 50 x 5 = 250.
        MethodCase{"least_tax_losses_then_long_gains",
                   "XYZ",
                   SaleMethod::kLeastTax,
                   200,
                   30,
                   {{1, 50}, {5, 60}, {6, 40}, {3, 50}},
                   -810,
                   450},
        // At 37 L3 gains least (+2) but short term, so it comes after every long-term
        // gain: L1 (loss), L4, L2 (+12, older first), L0 (+27), L3.
        // L1 50 x -3 - 10 = -160, L3 30 x 2 = 60; L4 480, L2 960, L0 2700.
        MethodCase{"least_tax_long_gains_before_short",
                   "XYZ",
                   SaleMethod::kLeastTax,
                   300,
                   37,
                   {{1, 50}, {6, 40}, {3, 80}, {0, 100}, {5, 30}},
                   -100,
                   4140},
        // Half of 330: half of every lot, in list order. Cost 4050 = 165 x 8100 / 330,
        // the average cost. L0 50 x 20 - 10 = 990, L2 200, L4 100; L1 -250, L3 -150.
        MethodCase{"average_cost_half_of_every_lot",
                   "XYZ",
                   SaleMethod::kAverageCost,
                   165,
                   30,
                   {{0, 50}, {1, 25}, {3, 40}, {5, 30}, {6, 20}},
                   -400,
                   1290},
        MethodCase{"average_cost_of_everything",
                   "XYZ",
                   SaleMethod::kAverageCost,
                   330,
                   30,
                   {{0, 100}, {1, 50}, {3, 80}, {5, 60}, {6, 40}},
                   -800,
                   2590},
        // From the tail: L4 40 x 5 - 10 = 190, L3 -300.
        MethodCase{
            "lifo_from_the_tail", "XYZ", SaleMethod::kLifo, 100, 30, {{6, 40}, {5, 60}}, -300, 190},
        // Grants give only what has vested: G0 100, then G1 20 of its 90.
        // G0 100 x 25 - 10 = 2490 long, G1 20 x 2 = 40 short.
        MethodCase{"fifo_grants_vested_only",
                   "XYZ-O",
                   SaleMethod::kFifo,
                   120,
                   30,
                   {{4, 100}, {7, 20}},
                   40,
                   2490},
        // G1's strike 28 first: G1 90 x 2 - 10 = 170 short, G0 30 x 25 = 750 long.
        MethodCase{
            "hifo_grants", "XYZ-O", SaleMethod::kHifo, 120, 30, {{7, 90}, {4, 30}}, 170, 750},
        // At 27 G1 loses 1 an option: G1 90 x -1 - 10 = -100 short, G0 30 x 22 = 660 long.
        MethodCase{"least_tax_grants_loss_first",
                   "XYZ-O",
                   SaleMethod::kLeastTax,
                   120,
                   27,
                   {{7, 90}, {4, 30}},
                   -100,
                   660},
        // Half of 190: G0 50 of 100, G1 45 of 90. G0 50 x 25 - 10 = 1240, G1 45 x 2 = 90.
        MethodCase{"average_cost_grants",
                   "XYZ-O",
                   SaleMethod::kAverageCost,
                   95,
                   30,
                   {{4, 50}, {7, 45}},
                   90,
                   1240}),
    CaseName{});

struct RefusalCase {
    const char* name;
    SaleEntry sale;
    SaleRefusal refusal;
};

class SaleRefusalTest : public SaleFixtureTest,
                        public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SaleRefusalTest, RefusedSaleChangesNothing) {
    const RefusalCase& c = GetParam();
    EXPECT_EQ(PlanSale(doc, c.sale).refusal, c.refusal);
    const MethodPreview row = RowOf(PreviewSale(doc, c.sale), c.sale.method);
    EXPECT_EQ(row.refusal, c.refusal);
    EXPECT_TRUE(row.parts.empty());

    const std::vector<std::uint8_t> before = StoreKx7(doc);
    EXPECT_EQ(doc.Sell(c.sale), c.refusal);
    EXPECT_EQ(StoreKx7(doc), before);
    EXPECT_EQ(doc.NextSaleNumber(), 7);
    EXPECT_EQ(doc.RecordCount(), 8);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Refusals, SaleRefusalTest,
    ::testing::Values(
        RefusalCase{"more_than_held", SaleOf("XYZ", SaleMethod::kHifo, 331, 30),
                    SaleRefusal::kMoreThanEligible},
        // 320 options are held, 190 have vested.
        RefusalCase{"more_than_vested", SaleOf("XYZ-O", SaleMethod::kAverageCost, 190.01f, 30),
                    SaleRefusal::kMoreThanEligible},
        RefusalCase{"no_shares", SaleOf("XYZ", SaleMethod::kLeastTax, 0, 30),
                    SaleRefusal::kNoShares},
        RefusalCase{"negative_shares", SaleOf("XYZ", SaleMethod::kLeastTax, -5, 30),
                    SaleRefusal::kNoShares},
        RefusalCase{"shares_not_a_number", SaleOf("XYZ", SaleMethod::kAverageCost, kNaN, 30),
                    SaleRefusal::kNoShares},
        RefusalCase{"zero_price", SaleOf("XYZ", SaleMethod::kHifo, 10, 0), SaleRefusal::kBadPrice},
        RefusalCase{"negative_price", SaleOf("XYZ", SaleMethod::kHifo, 10, -30),
                    SaleRefusal::kBadPrice},
        RefusalCase{"price_not_a_number", SaleOf("XYZ", SaleMethod::kLeastTax, 10, kNaN),
                    SaleRefusal::kBadPrice},
        RefusalCase{"infinite_price", SaleOf("XYZ", SaleMethod::kAverageCost, 10, kInfinity),
                    SaleRefusal::kBadPrice},
        RefusalCase{"commission_not_a_number",
                    SaleOf("XYZ", SaleMethod::kHifo, 10, 30, SaleDay(), kNaN),
                    SaleRefusal::kBadCommission},
        RefusalCase{"symbol_without_lots", SaleOf("QQQ", SaleMethod::kHifo, 10, 30),
                    SaleRefusal::kNothingToSell},
        // HIFO takes L1 and then L3, bought the day after this sale.
        RefusalCase{"dated_before_a_lot_it_takes",
                    SaleOf("XYZ", SaleMethod::kHifo, 60, 30, At(2024, 1, 31)),
                    SaleRefusal::kBeforePurchase},
        // Average cost takes from every lot, L3 among them.
        RefusalCase{"average_dated_before_a_lot",
                    SaleOf("XYZ", SaleMethod::kAverageCost, 1, 30, At(2024, 1, 31)),
                    SaleRefusal::kBeforePurchase}),
    CaseName{});

TEST_F(SaleFixtureTest, DatesAreComparedAsDays) {
    // Earlier on the day L3 was bought: a form stores the hour it was opened.
    EXPECT_FALSE(
        PlanSale(doc, SaleOf("XYZ", SaleMethod::kHifo, 60, 30, At(2024, 2, 1, 9))).Refused());
    // FIFO before L3's day is refused only when it would reach L3.
    EXPECT_FALSE(
        PlanSale(doc, SaleOf("XYZ", SaleMethod::kFifo, 100, 30, At(2024, 1, 31))).Refused());
    EXPECT_EQ(PlanSale(doc, SaleOf("XYZ", SaleMethod::kFifo, 300, 30, At(2024, 1, 31))).refusal,
              SaleRefusal::kBeforePurchase);
}

TEST_F(SaleFixtureTest, ACountJustAboveWhatIsHeldSellsEverything) {
    // The form shows 330.0000; a count within the threshold above the sum sells it all.
    const SalePlan plan = PlanSale(doc, SaleOf("XYZ", SaleMethod::kAverageCost, 330.00005f, 30));
    ASSERT_FALSE(plan.Refused());
    EXPECT_EQ(PartsOf(plan.parts),
              (std::vector<Part>{{0, 100}, {1, 50}, {3, 80}, {5, 60}, {6, 40}}));
}

TEST_F(SaleFixtureTest, LotByLotIsNotPlanned) {
    EXPECT_EQ(PlanSale(doc, SaleOf("XYZ", SaleMethod::kCustom, 10, 30)).refusal,
              SaleRefusal::kNeedsLotChoice);
}

// FIFO and LIFO keep what they always did where the plan refuses: the sale form checks
// the count beforehand, and an import relies on the described behaviour.
TEST_F(SaleFixtureTest, FifoStillSellsWhatIsHeldWhenAskedForMore) {
    EXPECT_EQ(PlanSale(doc, SaleOf("XYZ-O", SaleMethod::kFifo, 500, 30)).refusal,
              SaleRefusal::kMoreThanEligible);
    EXPECT_FALSE(doc.Sell(SaleOf("XYZ-O", SaleMethod::kFifo, 500, 30)));
    EXPECT_EQ(doc.Purchases()[4]->sales.at(0).shares, 100.0f);
    EXPECT_EQ(doc.Purchases()[7]->sales.at(0).shares, 90.0f);
    EXPECT_EQ(doc.NextSaleNumber(), 8);
}

TEST_F(SaleFixtureTest, UndoPutsBackASaleByANewMethod) {
    const std::vector<std::uint8_t> before = StoreKx7(doc);
    ASSERT_FALSE(doc.Sell(SaleOf("XYZ", SaleMethod::kAverageCost, 100, 30)));
    EXPECT_EQ(doc.UndoLabel(), "Sale of XYZ");
    doc.Undo();
    EXPECT_EQ(StoreKx7(doc), before);
    EXPECT_EQ(doc.NextSaleNumber(), 7);
}

TEST_F(SaleFixtureTest, PreviewChangesNothing) {
    const std::vector<std::uint8_t> before = StoreKx7(doc);
    const std::uint64_t revision = doc.Revision();
    const std::vector<MethodPreview> rows =
        PreviewSale(doc, SaleOf("XYZ", SaleMethod::kCustom, 100, 30));
    ASSERT_EQ(rows.size(), kPreviewMethods.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].method, kPreviewMethods[i]);
        EXPECT_FALSE(rows[i].refusal) << SaleMethodName(rows[i].method);
    }
    EXPECT_EQ(StoreKx7(doc), before);
    EXPECT_EQ(doc.Revision(), revision);
    EXPECT_FALSE(doc.IsModified());
}

// Average cost over lots of awkward sizes: the parts add up to exactly the shares sold, in
// float, whichever order they are added in, and no lot gives more than it holds.
struct ProportionCase {
    const char* name;
    std::vector<float> held;
    float shares;
};

class AverageCostSumTest : public ::testing::TestWithParam<ProportionCase> {};

TEST_P(AverageCostSumTest, PartsAddUpToTheSharesSold) {
    const ProportionCase& c = GetParam();
    Settings settings;
    CKx7Doc doc(settings);
    for (std::size_t i = 0; i < c.held.size(); ++i) {
        AddLot(doc, "XYZ", c.held[i], 10.0f + static_cast<float>(i),
               At(2020, 1, 1 + static_cast<int>(i)));
    }
    const SalePlan plan = PlanSale(doc, SaleOf("XYZ", SaleMethod::kAverageCost, c.shares, 30));
    ASSERT_FALSE(plan.Refused());
    float forward = 0.0f;
    for (const LotShares& part : plan.parts) {
        forward += part.shares;
        EXPECT_GT(part.shares, 0.0f);
        EXPECT_LE(part.shares, part.lot->availableShares);
    }
    float backward = 0.0f;
    for (auto part = plan.parts.rbegin(); part != plan.parts.rend(); ++part) {
        backward += part->shares;
    }
    EXPECT_EQ(forward, c.shares);
    EXPECT_EQ(backward, c.shares);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, AverageCostSumTest,
    ::testing::Values(
        ProportionCase{"thirds", {1, 1, 1}, 1},
        ProportionCase{
            "awkward", {0.3f, 1234.567f, 99.99f, 0.0002f, 7.1f, 55.55f, 3.3333f}, 777.77f},
        ProportionCase{
            "a_little", {0.3f, 1234.567f, 99.99f, 0.0002f, 7.1f, 55.55f, 3.3333f}, 0.0002f},
        ProportionCase{
            "nearly_all", {0.3f, 1234.567f, 99.99f, 0.0002f, 7.1f, 55.55f, 3.3333f}, 1400.0f},
        ProportionCase{"large_lots", {1e6f, 333333.3f, 2.5f}, 999999.9f},
        // One float step below everything held (1.0002 in all): the lots rounded down to
        // whole steps of the sale cannot carry it, so the oldest give their fractions too.
        ProportionCase{"a_step_below_everything", {0.3f, 0.3f, 0.4f, 0.0002f}, 1.00019991f}),
    CaseName{});

// Three lots of 10, the oldest last in the list; selling 10. In steps of 2^-20 (the last
// place of 10), each lot's third is 3495253.33 steps, rounded down to 3495253; the three
// leave 10485760 - 3 x 3495253 = 1 step, which goes to the oldest lot.
TEST(AverageCostRoundingTest, TheRemainderGoesToTheOldestLot) {
    Settings settings;
    CKx7Doc doc(settings);
    AddLot(doc, "XYZ", 10, 10, At(2021, 1, 1));
    AddLot(doc, "XYZ", 10, 20, At(2022, 1, 1));
    AddLot(doc, "XYZ", 10, 30, At(2019, 1, 1));
    const SalePlan plan = PlanSale(doc, SaleOf("XYZ", SaleMethod::kAverageCost, 10, 30));
    const float step = std::ldexp(1.0f, -20);
    EXPECT_EQ(PartsOf(plan.parts),
              (std::vector<Part>{{0, 3495253 * step}, {1, 3495253 * step}, {2, 3495254 * step}}));
}

}  // namespace
