/*
 * Checks how a document's purchases, sales, dividends and option grants become record rows of five
 * text columns, filtered by symbol or not, and how removing records changes the document. The
 * fixture builds one XYZ lot with a sale, an ABC lot and one dividend of each kind. It then clears
 * the modified flag so each removal test can see the flag set again. Rows are built after each
 * removal, so they show the document as it then stands.
 */
#include "core/figures/RecordRows.h"

#include <gtest/gtest.h>

#include "support/DocBuilder.h"
#include "support/TestClock.h"

namespace {

class RecordRowsTest : public testing::Test {
protected:
    RecordRowsTest() {
        // AddLot takes shares, then price: 100 at 10.00, as the first expected row shows.
        CPurchase& xyz = AddLot(doc, "XYZ", 100.0f, 10.0f, At(2001, 3, 1));
        xyz.AddSale(40.0f, 12.5f, At(2002, 4, 2), 5.0f, "", 0);
        // Brings the lot's held shares up to date with the sale; the removal test later expects
        // the full 100 back.
        xyz.RecomputeHeldShares();
        AddLot(doc, "ABC", 50.0f, 20.0f, At(2003, 5, 3));
        doc.RecordDividend({.symbol = "XYZ",
                            .kind = DividendKind::kCash,
                            .amount = 2.5f,
                            .date = At(2004, 6, 4),
                            .comment = ""});
        doc.RecordDividend({.symbol = "ABC",
                            .kind = DividendKind::kShares,
                            .amount = 3.0f,
                            .date = At(2005, 7, 5),
                            .comment = ""});
        doc.SetModified(false);
    }

    // Declared before doc so it is constructed first, since doc is built from it.
    Settings settings;
    CKx7Doc doc{settings};
};

// Keeps only the text columns so whole tables compare in one check.
std::vector<std::array<std::string, 5>> Columns(const std::vector<RecordRow>& rows) {
    std::vector<std::array<std::string, 5>> columns;
    for (const RecordRow& row : rows) {
        columns.push_back(row.columns);
    }
    return columns;
}

TEST_F(RecordRowsTest, AllListsPurchasesWithTheirSalesThenDividends) {
    // Price goes in column four and shares in column five. A cash dividend puts its amount in four
    // and "Cash" in five; a share dividend puts "Shares" in four and its amount in five.
    const std::vector<std::array<std::string, 5>> expected{
        {"XYZ", "Purchase", "2001/03/01", "10.00 ", "100.0000 "},
        {"XYZ", "Sale", "2002/04/02", "12.50 ", "40.0000 "},
        {"ABC", "Purchase", "2003/05/03", "20.00 ", "50.0000 "},
        {"XYZ", "Dividend", "2004/06/04", "2.50 ", "Cash"},
        {"ABC", "Dividend", "2005/07/05", "Shares", "3.00 "},
    };
    EXPECT_EQ(Columns(BuildRecordRows(doc, kAllRecords)), expected);
}

TEST_F(RecordRowsTest, FilterKeepsOneSymbol) {
    const std::vector<RecordRow> rows = BuildRecordRows(doc, "ABC");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, RecordKind::Purchase);
    EXPECT_EQ(rows[1].kind, RecordKind::Dividend);
    // Purchase and dividend rows get different backgrounds; one colour channel of each is checked.
    EXPECT_EQ(rows[0].background.red, 0x8E);
    EXPECT_EQ(rows[1].background.blue, 0xF9);
}

// With grants listed apart, "XYZ-O" in the symbol list names XYZ's grants.
TEST_F(RecordRowsTest, OptionEntryListsTheSymbolsGrants) {
    doc.ReceiveGrant({.symbol = "XYZ",
                      .companyName = "Xyz Corp",
                      .shares = 300.0f,
                      .strikePrice = 4.0f,
                      .date = At(2006, 1, 2),
                      .optionType = "NQ",
                      .vestingSchedule = 0,
                      .grantId = "G1",
                      .comment = ""});
    const std::vector<RecordRow> rows = BuildRecordRows(doc, "XYZ-O");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].purchase->IsGrant());
    EXPECT_EQ(BuildRecordRows(doc, "XYZ").size(), 4u);  // two lots, a sale, a dividend
}

TEST_F(RecordRowsTest, RemovingASaleGivesItsSharesBack) {
    CPurchase& xyz = *doc.Purchases()[0];
    doc.RemoveSale(xyz.sales[0]);
    EXPECT_TRUE(xyz.sales.empty());
    EXPECT_FLOAT_EQ(xyz.availableShares, 100.0f);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RecordRowsTest, RemovingAPurchaseTakesItsSalesAlong) {
    // Removing XYZ's lot also drops its sale, leaving the dividend as XYZ's only row.
    doc.RemovePurchase(*doc.Purchases()[0]);
    ASSERT_EQ(doc.Purchases().size(), 1u);
    EXPECT_EQ(doc.Purchases()[0]->symbol, "ABC");
    EXPECT_EQ(BuildRecordRows(doc, "XYZ").size(), 1u);  // only its dividend is left
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RecordRowsTest, RemovingADividend) {
    // Index 1 is the ABC dividend, the one recorded second.
    doc.RemoveDividend(*doc.Dividends()[1]);
    ASSERT_EQ(doc.Dividends().size(), 1u);
    EXPECT_EQ(doc.Dividends()[0]->symbol, "XYZ");
}

}  // namespace
