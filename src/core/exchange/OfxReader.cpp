/*
 * Reads an OFX investment statement into import rows through LibOFX. ReadOfx first checks the file
 * on disk. ParseWithLibOfx then runs LibOFX under a process-wide mutex with its messages switched
 * off, and four callbacks copy statuses, accounts, securities and investment transactions into one
 * OfxContent. A TradeReader then turns each transaction into a row: it looks up the security by
 * its unique ID, checks that every number fits a float, and maps the OFX action to a buy, sale,
 * transfer, dividend, reinvestment or split. A refused transaction becomes a problem that carries
 * its sequence number as its line.
 */
#include "core/exchange/OfxReader.h"

#include <libofx/libofx.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/exchange/SplitRatio.h"
#include "core/model/LocalTime.h"
#include "core/model/PlainText.h"

namespace {

// Files above this size are refused before parsing. FileProblem's message spells the same limit as
// 64 MiB, so the two must change together.
constexpr std::uintmax_t kMaxOfxBytes = std::uintmax_t{64} * 1024 * 1024;

constexpr int kNumberDigits = 10;  // of a number in a message

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Ten significant digits in general format, so 2.5 prints as "2.5" and 1e40 as "1e+40". Should
// to_chars fail, the message shows "?" instead of a number.
std::string NumberText(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::general, kNumberDigits);
    return error == std::errc{} ? std::string(text.data(), end) : std::string("?");
}

// ---- what LibOFX hands over ----

struct OfxSecurity {
    std::string ticker;
    std::string name;
};

// The fields of one investment transaction the rows are made of. LibOFX's own record
// points into the tree it frees when the file is read, and is some kilobytes large.
struct OfxTrade {
    // The 1-based position among the investment transactions, in the order LibOFX hands them over.
    // It serves as the line of the row or problem made from the transaction.
    int number = 0;
    InvTransactionType type = OFX_BUYSTOCK;
    std::string fitId;
    std::string securityId;
    std::string memo;
    // Unset when neither DTTRADE nor DTSETTLE was given, or when both were implied at time 0.
    std::optional<std::int64_t> date;
    std::optional<double> units;
    std::optional<double> unitPrice;
    std::optional<double> total;
    std::optional<double> commission;
    std::optional<double> fees;
    std::optional<double> numerator;
    std::optional<double> denominator;
    std::optional<double> oldUnits;
    std::optional<double> newUnits;
    // Set only when the file gave a transfer action: true for IN, false for any other action.
    std::optional<bool> transferIn;
};

struct OfxContent {
    bool isOfx = false;  // LibOFX found any OFX element it reports
    bool hasInvestmentStatement = false;
    std::unordered_map<std::string, OfxSecurity> securities;  // by UNIQUEID
    std::vector<OfxTrade> trades;
};

// LibOFX's texts are fixed arrays, terminated when their flag says they are valid.
template <std::size_t N>
std::string Text(int valid, const char (&text)[N]) {
    // Reads at most N chars, so an array without a terminator still ends. Surrounding whitespace
    // is trimmed, and an invalid field reads as empty, which the callers treat as missing.
    return valid ? std::string(TrimmedView(std::string_view(text, ::strnlen(text, N)))) : "";
}

template <typename T>
std::optional<T> IfValid(int valid, T value) {
    return valid ? std::optional<T>(value) : std::nullopt;
}

// LibOFX makes an element the SGML parser implied, such as a DTTRADE left out before a
// DTSETTLE, a valid date at time 0.
std::optional<std::int64_t> Date(int valid, std::time_t time) {
    // As a consequence, a date of exactly the epoch is also read as missing.
    return valid && time != 0 ? std::optional<std::int64_t>(time) : std::nullopt;
}

// DTTRADE, which LibOFX calls the date initiated, or else DTSETTLE, the date posted.
std::optional<std::int64_t> TradeDate(const OfxTransactionData& data) {
    const std::optional<std::int64_t> traded = Date(data.date_initiated_valid, data.date_initiated);
    // A transaction with only DTSETTLE takes that day; with both, DTTRADE wins.
    return traded ? traded : Date(data.date_posted_valid, data.date_posted);
}

