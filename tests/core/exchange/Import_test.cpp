#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LargePortfolio.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/Exports.h"
#include "core/exchange/ImportPlan.h"
#include "core/exchange/QifReader.h"
#include "core/model/DemoPortfolio.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/reports/AvailableReport.h"
#include "core/reports/DetailsReport.h"
#include "core/reports/GainsReport.h"
#include "core/reports/HistoryReport.h"
#include "core/reports/OverviewReport.h"
#include "core/reports/SummaryReport.h"
#include "core/reports/TaxReport.h"
#include "core/settings/Settings.h"
#include "support/DocBuilder.h"
#include "support/ExchangeFixtures.h"
#include "support/TestClock.h"

namespace {

CsvMapping MappingNamed(const std::string& name) {
    return CsvMappingNamed(ShippedCsvMappings(), name).value();
}

// Every report the program shows, over every symbol, as one text.
std::string EveryReport(CKx7Doc& doc) {
    std::string all = BuildHistoryReport(doc, std::nullopt) + BuildDetailsList(doc) +
                      BuildTaxReport(doc, "Show All", true, true, false) +
                      BuildTaxReport(doc, "Show All", false, false, true) +
                      BuildRealizedGains(doc).text + BuildPotentialGains(doc).text +
                      BuildCombinedGains(doc).text + BuildAvailableReport(doc);
    for (const std::string& symbol : doc.SymbolNames()) {
        all += BuildOverviewReport(doc, symbol) +
               BuildSummaryReport(doc, symbol, true, true, true) +
               BuildSummaryReport(doc, symbol, false, false, false);
    }
    return all;
}

class ImportTest : public ::testing::Test {
protected:
    ScopedClock clock{LocalTimeOf(2024, 6, 5, 12, 0)};
    Settings settings;
};

// The transactions of `original`, exported and imported into an empty portfolio with the
// Velmora mapping, make the same records: the same export and the same reports once the
// market prices (which are no transactions) are the same.
void ExpectRoundTrip(CKx7Doc& original) {
    const std::string exported = TransactionsCsv(original);

    CKx7Doc imported(original.AppSettings());
    const ImportRows read = ReadCsvImport(exported, MappingNamed("Velmora"));
    ASSERT_EQ(read.error, "");
    ASSERT_TRUE(read.problems.empty()) << read.problems.front().reason;
    const ImportPlan plan = PlanImport(imported, read, ImportMatching::kAsTheFileSays);
    EXPECT_EQ(plan.skipped, 0);
    ApplyImport(imported, plan, ImportMatching::kAsTheFileSays);
    for (const std::string& symbol : original.SymbolNames()) {
        imported.SetMarketPrice(symbol, original.MarketPrice(symbol));
    }

    EXPECT_EQ(TransactionsCsv(imported), exported);
    EXPECT_EQ(EveryReport(imported), EveryReport(original));
}

TEST_F(ImportTest, VelmoraExportRoundTrips) {
    CKx7Doc original(settings);
    BuildDemoPortfolio(original);
    ExpectRoundTrip(original);
}

// The shares still held, lot by lot summed, of each symbol and apart of its grants.
std::map<std::string, float> HeldShares(const CKx7Doc& doc) {
    std::map<std::string, float> held;
    for (const auto& lot : doc.Purchases()) {
        held[lot->symbol + (lot->IsGrant() ? "-O" : "")] += lot->availableShares;
    }
    return held;
}

// The shares expired, of every grant together.
float Expiries(const CKx7Doc& doc) {
    float expired = 0;
    for (const auto& lot : doc.Purchases()) {
        for (const CSale& sale : lot->sales) {
            expired += sale.IsExpiry() ? sale.shares : 0.0f;
        }
    }
    return expired;
}

class ImportSplitTest : public ImportTest, public ::testing::WithParamInterface<ImportMatching> {};

// Velmora's own export gives its lots as its splits left them (the demo splits DLTA): however
// its sales are matched, the split is recorded and not done again, and the sales of grants
// draw on grants.
TEST_P(ImportSplitTest, OwnExportKeepsItsSharesUnderEveryMatching) {
    CKx7Doc original(settings);
    BuildDemoPortfolio(original);
    original.ExpireOptions("ACME", LocalTimeOf(2024, 6, 4, 16), "");
    ASSERT_FALSE(original.Splits().empty());
    ASSERT_GT(Expiries(original), 0.0f);

    CKx7Doc imported(settings);
    const ImportRows read = ReadCsvImport(TransactionsCsv(original), MappingNamed("Velmora"));
    const ImportPlan plan = PlanImport(imported, read, GetParam());
    EXPECT_EQ(plan.skipped, 0);
    ApplyImport(imported, plan, GetParam());

    EXPECT_EQ(HeldShares(imported), HeldShares(original));
    EXPECT_EQ(imported.Splits().size(), original.Splits().size());
    EXPECT_EQ(Expiries(imported), Expiries(original));
}

// Any other file gives its trades in the shares of their day: a split multiplies the shares
// bought before it, and a later sale of more than were bought before the split is no
// oversale.
TEST_P(ImportSplitTest, BrokersSplitMultipliesTheSharesBoughtBeforeIt) {
    const ImportRows read = ReadQif(
        "!Type:Invst\n"
        "D1/3/2005\nNBuy\nYAcme\nI20\nQ10\nT200\n^\n"
        "D6/1/2005\nNStkSplit\nYAcme\nQ20\n^\n"
        "D7/1/2005\nNSell\nYAcme\nI12\nQ15\nT180\n^\n");
    ASSERT_TRUE(read.problems.empty()) << read.problems.front().reason;
    CKx7Doc doc(settings);
    const ImportPlan plan = PlanImport(doc, read, GetParam());
    EXPECT_EQ(plan.skipped, 0);
    EXPECT_EQ(ApplyImport(doc, plan, GetParam()), 3);

    ASSERT_EQ(doc.Purchases().size(), std::size_t{1});
    const CPurchase& lot = *doc.Purchases().front();
    EXPECT_FLOAT_EQ(lot.shares, 20.0f);
    EXPECT_FLOAT_EQ(lot.price, 10.0f);
    EXPECT_FLOAT_EQ(lot.availableShares, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Matchings, ImportSplitTest,
                         ::testing::Values(ImportMatching::kFifo, ImportMatching::kLifo,
                                           ImportMatching::kAsTheFileSays));

// A symbol change without its new symbol would leave the lots without one.
TEST_F(ImportTest, SymbolChangeWithoutTheNewSymbolIsSkipped) {
    CKx7Doc doc(settings);
    AddLot(doc, "AB", 10, 20, LocalTimeOf(2023, 1, 3));
    ImportRows read;
    read.rows.push_back({});
    read.rows.back().action = ImportAction::kSymbolChange;
    read.rows.back().symbol = "AB";
    read.rows.back().date = LocalTimeOf(2023, 2, 1);

    const ImportPlan plan = PlanImport(doc, read, ImportMatching::kFifo);

    ASSERT_EQ(plan.rows.size(), std::size_t{1});
    EXPECT_EQ(plan.rows.front().skipped, "a symbol change needs the old and the new symbol");
    EXPECT_EQ(ApplyImport(doc, plan, ImportMatching::kFifo), 0);
    EXPECT_EQ(doc.Purchases().front()->symbol, "AB");
}

// Shares moved out without a price are no sale at 0, which would count their cost as a
// loss; with a price they are recorded as the sale the file says.
TEST_F(ImportTest, SharesMovedOutWithoutAPriceAreNotSold) {
    const ImportRows read = ReadQif(
        "!Type:Invst\n"
        "D1/3/2005\nNBuy\nYAcme\nI20\nQ10\nT200\n^\n"
        "D7/1/2005\nNShrsOut\nYAcme\nQ4\n^\n"
        "D7/2/2005\nNShrsOut\nYAcme\nI25\nQ5\n^\n");
    ASSERT_TRUE(read.problems.empty()) << read.problems.front().reason;
    CKx7Doc doc(settings);
    const ImportPlan plan = PlanImport(doc, read, ImportMatching::kFifo);
    ASSERT_EQ(plan.rows.size(), std::size_t{3});
    EXPECT_EQ(plan.rows[1].skipped,
              "shares moved out of the account without a price are no sale; record where they "
              "went by hand");
    EXPECT_EQ(plan.rows[2].skipped, "");

    EXPECT_EQ(ApplyImport(doc, plan, ImportMatching::kFifo), 2);
    const CPurchase& lot = *doc.Purchases().front();
    ASSERT_EQ(lot.sales.size(), std::size_t{1});
    EXPECT_FLOAT_EQ(lot.sales.front().price, 25.0f);
    EXPECT_FLOAT_EQ(lot.availableShares, 5.0f);
}

// A generated portfolio with every kind of record the program keeps (lots and grants under
// every vesting schedule, sales by every method drawing on several lots under one number,
// expiries, cash and share dividends, splits, long company names) comes back the same.
TEST_F(ImportTest, GeneratedPortfolioRoundTrips) {
    constexpr PortfolioSize kSmall{"small", 12, 400, 1200, 150};
    CKx7Doc original(settings);
    BuildLargePortfolio(original, kSmall);
    ASSERT_FALSE(original.Splits().empty());
    ExpectRoundTrip(original);
}

// One import is one step to undo, and undoing it leaves the portfolio as it was.
TEST_F(ImportTest, OneImportIsOneUndoStep) {
    CKx7Doc doc(settings);
    AddLot(doc, "ZZ", 5, 1, LocalTimeOf(2020, 1, 2));
    doc.ClearHistory();
    CKx7Doc source(settings);
    BuildDemoPortfolio(source);
    const ImportRows read = ReadCsvImport(TransactionsCsv(source), MappingNamed("Velmora"));
    ApplyImport(doc, PlanImport(doc, read, ImportMatching::kAsTheFileSays),
                ImportMatching::kAsTheFileSays);
    ASSERT_TRUE(doc.CanUndo());
    EXPECT_EQ(doc.UndoLabel(), "Import");

    doc.Undo();

    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.Purchases().size(), std::size_t{1});
    EXPECT_TRUE(doc.Dividends().empty());
}

// A broker's file (Schwab's transaction download): rows the preview skips say why, and
// nothing is recorded twice.
TEST_F(ImportTest, PreviewSkipsWhatCannotBeRecordedAndSaysWhy) {
    CKx7Doc doc(settings);
    AddLot(doc, "AB", 10, 20, LocalTimeOf(2023, 1, 3));
    const std::string file = ExchangeFixture("schwab.csv");
    const ImportRows read = ReadCsvImport(file, MappingNamed("Schwab transactions"));
    ASSERT_EQ(read.error, "");
    std::vector<std::string> unread;
    for (const ImportProblem& problem : read.problems) {
        unread.push_back(problem.reason);
    }
    EXPECT_EQ(unread, (std::vector<std::string>{"line 8: the action \"Journal\" is unknown",
                                                "line 9: the date \"02/30/2023\" is no date",
                                                "line 10: the shares \"1O\" is no number",
                                                "line 11: the action \"\" is unknown"}));

    const ImportPlan plan = PlanImport(doc, read, ImportMatching::kFifo);
    std::vector<std::string> skipped;
    for (const PlannedRow& row : plan.rows) {
        skipped.push_back(row.skipped);
    }
    EXPECT_EQ(skipped,
              (std::vector<std::string>{
                  "the portfolio already has this record (same date, symbol, shares and price)", "",
                  "a sale of 1500.0000 shares, but only 1000.0000 are held then", "", ""}));
    EXPECT_EQ(plan.recorded, 3);
    EXPECT_EQ(plan.skipped, 6);
    EXPECT_DOUBLE_EQ(plan.bought, 5000.0);
    EXPECT_DOUBLE_EQ(plan.sold, 2400.0);

    EXPECT_EQ(ApplyImport(doc, plan, ImportMatching::kFifo), 3);
    EXPECT_EQ(doc.Purchases().size(), std::size_t{2});
    EXPECT_FLOAT_EQ(doc.Purchases().back()->commission, 4.95f);
    EXPECT_FLOAT_EQ(doc.Purchases().back()->sales.front().shares, 400.0f);
    EXPECT_FLOAT_EQ(doc.Dividends().front()->amount, 12.34f);
}

TEST_F(ImportTest, FileWithoutTheMappingsColumnsIsRefusedWhole) {
    const ImportRows read = ReadCsvImport("a,b,c\n1,2,3\n", MappingNamed("Velmora"));
    EXPECT_EQ(read.error, "no line names the column \"Date\" of the mapping \"Velmora\"");
    EXPECT_TRUE(read.rows.empty());
}

}  // namespace
