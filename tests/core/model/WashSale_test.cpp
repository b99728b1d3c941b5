#include "core/model/WashSale.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/model/Kx7Doc.h"
#include "core/model/SalePreview.h"
#include "core/settings/Settings.h"
#include "support/CaseName.h"
#include "support/DocBuilder.h"
#include "support/TestClock.h"

namespace {

std::optional<WashSaleFlag> FlagOf(const CKx7Doc& doc, const CSale& sale) {
    const auto flags = FindWashSales(doc);
    const auto found = flags.find(&sale);
    if (found == flags.end()) {
        return std::nullopt;
    }
    return found->second;
}

// 100 XYZ bought at 50 on 3 January 2023, all sold on 1 March 2023 at `price` (at 40 a loss
// of 1000), and one more purchase of XYZ (or a grant) on `bought`.
struct WashCase {
    const char* name;
    std::int64_t bought;
    float shares;
    float price;
    bool grant;
    double disallowed;  // 0: no wash sale
    float replaced;
};

class WashSaleTest : public ::testing::TestWithParam<WashCase> {};

TEST_P(WashSaleTest, LossWithAPurchaseWithinThirtyDays) {
    const WashCase& c = GetParam();
    Settings settings;
    CKx7Doc doc(settings);
    CPurchase& sold = AddLot(doc, "XYZ", 100, 50, At(2023, 1, 3));
    const CPurchase& other = c.grant ? AddGrant(doc, "XYZ", c.shares, 45, 17, c.bought)
                                     : AddLot(doc, "XYZ", c.shares, 45, c.bought);
    AddLot(doc, "ABC", 100, 45, At(2023, 3, 1));  // another symbol is never a replacement
    const CSale& sale = sold.AddSale(100, c.price, At(2023, 3, 1), 0, "", 1);

    const std::optional<WashSaleFlag> flag = FlagOf(doc, sale);
    if (c.disallowed == 0.0) {
        EXPECT_FALSE(flag);
        return;
    }
    ASSERT_TRUE(flag);
    EXPECT_DOUBLE_EQ(flag->disallowedLoss, c.disallowed);
    ASSERT_EQ(flag->replacements.size(), 1u);
    EXPECT_EQ(flag->replacements[0].lot, &other);
    EXPECT_EQ(flag->replacements[0].shares, c.replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WashSaleTest,
    ::testing::Values(WashCase{"bought_30_days_before", At(2023, 1, 30), 100, 40, false, 1000, 100},
                      WashCase{"bought_31_days_before", At(2023, 1, 29), 100, 40, false, 0, 0},
                      WashCase{"bought_30_days_after", At(2023, 3, 31), 100, 40, false, 1000, 100},
                      WashCase{"bought_31_days_after", At(2023, 4, 1), 100, 40, false, 0, 0},
                      WashCase{"bought_later_the_same_day", At(2023, 3, 1, 16), 100, 40, false,
                               1000, 100},
                      WashCase{"a_gain_is_no_wash_sale", At(2023, 3, 10), 100, 60, false, 0, 0},
                      // 40 shares replace 40 of the 100 sold: 40/100 of the loss of 1000.
                      WashCase{"partial_replacement", At(2023, 3, 10), 40, 40, false, 400, 40},
                      WashCase{"larger_replacement", At(2023, 3, 10), 250, 40, false, 1000, 100},
                      WashCase{"a_grant_is_no_purchase", At(2023, 3, 10), 100, 40, true, 0, 0}),
    CaseName{});

TEST(WashSaleMatchTest, TheLotSoldIsNotItsOwnReplacement) {
    Settings settings;
    CKx7Doc doc(settings);
    CPurchase& lot = AddLot(doc, "XYZ", 100, 50, At(2023, 2, 20));
    const CSale& sale = lot.AddSale(100, 40, At(2023, 3, 1), 0, "", 1);
    EXPECT_FALSE(FlagOf(doc, sale));
}

// Two losses of 500 (50 shares at 10 less each) and 60 replacement shares: the earlier
// loss takes 50 of them, the later the 10 left, 10/50 of its loss. The later sale is
// recorded first: the dates decide.
TEST(WashSaleMatchTest, ReplacementSharesAreMatchedOnceInDateOrder) {
    Settings settings;
    CKx7Doc doc(settings);
    CPurchase& lot = AddLot(doc, "XYZ", 100, 50, At(2023, 1, 3));
    const CPurchase& replacement = AddLot(doc, "XYZ", 60, 45, At(2023, 3, 10));
    lot.AddSale(50, 40, At(2023, 3, 5), 0, "", 2);
    lot.AddSale(50, 40, At(2023, 3, 1), 0, "", 1);
    const CSale& later = lot.sales[0];
    const CSale& earlier = lot.sales[1];

    const std::optional<WashSaleFlag> first = FlagOf(doc, earlier);
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->disallowedLoss, 500);
    EXPECT_EQ(first->replacements.at(0).shares, 50.0f);
    const std::optional<WashSaleFlag> second = FlagOf(doc, later);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->disallowedLoss, 100);
    EXPECT_EQ(second->replacements.at(0).lot, &replacement);
    EXPECT_EQ(second->replacements.at(0).shares, 10.0f);
}

