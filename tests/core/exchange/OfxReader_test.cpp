/*
 * Tests of ReadOfx, which turns an OFX or QFX investment statement into import rows and problems,
 * and of the preview PlanImport makes from them. Each row and problem is rendered by Describe as
 * one line of text, so a whole statement is checked by comparing two lists of strings. ScopedZone
 * pins the process time zone for each test, because the reader turns LibOFX's moments into days of
 * the local calendar. Statement builds a one-transaction SGML statement from placeholders, and
 * TempFolder holds the files written for single transactions, refused files, cut-off files and the
 * stderr check.
 */
#include "core/exchange/OfxReader.h"

#include <gtest/gtest.h>
#include <libofx/libofx.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/exchange/ImportPlan.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/reports/CsvText.h"
#include "core/settings/Settings.h"
#include "support/CaseName.h"
#include "support/DocBuilder.h"
#include "support/ExchangeFixtures.h"
#include "support/TempFolder.h"
#include "support/TestClock.h"

namespace {

// Switches the process time zone for one test and puts the previous one back: the
// dates LibOFX gives are moments, and the rows' dates are days of the local calendar.
class ScopedZone {
public:
    // The previous TZ is copied into a string before setenv runs, because the pointer getenv
    // returned may not survive setenv. tzset then makes the C time functions see the new zone.
    explicit ScopedZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            m_previous = previous;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // With no TZ before, the variable is removed rather than set to some value. This puts the
    // environment back exactly as it was, and tzset makes the restored zone take effect at once.
    ~ScopedZone() {
        if (m_previous) {
            ::setenv("TZ", m_previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would put the zone back a second time when it was destroyed, and could undo a
    // ScopedZone made after it.
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    // This is empty when TZ was not set before the constructor ran.
    std::optional<std::string> m_previous;
};

// Only the five actions an OFX statement can yield get a word of their own. Any other action
// prints as "Other", so an unexpected action still fails the comparison legibly.
const char* ActionText(ImportAction action) {
    switch (action) {
        case ImportAction::kBuy:
            return "Buy";
        case ImportAction::kSell:
            return "Sell";
        case ImportAction::kCashDividend:
            return "Dividend";
        case ImportAction::kReinvestDividend:
            return "Reinvest";
        case ImportAction::kSplit:
            return "Split";
        default:
            return "Other";
    }
}

// The fields an OFX row fills, on one line, so that a difference shows at once.
std::string Describe(const ImportRow& row) {
    std::ostringstream out;
    // The fields are written in the same order as the expected strings. The ratio is written
    // new:old, so a 3-for-2 split reads "3:2". The stream's default precision of six significant
    // digits is what turns 10.5 into "10.5" and 1e42 into "1e+42".
    out << row.line << ' ' << ActionText(row.action) << ' ' << IsoDate(row.date) << ' '
        << row.symbol << " (" << row.company << ") shares " << row.shares << " price " << row.price
        << " amount " << row.amount << " commission " << row.commission << " ratio "
        << row.newShares << ':' << row.oldShares << " \"" << row.comment << '"';
    return out.str();
}

// Order is kept, so a row given out of place fails just as a wrong row does.
std::vector<std::string> Describe(const std::vector<ImportRow>& rows) {
    std::vector<std::string> described;
    for (const ImportRow& row : rows) {
        described.push_back(Describe(row));
    }
    return described;
}

// The line number comes first, then the reason, which matches the "N | reason" form of the
// expected problems.
std::vector<std::string> Describe(const std::vector<ImportProblem>& problems) {
    std::vector<std::string> described;
    for (const ImportProblem& problem : problems) {
        described.push_back(std::to_string(problem.line) + " | " + problem.reason);
    }
    return described;
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // Binary mode writes each '\n' unchanged. The temporary stream is closed at the end of the
    // statement, so the file is complete before ReadOfx opens it.
    std::ofstream(path, std::ios::binary) << content;
}

class OfxReaderTest : public ::testing::Test {
protected:
    // New York is the zone the fixtures' expected dates are written for.
    ScopedZone zone{"America/New_York"};
};

// ---- the two statements ----

struct StatementCase {
    const char* name;
    const char* file;
    // These are the expected Describe lines, in file order. Line numbers count transactions,
    // whether they became rows or problems.
    std::vector<std::string> rows;
    std::vector<std::string> problems;
};

class OfxStatementTest : public ::testing::TestWithParam<StatementCase> {
protected:
    // This is a member, so the zone is switched before the test body reads the file and put back
    // after it.
    ScopedZone zone{"America/New_York"};
};

TEST_P(OfxStatementTest, GivesEveryTransactionAsARowOrAProblem) {
    // An empty error means the file as a whole was read. Every transaction must then appear
    // exactly once, either among the rows or among the problems.
    const ImportRows read = ReadOfx(ExchangeFixturePath(GetParam().file));

    EXPECT_EQ(read.error, "");
    EXPECT_EQ(Describe(read.rows), GetParam().rows);
    EXPECT_EQ(Describe(read.problems), GetParam().problems);
}

// OFX 1.x in SGML, written in Windows-1252 as its header says: dates without a time, at
// midnight without a zone and with a time and zone; the security list after the
// statement; a security without a ticker; the cash deposit stands last, as OFX orders it.
// The commission of the first purchase is COMMISSION 9.95 and FEES 0.05.
const StatementCase kOfx1{
    "Ofx1Sgml",
    "statement.ofx",
    {
        "1 Buy 2024-01-05 ACME (Acme Widgets Inc) shares 100 price 10.5 amount 0 commission 10 "
        "ratio 0:0 \"First lot\"",
        "2 Sell 2024-02-01 ACME (Acme Widgets Inc) shares 40 price 12 amount 0 commission 4.95 "
        "ratio 0:0 \"\"",
        "3 Dividend 2024-03-15 ACME (Acme Widgets Inc) shares 0 price 0 amount 25 commission 0 "
        "ratio 0:0 \"\"",
        "4 Reinvest 2024-03-28 BETFX (Fonds B\xC3\xAAta \xC3\x89quilibr\xC3\xA9) shares 1.25 "
        "price 20 amount 25 commission 0 ratio 0:0 \"\"",
        "5 Split 2024-06-03 ACME (Acme Widgets Inc) shares 0 price 0 amount 0 commission 0 "
        "ratio 3:2 \"\"",
        "6 Buy 2024-07-01 Gamma Corp (Gamma Corp) shares 50 price 0 amount 0 commission 0 "
        "ratio 0:0 \"\"",
        "7 Sell 2024-07-02 ACME (Acme Widgets Inc) shares 10 price 15 amount 0 commission 0 "
        "ratio 0:0 \"\"",
    },
    {
        "8 | transaction \"T-1008\": the action \"MARGININTEREST\" is not recorded",
        "9 | transaction \"T-1000\": the action \"INVBANKTRAN\" is not recorded",
    },
};

// OFX 2.x in XML as Quicken downloads it (INTU.BID): trade times with their zones, the
// one of Q-2002 after midnight UTC; a fund sale whose only cost is FEES; a reverse split;
// a transfer in at a price and one out without.
const StatementCase kQfx{
    "QfxXml",
    "statement.qfx",
    {
        "1 Buy 2024-02-12 DLTIX (Delta Index Fund) shares 20.5 price 48.2 amount 0 commission 0 "
        "ratio 0:0 \"\"",
        "2 Buy 2024-03-05 EPSL (Epsilon Labs Inc) shares 30 price 101.25 amount 0 commission 6.95 "
        "ratio 0:0 \"Evening order\"",
        "3 Sell 2024-04-10 DLTIX (Delta Index Fund) shares 5.5 price 50 amount 0 commission 1 "
        "ratio 0:0 \"\"",
        "4 Dividend 2024-04-25 DLTIX (Delta Index Fund) shares 0 price 0 amount 12.34 "
        "commission 0 ratio 0:0 \"\"",
        "5 Reinvest 2024-06-28 DLTIX (Delta Index Fund) shares 0.168 price 50 amount 8.4 "
        "commission 0 ratio 0:0 \"\"",
        "6 Split 2024-07-15 EPSL (Epsilon Labs Inc) shares 0 price 0 amount 0 commission 0 "
        "ratio 1:4 \"\"",
        "7 Buy 2024-08-01 EPSL (Epsilon Labs Inc) shares 12 price 95.1 amount 0 commission 0 "
        "ratio 0:0 \"\"",
        "8 Sell 2024-08-05 DLTIX (Delta Index Fund) shares 3 price 0 amount 0 commission 0 "
        "ratio 0:0 \"\"",
        "10 Buy 2024-08-14 ZETA (Zeta Trust Units) shares 10 price 9.99 amount 0 commission 0 "
        "ratio 0:0 \"\"",
        "11 Sell 2024-08-20 EPSL (Epsilon Labs Inc) shares 2 price 110 amount 0 commission 4.95 "
        "ratio 0:0 \"Trimmed\"",
    },
    {
        "9 | transaction \"Q-2009\": the action \"RETOFCAP\" is not recorded",
    },
};

INSTANTIATE_TEST_SUITE_P(OfxReader, OfxStatementTest, ::testing::Values(kOfx1, kQfx), CaseName());

// ---- dates in other time zones ----

struct ZoneCase {
    const char* name;
    const char* zone;
    // These are the dates of the ten rows, in order.
    std::vector<std::string> dates;  // of the rows of statement.qfx
};

// There is no fixture zone here, because each case sets its own inside the test.
class OfxZoneTest : public ::testing::TestWithParam<ZoneCase> {};

// A date written without a time keeps its day from UTC-10 to UTC+13; a trade time with a
// zone falls on the local day of that moment.
TEST_P(OfxZoneTest, DatesAreLocalDaysAtMidnight) {
    // The zone has to be set before ReadOfx runs, because the reader's conversion to local days
    // happens while it reads.
    const ScopedZone zone(GetParam().zone);

    const ImportRows read = ReadOfx(ExchangeFixturePath("statement.qfx"));

    std::vector<std::string> dates;
    for (const ImportRow& row : read.rows) {
        dates.push_back(IsoDate(row.date));
        // Turning the date into a local day and back must give the same value, which proves each
        // date is local midnight and carries no leftover hours.
        const LocalDate day = ToLocalDate(row.date);
        EXPECT_EQ(row.date, LocalTimeOf(day.year, day.month, day.day)) << Describe(row);
    }
    EXPECT_EQ(dates, GetParam().dates);
}

// Honolulu, at UTC-10, keeps New York's days. Tokyo and Auckland in February summer time are UTC+9
// and UTC+13, and they move rows 1, 2 and 4 one day later. The dates written without a time keep
// their day in all three zones.
INSTANTIATE_TEST_SUITE_P(
    OfxReader, OfxZoneTest,
    ::testing::Values(
        ZoneCase{"Honolulu",
                 "Pacific/Honolulu",
                 {"2024-02-12", "2024-03-05", "2024-04-10", "2024-04-25", "2024-06-28",
                  "2024-07-15", "2024-08-01", "2024-08-05", "2024-08-14", "2024-08-20"}},
        ZoneCase{"Tokyo",
                 "Asia/Tokyo",
                 {"2024-02-13", "2024-03-06", "2024-04-10", "2024-04-26", "2024-06-28",
                  "2024-07-15", "2024-08-01", "2024-08-05", "2024-08-14", "2024-08-20"}},
        ZoneCase{"AucklandInSummerTime",
                 "Pacific/Auckland",
                 {"2024-02-13", "2024-03-06", "2024-04-10", "2024-04-26", "2024-06-28",
                  "2024-07-15", "2024-08-01", "2024-08-05", "2024-08-14", "2024-08-20"}}),
    CaseName());

// ---- single transactions ----

// An OFX 1.x statement of the given transactions, with Acme Widgets (000000111) in its
// security list. In `transactions`, {T} stands for an INVTRAN of FITID E-1 traded on
// 2024-01-05 and {S} for the SECID of Acme Widgets.
std::string Statement(std::string transactions, bool securitiesFirst = false) {
    // The search resumes after the inserted text, so a replacement is never scanned again and the
    // loop ends.
    const auto replace = [&transactions](const std::string& from, const std::string& to) {
        for (std::size_t at = transactions.find(from); at != std::string::npos;
             at = transactions.find(from, at + to.size())) {
            transactions.replace(at, from.size(), to);
        }
    };
    // Every {T} gets FITID E-1 and a trade date of 2024-01-05, which is why every
    // single-transaction row is dated that day and every problem names "E-1".
    replace("{T}", "<INVTRAN>\n<FITID>E-1\n<DTTRADE>20240105\n</INVTRAN>\n");
    replace("{S}", "<SECID>\n<UNIQUEID>000000111\n<UNIQUEIDTYPE>CUSIP\n</SECID>\n");
    // This is an OFX 1.02 SGML header with CHARSET 1252, the same kind as statement.ofx.
    const std::string header =
        "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
        "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
        "<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n"
        "<DTSERVER>20240801\n<LANGUAGE>ENG\n</SONRS>\n</SIGNONMSGSRSV1>\n";
    // The transactions stand inside INVTRANLIST of one investment statement.
    const std::string statement =
        "<INVSTMTMSGSRSV1>\n<INVSTMTTRNRS>\n<TRNUID>1\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n"
        "</STATUS>\n<INVSTMTRS>\n<DTASOF>20240801\n<CURDEF>USD\n<INVACCTFROM>\n"
        "<BROKERID>broker.example\n<ACCTID>1\n</INVACCTFROM>\n<INVTRANLIST>\n"
        "<DTSTART>20240101\n<DTEND>20240801\n" +
        transactions + "</INVTRANLIST>\n</INVSTMTRS>\n</INVSTMTTRNRS>\n</INVSTMTMSGSRSV1>\n";
    // This list ties CUSIP 000000111 to the ticker ACME and the name Acme Widgets Inc, which is
    // how a {S} becomes "ACME (Acme Widgets Inc)".
    const std::string securities =
        "<SECLISTMSGSRSV1>\n<SECLIST>\n<STOCKINFO>\n<SECINFO>\n<SECID>\n<UNIQUEID>000000111\n"
        "<UNIQUEIDTYPE>CUSIP\n</SECID>\n<SECNAME>Acme Widgets Inc\n<TICKER>ACME\n</SECINFO>\n"
        "</STOCKINFO>\n</SECLIST>\n</SECLISTMSGSRSV1>\n";
    // Passing securitiesFirst puts the list before the statement, which is out of the order OFX's
    // DTD gives.
    return header + (securitiesFirst ? securities + statement : statement + securities) +
           "</OFX>\n";
}

struct TransactionCase {
    const char* name;
    const char* transaction;
    // An empty string means no row is expected, and the same holds for problem.
    const char* row;      // the row it gives, or
    const char* problem;  // the problem it is
};

class OfxTransactionTest : public ::testing::TestWithParam<TransactionCase> {
protected:
    ScopedZone zone{"America/New_York"};
};

TEST_P(OfxTransactionTest, GivesItsRowOrNamesWhatIsWrong) {
    // Each case writes its own file in its own temporary folder.
    const TempFolder folder("ofx-transaction");
    const std::filesystem::path file = folder.Path() / "one.ofx";
    WriteFile(file, Statement(GetParam().transaction));

    const ImportRows read = ReadOfx(file.string());

    ASSERT_EQ(read.error, "");
    // The first character of the string is tested, so an empty expectation gives an empty list
    // instead of a list holding one empty string.
    const std::vector<std::string> rows =
        *GetParam().row ? std::vector<std::string>{GetParam().row} : std::vector<std::string>{};
    const std::vector<std::string> problems = *GetParam().problem
                                                  ? std::vector<std::string>{GetParam().problem}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(Describe(read.rows), rows);
    EXPECT_EQ(Describe(read.problems), problems);
}

// With the price omitted, the price comes from the total: (105 - 5 commission) / 10 units = 10.
// The SettlementDateWithoutTradeDate case yields the same row, dated by DTSETTLE.
constexpr const char* kBuyOfTen =
    "1 Buy 2024-01-05 ACME (Acme Widgets Inc) shares 10 price 10 amount 0 commission 5 "
    "ratio 0:0 \"\"";
// NUMERATOR 1.5 over DENOMINATOR 1, or NEWUNITS 90 over OLDUNITS 60 when no ratio is given, both
// come out as whole shares 3:2.
constexpr const char* kThreeForTwo =
    "1 Split 2024-01-05 ACME (Acme Widgets Inc) shares 0 price 0 amount 0 commission 0 "
    "ratio 3:2 \"\"";

// For a sale, the price comes from the total with the commission added back: (95 + 5) / 10 = 10.
// For a buy whose costs exceed the total: (20 - 50) / 10 = -3, which is refused as negative. The
// ratio 0.333333 rounds to 1:3, but 1:100000 is refused. A transfer with negative units becomes a
// sale at price 0. A transaction with no FITID is named by its number instead.
INSTANTIATE_TEST_SUITE_P(
    OfxReader, OfxTransactionTest,
    ::testing::Values(
        // LibOFX reads the omitted UNITPRICE as 0.
        TransactionCase{"PriceOmittedIsTakenFromTheTotal",
                        "<BUYSTOCK>\n<INVBUY>\n{T}{S}<UNITS>10\n<COMMISSION>5\n<TOTAL>-105\n"
                        "<SUBACCTSEC>CASH\n<SUBACCTFUND>CASH\n</INVBUY>\n<BUYTYPE>BUY\n"
                        "</BUYSTOCK>\n",
                        kBuyOfTen, ""},
        TransactionCase{"SalePricedZeroIsPricedFromTheTotal",
                        "<SELLSTOCK>\n<INVSELL>\n{T}{S}<UNITS>-10\n<UNITPRICE>0\n<COMMISSION>5\n"
                        "<TOTAL>95\n<SUBACCTSEC>CASH\n<SUBACCTFUND>CASH\n</INVSELL>\n"
                        "<SELLTYPE>SELL\n</SELLSTOCK>\n",
                        "1 Sell 2024-01-05 ACME (Acme Widgets Inc) shares 10 price 10 amount 0 "
                        "commission 5 ratio 0:0 \"\"",
                        ""},
        TransactionCase{"CostsAboveTheTotal",
                        "<BUYSTOCK>\n<INVBUY>\n{T}{S}<UNITS>10\n<UNITPRICE>0\n<COMMISSION>50\n"
                        "<TOTAL>-20\n<SUBACCTSEC>CASH\n<SUBACCTFUND>CASH\n</INVBUY>\n"
                        "<BUYTYPE>BUY\n</BUYSTOCK>\n",
                        "", "1 | transaction \"E-1\": the unit price -3 is negative"},
        TransactionCase{"SettlementDateWithoutTradeDate",
                        "<BUYSTOCK>\n<INVBUY>\n<INVTRAN>\n<FITID>E-1\n<DTSETTLE>20240105\n"
                        "</INVTRAN>\n{S}<UNITS>10\n<UNITPRICE>10\n<COMMISSION>5\n<TOTAL>-105\n"
                        "<SUBACCTSEC>CASH\n<SUBACCTFUND>CASH\n</INVBUY>\n<BUYTYPE>BUY\n"
                        "</BUYSTOCK>\n",
                        kBuyOfTen, ""},
        TransactionCase{"NoDate",
                        "<INCOME>\n<INVTRAN>\n<FITID>E-1\n</INVTRAN>\n{S}<INCOMETYPE>DIV\n"
                        "<TOTAL>5\n<SUBACCTSEC>CASH\n<SUBACCTFUND>CASH\n</INCOME>\n",
                        "", "1 | transaction \"E-1\": the transaction has no trade date"},
        TransactionCase{"SecurityNotListed",
                        "<INCOME>\n{T}<SECID>\n<UNIQUEID>000000999\n<UNIQUEIDTYPE>CUSIP\n"
                        "</SECID>\n<INCOMETYPE>DIV\n<TOTAL>5\n<SUBACCTSEC>CASH\n"
                        "<SUBACCTFUND>CASH\n</INCOME>\n",
                        "",
                        "1 | transaction \"E-1\": the security \"000000999\" is not in the "
                        "file's list of securities"},
        TransactionCase{"NoShares",
                        "<BUYSTOCK>\n<INVBUY>\n{T}{S}<UNITS>0\n<UNITPRICE>10\n<TOTAL>0\n"
                        "<SUBACCTSEC>CASH\n<SUBACCTFUND>CASH\n</INVBUY>\n<BUYTYPE>BUY\n"
                        "</BUYSTOCK>\n",
                        "", "1 | transaction \"E-1\": the transaction moves no shares"},
        TransactionCase{
            "UnitsBeyondAFloat",
            "<BUYSTOCK>\n<INVBUY>\n{T}{S}<UNITS>1000000000000000000000000000000000000000000\n"
            "<UNITPRICE>10\n<TOTAL>-10\n<SUBACCTSEC>CASH\n<SUBACCTFUND>CASH\n"
            "</INVBUY>\n<BUYTYPE>BUY\n</BUYSTOCK>\n",
            "", "1 | transaction \"E-1\": the units 1e+42 is out of range"},
        TransactionCase{"IncomeWithoutTotal",
                        "<INCOME>\n{T}{S}<INCOMETYPE>DIV\n<SUBACCTSEC>CASH\n<SUBACCTFUND>CASH\n"
                        "</INCOME>\n",
                        "", "1 | transaction \"E-1\": the transaction has no total"},
        TransactionCase{"SplitOneAndAHalfForOne",
                        "<SPLIT>\n{T}{S}<SUBACCTSEC>CASH\n<OLDUNITS>60\n<NEWUNITS>90\n"
                        "<NUMERATOR>1.5\n<DENOMINATOR>1\n</SPLIT>\n",
                        kThreeForTwo, ""},
        TransactionCase{"SplitWithoutRatioFromItsUnits",
                        "<SPLIT>\n{T}{S}<SUBACCTSEC>CASH\n<OLDUNITS>60\n<NEWUNITS>90\n</SPLIT>\n",
                        kThreeForTwo, ""},
        TransactionCase{"SplitRoundedOneForThree",
                        "<SPLIT>\n{T}{S}<SUBACCTSEC>CASH\n<OLDUNITS>90\n<NEWUNITS>30\n"
                        "<NUMERATOR>0.333333\n<DENOMINATOR>1\n</SPLIT>\n",
                        "1 Split 2024-01-05 ACME (Acme Widgets Inc) shares 0 price 0 amount 0 "
                        "commission 0 ratio 1:3 \"\"",
                        ""},
        TransactionCase{"SplitOverZero",
                        "<SPLIT>\n{T}{S}<SUBACCTSEC>CASH\n<OLDUNITS>60\n<NEWUNITS>120\n"
                        "<NUMERATOR>2\n<DENOMINATOR>0\n</SPLIT>\n",
                        "", "1 | transaction \"E-1\": the split ratio 2:0 is not positive"},
        TransactionCase{"SplitOfNoWholeShares",
                        "<SPLIT>\n{T}{S}<SUBACCTSEC>CASH\n<OLDUNITS>100000\n<NEWUNITS>1\n"
                        "<NUMERATOR>1\n<DENOMINATOR>100000\n</SPLIT>\n",
                        "",
                        "1 | transaction \"E-1\": the split ratio 1:100000 is no ratio of whole "
                        "shares"},
        TransactionCase{"TransferWithoutActionGoesByTheSign",
                        "<TRANSFER>\n{T}{S}<SUBACCTSEC>CASH\n<UNITS>-10\n<POSTYPE>LONG\n"
                        "</TRANSFER>\n",
                        "1 Sell 2024-01-05 ACME (Acme Widgets Inc) shares 10 price 0 amount 0 "
                        "commission 0 ratio 0:0 \"\"",
                        ""},
        TransactionCase{"NoFitIdNamesThePlace",
                        "<MARGININTEREST>\n<INVTRAN>\n<DTTRADE>20240105\n</INVTRAN>\n"
                        "<TOTAL>-7.50\n<SUBACCTFUND>MARGIN\n</MARGININTEREST>\n",
                        "", "1 | transaction 1: the action \"MARGININTEREST\" is not recorded"}),
    CaseName());

// The symbol and company name must come out the same whichever order the security list and the
// statement stand in the file.
TEST_F(OfxReaderTest, SecurityListBeforeTheStatementStillNamesSymbols) {
    const TempFolder folder("ofx-securities-first");
    const std::filesystem::path file = folder.Path() / "first.ofx";
    WriteFile(file, Statement("<INCOME>\n{T}{S}<INCOMETYPE>DIV\n<TOTAL>5\n<SUBACCTSEC>CASH\n"
                              "<SUBACCTFUND>CASH\n</INCOME>\n",
                              true));

    const ImportRows read = ReadOfx(file.string());

    EXPECT_EQ(read.error, "");
    EXPECT_EQ(Describe(read.rows),
              std::vector<std::string>{"1 Dividend 2024-01-05 ACME (Acme Widgets Inc) shares 0 "
                                       "price 0 amount 5 commission 0 ratio 0:0 \"\""});
}

// ---- files that are not read ----

struct RefusalCase {
    const char* name;
    const char* fileName;
    // nullopt means no file is written at all, which is how the "does not exist" case arises.
    std::optional<std::string> content;  // none: the file is not made
    const char* error;                   // after `the file "PATH" `
};

class OfxRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A refusal is all or nothing: the error names the path, and no row or problem is given alongside
// it.
TEST_P(OfxRefusalTest, RefusesTheFileAndNamesIt) {
    const TempFolder folder("ofx-refusal");
    const std::filesystem::path file = folder.Path() / GetParam().fileName;
    if (GetParam().content) {
        WriteFile(file, *GetParam().content);
    }

    const ImportRows read = ReadOfx(file.string());

    EXPECT_EQ(read.error, "the file \"" + file.string() + "\" " + GetParam().error);
    EXPECT_TRUE(read.rows.empty());
    EXPECT_TRUE(read.problems.empty());
}

// This is a valid OFX file, but it holds only a checking account's bank statement and no
// investment statement.
std::string BankStatement() {
    return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
           "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
           "<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n"
           "<DTSERVER>20240201\n<LANGUAGE>ENG\n</SONRS>\n</SIGNONMSGSRSV1>\n<BANKMSGSRSV1>\n"
           "<STMTTRNRS>\n<TRNUID>1\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<STMTRS>\n"
           "<CURDEF>USD\n<BANKACCTFROM>\n<BANKID>123456789\n<ACCTID>0001\n<ACCTTYPE>CHECKING\n"
           "</BANKACCTFROM>\n<BANKTRANLIST>\n<DTSTART>20240101\n<DTEND>20240201\n<STMTTRN>\n"
           "<TRNTYPE>DEBIT\n<DTPOSTED>20240105\n<TRNAMT>-20.00\n<FITID>B1\n<NAME>Grocer\n"
           "</STMTTRN>\n</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>100.00\n<DTASOF>20240201\n"
           "</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
}

std::string RandomBytes() {
    // The fixed seed gives the same 100000 bytes on every run, so a failure can be repeated.
    std::mt19937 random(20240105);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes += static_cast<char>(byte(random));
    }
    return bytes;
}

// CSV and QIF text in a file ending in .csv or .qif is refused the same way as junk bytes. The
// refusal turns on the content, since the RandomBytes case uses the .ofx extension.
INSTANTIATE_TEST_SUITE_P(
    OfxReader, OfxRefusalTest,
    ::testing::Values(RefusalCase{"Missing", "gone.ofx", std::nullopt, "does not exist"},
                      RefusalCase{"Empty", "empty.ofx", "", "is no OFX file"},
                      RefusalCase{"Csv", "activity.csv",
                                  "Date,Action,Symbol\r\n01/05/2024,Buy,ACME\r\n",
                                  "is no OFX file"},
                      RefusalCase{"Qif", "export.qif",
                                  "!Type:Invst\nD1/5/2024\nNBuy\nYAcme\nQ10\nI5\n^\n",
                                  "is no OFX file"},
                      RefusalCase{"RandomBytes", "junk.ofx", RandomBytes(), "is no OFX file"},
                      RefusalCase{"BankStatementOnly", "checking.ofx", BankStatement(),
                                  "holds no investment statement"}),
    CaseName());

TEST(OfxReader, RefusesAFolderAndAFileLargerThan64MiB) {
    const TempFolder folder("ofx-large");
    const std::filesystem::path large = folder.Path() / "large.ofx";
    WriteFile(large, "");
    // resize_file makes the file one byte over 64 MiB without writing its content, which is the
    // smallest size that must be refused.
    std::filesystem::resize_file(large, std::uintmax_t{64} * 1024 * 1024 + 1);

    EXPECT_EQ(ReadOfx(large.string()).error,
              "the file \"" + large.string() + "\" is larger than 64 MiB");
    // A folder is refused as "no file", even though it exists at that path.
    EXPECT_EQ(ReadOfx(folder.Path().string()).error,
              "the file \"" + folder.Path().string() + "\" is no file");
}

// A statement cut off anywhere gives what LibOFX could read of it, or an error; never a
// crash or a hang.
TEST_F(OfxReaderTest, StatementCutOffAnywhereIsReadOrRefused) {
    const std::string whole = ExchangeFixture("statement.qfx");
    const TempFolder folder("ofx-cut");
    const std::filesystem::path file = folder.Path() / "cut.qfx";
    // Cutting every 97 bytes tries many ends, including ones inside tags and headers, while
    // keeping the number of reads small.
    for (std::size_t size = 0; size < whole.size(); size += 97) {
        WriteFile(file, whole.substr(0, size));

        const ImportRows read = ReadOfx(file.string());

        // Eleven is what the whole file gives, ten rows and one problem, so a cut-off file may
        // give less but never more.
        EXPECT_LE(read.rows.size() + read.problems.size(), 11u) << size;
        // When there is an error, the reader must give nothing else with it.
        EXPECT_TRUE(read.error.empty() || (read.rows.empty() && read.problems.empty())) << size;
    }
}

// LibOFX prints its complaints to stderr unless told not to; the reader says what is
// wrong in its own words and leaves LibOFX's switches as it found them.
TEST_F(OfxReaderTest, LibOfxSaysNothingOnStderr) {
    const TempFolder folder("ofx-quiet");
    const std::filesystem::path junk = folder.Path() / "junk.ofx";
    WriteFile(junk, RandomBytes());
    // The security list before the statement is out of the order OFX's DTD gives.
    const std::filesystem::path misplaced = folder.Path() / "misplaced.ofx";
    WriteFile(misplaced, Statement("<INCOME>\n{T}{S}<INCOMETYPE>DIV\n<TOTAL>5\n<SUBACCTSEC>CASH\n"
                                   "<SUBACCTFUND>CASH\n</INCOME>\n",
                                   true));
    // This is LibOFX's global switch for printing error messages. Its value before the reads is
    // compared with its value after them, so the reader must put back whatever it changed.
    const int errorMessages = ofx_ERROR_msg;

    ::testing::internal::CaptureStderr();
    const ImportRows junkRead = ReadOfx(junk.string());
    const ImportRows misplacedRead = ReadOfx(misplaced.string());
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(printed, "");
    EXPECT_NE(junkRead.error, "");
    // The misplaced security list still gives its one dividend, so silencing LibOFX must not cost
    // any rows.
    EXPECT_EQ(misplacedRead.rows.size(), 1u);
    EXPECT_EQ(ofx_ERROR_msg, errorMessages);
}

// ---- the preview ----

// A portfolio that holds the statement's first purchase already, and sold 70 of its
// shares before the statement's sale of 40: the purchase is not made twice and the sale
// of more than is held is not made at all.
TEST_F(OfxReaderTest, PreviewSkipsADuplicateAndAnOversoldSale) {
    // The clock stands after every date in the statement, so no row lies in the future.
    const ScopedClock clock(LocalTimeOf(2024, 9, 1, 12));
    Settings settings;
    CKx7Doc doc(settings);
    // This lot matches the statement's first buy on date, symbol, shares and price, and that makes
    // transaction 1 a duplicate.
    CPurchase& lot = AddLot(doc, "ACME", 100, 10.5f, LocalTimeOf(2024, 1, 5), "Acme Widgets Inc");
    lot.AddSale(70, 11, LocalTimeOf(2024, 1, 20), 0, "", 0);
    // Held shares are recomputed after the sale: 100 - 70 = 30 remain before the statement's sale
    // of 40 on 2024-02-01.
    lot.RecomputeHeldShares();
    const ImportRows read = ReadOfx(ExchangeFixturePath("statement.ofx"));
    ASSERT_EQ(read.error, "");

    const ImportPlan plan = PlanImport(doc, read, ImportMatching::kFifo);

    std::vector<std::string> planned;
    for (const PlannedRow& row : plan.rows) {
        planned.push_back(std::to_string(row.row.line) + " " + row.skipped);
    }
    // Rows 3 to 7 are recorded, which gives 5. Skipped is 4: the two rows skipped here plus the
    // two transactions the reader could not read, which are the ones counted in unread.
    EXPECT_EQ(planned,
              (std::vector<std::string>{
                  "1 the portfolio already has this record (same date, symbol, shares and price)",
                  "2 a sale of 40.0000 shares, but only 30.0000 are held then", "3 ", "4 ", "5 ",
                  "6 ", "7 "}));
    EXPECT_EQ(plan.unread.size(), 2u);
    EXPECT_EQ(plan.recorded, 5);
    EXPECT_EQ(plan.skipped, 4);
}

}  // namespace
