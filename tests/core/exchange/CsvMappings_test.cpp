/*
 * Tests CSV import through mappings. A shipped mapping reads a broker fixture into rows and
 * reports the lines it rejects, then PlanImport decides which rows can be recorded. A user-made
 * mapping survives a round trip through JSON and reads a semicolon-separated, day-first,
 * decimal-comma file. Malformed mapping JSON is rejected with exactly one reason per case.
 * CsvRowReader tells the line each row starts on, and progress callbacks can stop both reading and
 * planning. The fixture holds the clock at a fixed local time and supplies Settings for the tests
 * that use it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exchange/CsvImport.h"
#include "core/exchange/CsvMappingsFile.h"
#include "core/exchange/ImportPlan.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/reports/CsvText.h"
#include "core/settings/Settings.h"
#include "support/BankMapping.h"
#include "support/ExchangeFixtures.h"
#include "support/TestClock.h"

namespace {

// Looks up one of the shipped mappings by name and unwraps the result.
CsvMapping MappingNamed(const std::string& name) {
    return CsvMappingNamed(ShippedCsvMappings(), name).value();
}

// Keeps only the reason texts, in the order they were reported, so a test compares the messages as
// one list.
std::vector<std::string> Reasons(const std::vector<ImportProblem>& problems) {
    std::vector<std::string> reasons;
    for (const ImportProblem& problem : problems) {
        reasons.push_back(problem.reason);
    }
    return reasons;
}

// A row as the test reads it: line, action, date, symbol, shares, price, amount, commission.
struct Expected {
    // The line of the file the row starts on, with blank lines counted.
    int line;
    ImportAction action;
    std::int64_t date;
    std::string symbol;
    float shares, price, amount, commission;
};

// The size assertion returns from the helper before either vector is indexed out of range.
// SCOPED_TRACE adds the row index to each failure message.
void ExpectRows(const std::vector<ImportRow>& rows, const std::vector<Expected>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i].line, expected[i].line);
        EXPECT_EQ(rows[i].action, expected[i].action);
        // Dates are compared through IsoDate, so a mismatch prints a readable date.
        EXPECT_EQ(IsoDate(rows[i].date), IsoDate(expected[i].date));
        EXPECT_EQ(rows[i].symbol, expected[i].symbol);
        // Float fields are compared within a few units in the last place, not exactly.
        EXPECT_FLOAT_EQ(rows[i].shares, expected[i].shares);
        EXPECT_FLOAT_EQ(rows[i].price, expected[i].price);
        EXPECT_FLOAT_EQ(rows[i].amount, expected[i].amount);
        EXPECT_FLOAT_EQ(rows[i].commission, expected[i].commission);
    }
}

class CsvMappingsTest : public ::testing::Test {
protected:
    ScopedClock clock{LocalTimeOf(2024, 6, 5, 12, 0)};
    Settings settings;
};

// Fidelity's account history: blank lines and a disclaimer around the table, sentences as
// actions, sold quantities negative, commission and fees apart.
TEST_F(CsvMappingsTest, FidelityHistoryGivesItsRowsAndSaysWhatItSkips) {
    const std::string file = ExchangeFixture("fidelity.csv");
    // The fixture must fit its own mapping and must not fit another broker's.
    ASSERT_TRUE(CsvMappingFits(file, MappingNamed("Fidelity account history")));
    EXPECT_FALSE(CsvMappingFits(file, MappingNamed("Schwab transactions")));

    const ImportRows read = ReadCsvImport(file, MappingNamed("Fidelity account history"));

    // An empty error means the file as a whole was read; rejected lines are reported in problems
    // instead.
    ASSERT_EQ(read.error, "");
    using A = ImportAction;
    // Buy amounts include the commission and sale amounts are net of it. For example, 10 x 185.5 +
    // 0.04 = 1855.04, 2.5 x 430 + 4.95 = 1079.95, and 4 x 170.25 - 0.02 = 680.98.
    ExpectRows(
        read.rows,
        {
            {4, A::kBuy, LocalTimeOf(2024, 1, 5), "AAPL", 10, 185.5f, 1855.04f, 0.04f},
            {5, A::kBuy, LocalTimeOf(2024, 1, 10), "VOO", 2.5f, 430, 1079.95f, 4.95f},
            {6, A::kCashDividend, LocalTimeOf(2024, 2, 15), "AAPL", 0, 0, 2.4f, 0},
            {7, A::kReinvestDividend, LocalTimeOf(2024, 3, 28), "VOO", 0.034f, 441.18f, 15, 0},
            {8, A::kSell, LocalTimeOf(2024, 4, 2), "AAPL", 4, 170.25f, 680.98f, 0.02f},
            {9, A::kSell, LocalTimeOf(2024, 4, 3), "VOO", 5, 450, 2250, 0},
        });
    // Each rejected line names its own line number and is left out of read.rows.
    EXPECT_EQ(Reasons(read.problems),
              (std::vector<std::string>{
                  "line 10: the action \"ELECTRONIC FUNDS TRANSFER RECEIVED (Cash)\" is unknown",
                  "line 11: the price \"4O2.10\" is no number",
                  "line 12: the date \"13/01/2024\" is no date"}));

    const Settings none;
    const CKx7Doc empty(none);
    // Planning against an empty document counts only the file's own rows as held. The VOO sale of
    // 5 finds only 2.5 + 0.034 = 2.534 shares, so it is skipped.
    const ImportPlan plan = PlanImport(empty, read, ImportMatching::kFifo);
    std::vector<std::string> skipped;
    for (const PlannedRow& row : plan.rows) {
        skipped.push_back(row.skipped);
    }
    EXPECT_EQ(skipped,
              (std::vector<std::string>{"", "", "", "", "",
                                        "a sale of 5.0000 shares, but only 2.5340 are held then"}));
    // plan.skipped counts that sale together with the three lines rejected while reading, which
    // makes 4.
    EXPECT_EQ(plan.recorded, 5);
    EXPECT_EQ(plan.skipped, 4);
}

// A mapping the user made for a European bank's file: semicolons, day-first dates, decimal
// commas; saved to its file, read back, and used.
TEST_F(CsvMappingsTest, SavedMappingReadsBackAndReadsItsFile) {
    CsvMapping mine = BankMapping();
    mine.commission = "Provision";
    mine.actions = {{"kauf", ImportAction::kBuy},
                    {"verkauf", ImportAction::kSell},
                    {"dividende", ImportAction::kCashDividend}};

    // The mapping is written to JSON and read back. The equality check below needs every field to
    // survive the round trip.
    const CsvMappingsRead read = ReadCsvMappingsJson(CsvMappingsJson({mine}));

    // The streamed message is evaluated only when the assertion fails, and problems is then not
    // empty.
    ASSERT_TRUE(read.problems.empty()) << read.problems.front();
    ASSERT_EQ(read.mappings.size(), std::size_t{1});
    EXPECT_EQ(read.mappings.front(), mine);

    // "1.234,50" reads as 1234.5, and the signed "-12.349,95" is expected as an amount of
    // 12349.95. An empty cell reads as 0. "Kauf" in the file matches the mapping's "kauf".
    const std::string file =
        "Datum;Art;Kürzel;Stück;Kurs;Provision;Betrag\n"
        "03.01.2024;Kauf;SAP;10;1.234,50;4,95;-12.349,95\n"
        "\n"
        "15.02.2024;Verkauf;SAP;4;1.300,00;;5.200,00\n"
        "01.03.2024;Dividende;SAP;;;;22,00\n";
    // The file is read with the mapping read back from JSON, not with the one that was built in
    // code.
    const ImportRows rows = ReadCsvImport(file, read.mappings.front());
    ASSERT_EQ(rows.error, "");
    EXPECT_TRUE(rows.problems.empty());
    using A = ImportAction;
    // The blank line is the file's line 3, so the sale is on line 4.
    ExpectRows(rows.rows,
               {
                   {2, A::kBuy, LocalTimeOf(2024, 1, 3), "SAP", 10, 1234.5f, 12349.95f, 4.95f},
                   {4, A::kSell, LocalTimeOf(2024, 2, 15), "SAP", 4, 1300, 5200, 0},
                   {5, A::kCashDividend, LocalTimeOf(2024, 3, 1), "SAP", 0, 0, 22, 0},
               });
}

// What a damaged or hand-edited file holds: the usable mappings are kept, the rest named.
TEST_F(CsvMappingsTest, UnusableMappingsAreLeftOutWithTheirReason) {
    // Each case holds one flaw. "velmora" is refused even in lower case because a shipped mapping
    // is named "Velmora". The last case names all three needed columns but lists no actions.
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {"not json", "the file is no list of mappings"},
        {"{\"mappings\": 3}", "the file is no list of mappings"},
        {"{\"mappings\": [3]}", "a mapping is no JSON object"},
        {"{\"mappings\": [{\"columns\": {\"date\": \"D\"}}]}", "a mapping needs a name"},
        {"{\"mappings\": [{\"name\": \"velmora\"}]}",
         "the name \"velmora\" is that of a mapping the program has"},
        {"{\"mappings\": [{\"name\": \"A\", \"columns\": {\"action\": \"X\", \"symbol\": \"S\"}}]}",
         "the mapping \"A\" names no column for the date"},
        {"{\"mappings\": [{\"name\": \"A\", \"separator\": \";;\"}]}",
         "the separator \";;\" is not one character"},
        {"{\"mappings\": [{\"name\": \"A\", \"dateOrder\": \"lunar\"}]}",
         "the date order \"lunar\" is unknown"},
        {"{\"mappings\": [{\"name\": \"A\", \"decimalComma\": \"yes\"}]}",
         "\"decimalComma\" is not true or false"},
        {"{\"mappings\": [{\"name\": \"A\", \"actions\": [[\"buy\", \"Steal\"]]}]}",
         "an action is not [\"words\", \"Buy\" | \"Sell\" | ...]"},
        {"{\"mappings\": [{\"name\": \"A\", \"columns\": {\"date\": \"D\", \"action\": \"X\", "
         "\"symbol\": \"S\"}}]}",
         "the mapping \"A\" takes no action of the file"},
    };
    // Each case must yield no mapping at all and exactly its one problem.
    for (const auto& [json, problem] : cases) {
        SCOPED_TRACE(json);
        const CsvMappingsRead read = ReadCsvMappingsJson(json);
        EXPECT_TRUE(read.mappings.empty());
        EXPECT_EQ(read.problems, std::vector<std::string>{problem});
    }
}

// Lines are the file's own: a quoted line break and a blank line count.
TEST(CsvRowReaderTest, TellsTheLineEachRowStartsOn) {
    CsvRowReader reader("a,b\r\n\r\n\"x\ny\",z\nlast", ',');
    std::vector<std::string> row;
    std::vector<int> lines;
    std::vector<std::vector<std::string>> rows;
    while (reader.Next(row)) {
        lines.push_back(reader.Line());
        rows.push_back(row);
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"a", "b"}, {"x\ny", "z"}, {"last"}}));
}

// Reading and planning a long file can be stopped; what was stopped records nothing.
TEST_F(CsvMappingsTest, ProgressStopsReadingAndPlanning) {
    // The header and 10000 rows of 22 bytes each make a file of 220032 bytes, long enough for
    // progress to be reported.
    std::string file = "Date,Action,Symbol,Shares,Price\n";
    for (int day = 0; day < 10000; ++day) {
        file += "2020-01-02,Buy,AB,1,1\n";
    }
    std::size_t lastDone = 0;
    // The callback stops the reading at its first call. It still has to report some bytes done and
    // the file's full size in bytes.
    const ImportRows stopped =
        ReadCsvImport(file, MappingNamed("Velmora"), [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, file.size());
            lastDone = done;
            return false;
        });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_GT(lastDone, std::size_t{0});

    const ImportRows read = ReadCsvImport(file, MappingNamed("Velmora"));
    ASSERT_EQ(read.rows.size(), std::size_t{10000});
    CKx7Doc doc(settings);
    const ImportPlan plan = PlanImport(doc, read, ImportMatching::kFifo,
                                       [](std::size_t done, std::size_t) { return done == 0; });
    EXPECT_TRUE(plan.cancelled);
    // A cancelled plan must record nothing, so the document keeps no purchases.
    EXPECT_EQ(ApplyImport(doc, plan, ImportMatching::kFifo), 0);
    EXPECT_TRUE(doc.Purchases().empty());
}

}  // namespace