// The pointer each callback receives is the OfxContent that ParseWithLibOfx registered. That
// content must outlive the call to libofx_proc_file.
OfxContent& ContentOf(void* content) {
    return *static_cast<OfxContent*>(content);
}

int OnStatus(const OfxStatusData /*data*/, void* content) {
    // Any status element marks the file as OFX, even one with no account or transaction.
    ContentOf(content).isOfx = true;
    return 0;
}

int OnAccount(const OfxAccountData data, void* content) {
    OfxContent& read = ContentOf(content);
    read.isOfx = true;
    // Sticky: once an investment or 401(k) account has been seen, a later account of another type
    // in the same file does not clear the flag.
    read.hasInvestmentStatement =
        read.hasInvestmentStatement ||
        (data.account_type_valid && (data.account_type == OfxAccountData::OFX_INVESTMENT ||
                                     data.account_type == OfxAccountData::OFX_401K));
    return 0;
}

int OnSecurity(const OfxSecurityData data, void* content) {
    OfxContent& read = ContentOf(content);
    read.isOfx = true;
    const std::string id = Text(data.unique_id_valid, data.unique_id);
    // No transaction can find a security without a UNIQUEID, so it is dropped. emplace keeps the
    // first of two securities with the same ID.
    if (!id.empty()) {
        read.securities.emplace(id, OfxSecurity{.ticker = Text(data.ticker_valid, data.ticker),
                                                .name = Text(data.secname_valid, data.secname)});
    }
    return 0;
}

int OnTransaction(const OfxTransactionData data, void* content) {
    OfxContent& read = ContentOf(content);
    read.isOfx = true;
    if (!data.invtransactiontype_valid) {
        return 0;  // a bank or card statement's transaction
    }
    // Numbered before the push, so the first transaction is 1. Transactions refused later keep
    // their numbers, so the numbers stay in step with the file's order.
    read.trades.push_back(OfxTrade{
        .number = static_cast<int>(read.trades.size()) + 1,
        .type = data.invtransactiontype,
        .fitId = Text(data.fi_id_valid, data.fi_id),
        .securityId = Text(data.unique_id_valid, data.unique_id),
        .memo = Text(data.memo_valid, data.memo),
        .date = TradeDate(data),
        .units = IfValid(data.units_valid, data.units),
        .unitPrice = IfValid(data.unitprice_valid, data.unitprice),
        .total = IfValid(data.amount_valid, data.amount),
        .commission = IfValid(data.commission_valid, data.commission),
        .fees = IfValid(data.fees_valid, data.fees),
        .numerator = IfValid(data.numerator_valid, data.numerator),
        .denominator = IfValid(data.denominator_valid, data.denominator),
        .oldUnits = IfValid(data.oldunits_valid, data.oldunits),
        .newUnits = IfValid(data.newunits_valid, data.newunits),
        .transferIn = IfValid(data.transfer_action_valid,
                              data.transfer_action == OfxTransactionData::OFX_TFERACTION_IN),
    });
    return 0;
}

// LibOFX prints its messages to stderr as process-wide switches say; the reader gives
// its own, so it turns them off for the call and puts them back after it.
class QuietLibOfx {
public:
    // Zeroes each switch and remembers its old value. The destructor writes the old values back,
    // so the quiet lasts exactly as long as this object.
    QuietLibOfx() {
        for (std::size_t i = 0; i < kFlags.size(); ++i) {
            m_saved[i] = std::exchange(*kFlags[i], 0);
        }
    }
    ~QuietLibOfx() {
        for (std::size_t i = 0; i < kFlags.size(); ++i) {
            *kFlags[i] = m_saved[i];
        }
    }
    QuietLibOfx(const QuietLibOfx&) = delete;
    QuietLibOfx& operator=(const QuietLibOfx&) = delete;

private:
    // Process-wide switches; m_saved keeps each one's value at the same index.
    static constexpr std::array<int*, 12> kFlags = {
        &ofx_PARSER_msg, &ofx_DEBUG_msg,   &ofx_DEBUG1_msg, &ofx_DEBUG2_msg,
        &ofx_DEBUG3_msg, &ofx_DEBUG4_msg,  &ofx_DEBUG5_msg, &ofx_STATUS_msg,
        &ofx_INFO_msg,   &ofx_WARNING_msg, &ofx_ERROR_msg,  &ofx_show_position,
    };
    std::array<int, kFlags.size()> m_saved{};
};