// One sale of all of A and half of B, both at a loss. B was bought 9 days before the sale,
// but the 50 shares of B sold in it were not bought back: only B's other 50 replace A's
// (50/100 of A's loss of 1000). B's own loss has no replacement: A was bought 57 days
// before.
TEST(WashSaleMatchTest, SharesSoldInTheSameSaleAreNoReplacement) {
    Settings settings;
    CKx7Doc doc(settings);
    CPurchase& a = AddLot(doc, "XYZ", 100, 50, At(2023, 1, 3));
    CPurchase& b = AddLot(doc, "XYZ", 100, 45, At(2023, 2, 20));
    const CSale& fromA = a.AddSale(100, 40, At(2023, 3, 1), 0, "", 1);
    const CSale& fromB = b.AddSale(50, 40, At(2023, 3, 1), 0, "", 1);

    const std::optional<WashSaleFlag> flag = FlagOf(doc, fromA);
    ASSERT_TRUE(flag);
    EXPECT_DOUBLE_EQ(flag->disallowedLoss, 500);
    EXPECT_EQ(flag->replacements.at(0).lot, &b);
    EXPECT_EQ(flag->replacements.at(0).shares, 50.0f);
    EXPECT_FALSE(FlagOf(doc, fromB));
}

class WashSalePreviewTest : public ::testing::Test {
protected:
    void Buy(float shares, float price, std::int64_t date) {
        doc.Purchase({.symbol = "XYZ",
                      .companyName = "Xyz",
                      .shares = shares,
                      .price = price,
                      .date = date,
                      .commission = 0,
                      .purchaseType = "Direct Purchase",
                      .comment = ""});
    }
    std::vector<MethodPreview> Preview() {
        return PreviewSale(doc, {.symbol = "XYZ",
                                 .shares = 100,
                                 .price = 40,
                                 .date = At(2023, 6, 15),
                                 .commission = 0,
                                 .method = SaleMethod::kFifo,
                                 .comment = ""});
    }

    ScopedClock clock{At(2023, 6, 15)};
    Settings settings;
    CKx7Doc doc{settings};
};

// A: 100 at 50 in January; R: 30 at 42 ten days before the sale of 100 at 40.
// FIFO sells A at a loss of 1000, and R replaces 30 of its shares: 300 disallowed.
// LIFO sells all of R (a loss of 60, but A was bought long before) and 70 of A, whose loss
// R cannot replace: R's shares went in the same sale.
TEST_F(WashSalePreviewTest, FlagsTheLossesEachMethodWouldRealize) {
    Buy(100, 50, At(2023, 1, 3));
    Buy(30, 42, At(2023, 6, 5));
    const std::vector<MethodPreview> rows = Preview();

    const MethodPreview& fifo = rows.at(0);
    ASSERT_EQ(fifo.method, SaleMethod::kFifo);
    ASSERT_EQ(fifo.parts.size(), 1u);
    ASSERT_TRUE(fifo.parts[0].washSale);
    EXPECT_DOUBLE_EQ(fifo.parts[0].washSale->disallowedLoss, 300);
    EXPECT_EQ(fifo.parts[0].washSale->replacements.at(0).lot, doc.Purchases()[1].get());
    EXPECT_EQ(fifo.parts[0].washSale->replacements.at(0).shares, 30.0f);
    EXPECT_DOUBLE_EQ(fifo.disallowedLoss, 300);

    const MethodPreview& lifo = rows.at(1);
    ASSERT_EQ(lifo.method, SaleMethod::kLifo);
    ASSERT_EQ(lifo.parts.size(), 2u);
    EXPECT_FALSE(lifo.parts[0].washSale);
    EXPECT_FALSE(lifo.parts[1].washSale);
    EXPECT_DOUBLE_EQ(lifo.disallowedLoss, 0);
}

// A loss already recorded on 1 June took R's 30 shares, so FIFO's loss finds none left.
TEST_F(WashSalePreviewTest, RecordedLossesTakeTheirReplacementsFirst) {
    Buy(30, 60, At(2023, 1, 2));
    Buy(100, 50, At(2023, 1, 3));
    Buy(30, 42, At(2023, 6, 5));
    doc.Sell({.symbol = "XYZ",
              .shares = 30,
              .price = 40,
              .date = At(2023, 6, 1),
              .commission = 0,
              .method = SaleMethod::kFifo,
              .comment = ""});
    ASSERT_TRUE(FlagOf(doc, doc.Purchases()[0]->sales.at(0)));

    const MethodPreview fifo = Preview().at(0);
    ASSERT_EQ(fifo.parts.size(), 1u);
    EXPECT_EQ(fifo.parts[0].lot, doc.Purchases()[1].get());
    EXPECT_FALSE(fifo.parts[0].washSale);
}

}  // namespace