struct ContextDeleter {
    // Lets unique_ptr free the LibOFX context on every return from ParseWithLibOfx.
    void operator()(void* context) const { libofx_free_context(context); }
};

OfxContent ParseWithLibOfx(const std::string& path) {
    // LibOFX's switches and the SP_ENCODING it puts into the environment are shared by
    // the whole process.
    static std::mutex libOfxInUse;
    // Held for the whole parse, so two imports never flip the switches or the environment at the
    // same time. QuietLibOfx is made after the lock, so the switches are restored before another
    // thread can enter.
    const std::lock_guard<std::mutex> lock(libOfxInUse);
    const QuietLibOfx quiet;
    OfxContent content;
    // Declared after content, so it is freed first, and the callbacks' target stays alive for as
    // long as the context does.
    const std::unique_ptr<void, ContextDeleter> context(libofx_get_new_context());
    if (!context) {
        // Without a context the content stays empty, and ReadOfx then reports that the file is no
        // OFX file.
        return content;
    }
    ofx_set_status_cb(context.get(), OnStatus, &content);
    ofx_set_account_cb(context.get(), OnAccount, &content);
    ofx_set_security_cb(context.get(), OnSecurity, &content);
    ofx_set_transaction_cb(context.get(), OnTransaction, &content);
    // Its answer says little: one element out of place makes it 1 after every
    // transaction was handed over, so what was handed over decides.
    libofx_proc_file(context.get(), path.c_str(), OFX);
    return content;
}

// ---- the file as a whole ----

std::string FileNamed(const std::string& path) {
    return "the file " + Quoted(path);
}

// Why the file cannot be given to LibOFX, if it cannot: LibOFX itself says no more than
// that it read nothing.
std::string FileProblem(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return FileNamed(path) + " does not exist";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return FileNamed(path) + " is no file";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Opening the file shows that it can be read, which its size alone does not. A failed
    // file_size also ends up here.
    if (error || !std::ifstream(path).is_open()) {
        return FileNamed(path) + " cannot be read";
    }
    // Checked after readability, so a large file that cannot be read is reported as unreadable.
    if (size > kMaxOfxBytes) {
        return FileNamed(path) + " is larger than 64 MiB";
    }
    // An empty answer means LibOFX may be given the file. ReadOfx takes any other text as the
    // error of the whole file.
    return "";
}

// ---- actions ----

enum class TradeKind { kBuy, kSell, kTransfer, kIncome, kReinvest, kSplit, kNotRecorded };

struct TradeName {
    InvTransactionType type;
    std::string_view name;  // the OFX element
    TradeKind kind;
};

// A type missing from this table is reported as unknown by its number. A type listed as
// kNotRecorded is reported by its element name.
constexpr std::array kTradeNames = {
    TradeName{OFX_BUYSTOCK, "BUYSTOCK", TradeKind::kBuy},
    TradeName{OFX_BUYMF, "BUYMF", TradeKind::kBuy},
    TradeName{OFX_BUYOTHER, "BUYOTHER", TradeKind::kBuy},
    TradeName{OFX_SELLSTOCK, "SELLSTOCK", TradeKind::kSell},
    TradeName{OFX_SELLMF, "SELLMF", TradeKind::kSell},
    TradeName{OFX_SELLOTHER, "SELLOTHER", TradeKind::kSell},
    TradeName{OFX_TRANSFER, "TRANSFER", TradeKind::kTransfer},
    TradeName{OFX_INCOME, "INCOME", TradeKind::kIncome},
    TradeName{OFX_REINVEST, "REINVEST", TradeKind::kReinvest},
    TradeName{OFX_SPLIT, "SPLIT", TradeKind::kSplit},
    // Bonds and options, which a portfolio of shares does not hold, money moving without
    // shares, and moves between the broker's own subaccounts.
    TradeName{OFX_BUYDEBT, "BUYDEBT", TradeKind::kNotRecorded},
    TradeName{OFX_SELLDEBT, "SELLDEBT", TradeKind::kNotRecorded},
    TradeName{OFX_BUYOPT, "BUYOPT", TradeKind::kNotRecorded},
    TradeName{OFX_SELLOPT, "SELLOPT", TradeKind::kNotRecorded},
    TradeName{OFX_CLOSUREOPT, "CLOSUREOPT", TradeKind::kNotRecorded},
    TradeName{OFX_INVEXPENSE, "INVEXPENSE", TradeKind::kNotRecorded},
    TradeName{OFX_MARGININTEREST, "MARGININTEREST", TradeKind::kNotRecorded},
    TradeName{OFX_RETOFCAP, "RETOFCAP", TradeKind::kNotRecorded},
    TradeName{OFX_JRNLFUND, "JRNLFUND", TradeKind::kNotRecorded},
    TradeName{OFX_JRNLSEC, "JRNLSEC", TradeKind::kNotRecorded},
    TradeName{OFX_INVBANKTRAN, "INVBANKTRAN", TradeKind::kNotRecorded},
};

const TradeName* NameOf(InvTransactionType type) {
    const auto found = std::find_if(kTradeNames.begin(), kTradeNames.end(),
                                    [type](const TradeName& name) { return name.type == type; });
    // nullptr for a type the table does not list.
    return found == kTradeNames.end() ? nullptr : &*found;
}

// ---- one transaction ----

using Securities = std::unordered_map<std::string, OfxSecurity>;

// Makes one transaction a row; the first thing wrong with it is its problem.
class TradeReader {
public:
    // Keeps references to the transaction and the securities, so both must outlive the reader.
    // ReadOfx keeps them in content for its whole loop.
    TradeReader(const OfxTrade& trade, const Securities& securities)
        : m_trade(trade), m_securities(securities) {}

    // Checks run in a fixed order: kind, date, security, numbers, then the fields of the kind
    // itself. Each check stops at the first failure, so Problem names only the first fault. Call
    // it once, because it moves the row out.
    std::optional<ImportRow> Read() {
        const std::optional<TradeKind> kind = Kind();
        if (!kind) {
            return std::nullopt;
        }
        m_row.line = m_trade.number;
        m_row.comment = m_trade.memo;
        if (!Date() || !Security() || !Numbers()) {
            return std::nullopt;
        }
        if (!ReadKind(*kind)) {
            return std::nullopt;
        }
        return std::move(m_row);
    }

    const std::string& Problem() const { return m_problem; }

private:
    // Names the transaction by its FITID when it has one and by its number otherwise, as in:
    // transaction 3: the transaction has no units. It returns false, so a check can simply return
    // Fail(...).
    bool Fail(const std::string& reason) {
        const std::string name =
            m_trade.fitId.empty() ? std::to_string(m_trade.number) : Quoted(m_trade.fitId);
        m_problem = "transaction " + name + ": " + reason;
        return false;
    }

    std::optional<TradeKind> Kind() {
        const TradeName* name = NameOf(m_trade.type);
        if (!name) {
            // The raw enum value is the only name such a type has here.
            Fail("the action " + std::to_string(static_cast<int>(m_trade.type)) + " is unknown");
            return std::nullopt;
        }
        if (name->kind == TradeKind::kNotRecorded) {
            Fail("the action " + Quoted(name->name) + " is not recorded");
            return std::nullopt;
        }
        return name->kind;
    }

    bool ReadKind(TradeKind kind) {
        switch (kind) {
            case TradeKind::kBuy:
                return ReadShares(ImportAction::kBuy);
            case TradeKind::kSell:
                return ReadShares(ImportAction::kSell);
            case TradeKind::kReinvest:
                return ReadShares(ImportAction::kReinvestDividend);
            case TradeKind::kTransfer:
                return ReadTransfer();
            case TradeKind::kIncome:
                return ReadIncome();
            case TradeKind::kSplit:
                return ReadSplit();
            // Not reached through Read, because Kind refuses kNotRecorded first.
            case TradeKind::kNotRecorded:
                break;
        }
        return false;
    }

    bool Date() {
        if (!m_trade.date) {
            return Fail("the transaction has no trade date");
        }
        // Keeps only the local calendar day and stores midnight of it. A trade at 09:00 and one at
        // 15:30 on the same day therefore get the same date, which is what PlanImport's duplicate
        // check compares.
        const LocalDate day = ToLocalDate(*m_trade.date);
        m_row.date = LocalTimeOf(day.year, day.month, day.day);
        return true;
    }

    bool Security() {
        if (m_trade.securityId.empty()) {
            return Fail("the transaction names no security");
        }
        const auto listed = m_securities.find(m_trade.securityId);
        if (listed == m_securities.end()) {
            return Fail("the security " + Quoted(m_trade.securityId) +
                        " is not in the file's list of securities");
        }
        const OfxSecurity& security = listed->second;
        // The ticker is preferred. A security with only a name uses that name as its symbol, so an
        // empty ticker with the name "Global Fund" gives "Global Fund" as both symbol and company.
        m_row.symbol = security.ticker.empty() ? security.name : security.ticker;
        m_row.company = security.name;
        if (m_row.symbol.empty()) {
            return Fail("the security " + Quoted(m_trade.securityId) + " has no ticker or name");
        }
        return true;
    }

    // Every number the transaction has must fit the float of a record.
    bool Numbers() {
        const std::array<std::pair<const std::optional<double>*, const char*>, 9> numbers = {{
            {&m_trade.units, "units"},
            {&m_trade.unitPrice, "unit price"},
            {&m_trade.total, "total"},
            {&m_trade.commission, "commission"},
            {&m_trade.fees, "fees"},
            {&m_trade.numerator, "split numerator"},
            {&m_trade.denominator, "split denominator"},
            {&m_trade.oldUnits, "old units"},
            {&m_trade.newUnits, "new units"},
        }};
        for (const auto& [value, what] : numbers) {
            // Written as a negated <= so that NaN fails too. A value beyond the range of float
            // fails here before a cast could make it infinite. Fields that were left out are not
            // checked.
            if (*value && !(std::abs(**value) <= std::numeric_limits<float>::max())) {
                return Fail("the " + std::string(what) + " " + NumberText(**value) +
                            " is out of range");
            }
        }
        return true;
    }

    // Commission and fees together; either one missing counts as 0.
    double Costs() const { return m_trade.commission.value_or(0) + m_trade.fees.value_or(0); }

    // UNITPRICE, or the TOTAL spread over the shares where LibOFX gave 0 or nothing.
    std::optional<double> Price(ImportAction action, double shares) const {
        if (m_trade.unitPrice && *m_trade.unitPrice != 0) {
            return m_trade.unitPrice;
        }
        if (!m_trade.total) {
            // unitPrice is unset or 0 at this point. A 0 comes back as 0, and an unset price makes
            // ReadShares fail.
            return m_trade.unitPrice;
        }
        const double money = std::abs(*m_trade.total);
        // TOTAL is signed by the flow of cash, so its size is taken. A buy's total is treated as
        // including the costs and a sale's as net of them. Buying 10 shares for -1005 with a
        // commission of 5 gives (1005 − 5) / 10 = 100. Selling them for 995 gives (995 + 5) / 10 =
        // 100. Shares refused 0, so this never divides by zero.
        return (action == ImportAction::kSell ? money + Costs() : money - Costs()) / shares;
    }

    bool Shares(double& shares) {
        if (!m_trade.units) {
            return Fail("the transaction has no units");
        }
        // The sign is dropped because the action says in or out. A transfer is the exception:
        // without its own direction, it still uses the sign.
        shares = std::abs(*m_trade.units);
        if (shares == 0) {
            return Fail("the transaction moves no shares");
        }
        return true;
    }

    bool ReadShares(ImportAction action) {
        double shares = 0;
        if (!Shares(shares)) {
            return false;
        }
        const std::optional<double> price = Price(action, shares);
        if (!price) {
            return Fail("the transaction has no unit price");
        }
        if (*price < 0) {
            return Fail("the unit price " + NumberText(*price) + " is negative");
        }
        m_row.action = action;
        m_row.shares = static_cast<float>(shares);
        m_row.price = static_cast<float>(*price);
        m_row.commission = static_cast<float>(Costs());
        if (action == ImportAction::kReinvestDividend) {
            // The money reinvested is the size of TOTAL, or price times shares when TOTAL is
            // missing, so 4 shares at 25 give 100.
            m_row.amount =
                static_cast<float>(m_trade.total ? std::abs(*m_trade.total) : *price * shares);
        }
        return true;
    }

    bool ReadTransfer() {
        double shares = 0;
        if (!Shares(shares)) {
            return false;
        }
        // A transfer moves shares without trading them, so a missing price is 0 rather than a
        // fault. TOTAL and the costs are not used.
        const double price = m_trade.unitPrice.value_or(0);
        if (price < 0) {
            return Fail("the unit price " + NumberText(price) + " is negative");
        }
        // The direction comes from the file's IN or OUT when given, and otherwise from the sign of
        // UNITS. So -50 units becomes a move out, recorded as a sale.
        const bool in = m_trade.transferIn.value_or(*m_trade.units > 0);
        m_row.action = in ? ImportAction::kBuy : ImportAction::kSell;
        m_row.transfer = true;
        m_row.shares = static_cast<float>(shares);
        m_row.price = static_cast<float>(price);
        return true;
    }

    bool ReadIncome() {
        // LibOFX reads a TOTAL left out as 0, and a dividend of nothing is no record.
        if (!m_trade.total || *m_trade.total == 0) {
            return Fail("the transaction has no total");
        }
        m_row.action = ImportAction::kCashDividend;
        // Kept signed, unlike the totals of trades in shares, so a negative TOTAL gives a negative
        // amount.
        m_row.amount = static_cast<float>(*m_trade.total);
        return true;
    }

    bool ReadSplit() {
        const bool hasRatio = m_trade.numerator && m_trade.denominator;
        const bool hasUnits = m_trade.newUnits && m_trade.oldUnits;
        if (!hasRatio && !hasUnits) {
            return Fail("the transaction has no split ratio");
        }
        // NUMERATOR and DENOMINATOR win over NEWUNITS and OLDUNITS when both pairs are present. A
        // pair with one half missing does not count.
        const double newShares = hasRatio ? *m_trade.numerator : *m_trade.newUnits;
        const double oldShares = hasRatio ? *m_trade.denominator : *m_trade.oldUnits;
        const std::string text = NumberText(newShares) + ":" + NumberText(oldShares);
        // Negated so that a NaN also fails here.
        if (!(newShares > 0 && oldShares > 0)) {
            return Fail("the split ratio " + text + " is not positive");
        }
        // Only the quotient is passed on, so 4:2 and 2:1 both reach SimplestSplitRatio as 2.0.
        // When it finds no ratio of whole shares, the split is refused.
        const std::optional<SplitRatio> ratio = SimplestSplitRatio(newShares / oldShares);
        if (!ratio) {
            return Fail("the split ratio " + text + " is no ratio of whole shares");
        }
        m_row.action = ImportAction::kSplit;
        m_row.newShares = ratio->newShares;
        m_row.oldShares = ratio->oldShares;
        return true;
    }

    const OfxTrade& m_trade;
    const Securities& m_securities;
    ImportRow m_row;
    std::string m_problem;
};

}  // namespace

// When the file is missing, unreadable, too large, not OFX, or has no investment account, only
// error is set. Otherwise every investment transaction ends up either as a row or as a problem, in
// the file's order. Nothing here sets cancelled.
ImportRows ReadOfx(const std::string& path) {
    ImportRows result;
    result.error = FileProblem(path);
    if (!result.error.empty()) {
        return result;
    }
    const OfxContent content = ParseWithLibOfx(path);
    // Decided by what the callbacks saw, not by the answer of libofx_proc_file.
    if (!content.isOfx) {
        result.error = FileNamed(path) + " is no OFX file";
        return result;
    }
    // No transaction is read unless an account was an investment or 401(k) account.
    if (!content.hasInvestmentStatement) {
        result.error = FileNamed(path) + " holds no investment statement";
        return result;
    }
    for (const OfxTrade& trade : content.trades) {
        TradeReader reader(trade, content.securities);
        std::optional<ImportRow> row = reader.Read();
        if (row) {
            result.rows.push_back(std::move(*row));
        } else {
            // The problem's line is the transaction's number, the same line a row made from it
            // would carry.
            result.problems.push_back({.line = trade.number, .reason = reader.Problem()});
        }
    }
    return result;
}
