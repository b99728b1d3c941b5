#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a row of an imported file asks to record, before it is checked against the
// portfolio. Every reader (CSV through a mapping, QIF, OFX) gives these.
enum class ImportAction {
    kBuy,               // shares bought at a price (ShrsIn: price 0 unless the file says)
    kGrant,             // option grant (Velmora's own export only)
    kSell,              // shares sold at a price (ShrsOut: price 0 unless the file says)
    kExpire,            // options that expired unexercised (Velmora's own export only)
    kCashDividend,      // money paid
    kShareDividend,     // shares received as a dividend
    kReinvestDividend,  // a cash dividend reinvested: a purchase of shares at a price
    kSplit,             // newShares for oldShares
    kSymbolChange,      // symbol becomes newSymbol
};

// The action's name as the preview shows it and a saved mapping stores it ("Buy",
// "Share Dividend", ...), and the action of a name in any case.
std::string_view ImportActionName(ImportAction action);
std::optional<ImportAction> ImportActionNamed(std::string_view name);

struct ImportRow {
    int line = 0;  // the row's line in its file, for every message about it
    ImportAction action = ImportAction::kBuy;
    std::int64_t date = 0;  // local time, seconds since 1970
    std::string symbol;
    std::string company;
    float shares = 0;
    float price = 0;
    float amount = 0;  // the money of a cash dividend
    float commission = 0;
    std::string comment;
    std::string type;           // purchase or option type ("Direct Purchase", "ISO", ...)
    std::int32_t vesting = -1;  // a grant's vesting schedule index
    std::string grantId;
    std::int32_t lot = 0;    // a sale "as the file says": the file's lot number it draws on
    std::int32_t sale = -1;  // the file's sale number, which joins the records of one sale
    std::int32_t newShares = 0;
    std::int32_t oldShares = 0;
    std::string newSymbol;
    bool transfer = false;  // shares moved into or out of the account, not bought or sold
};

// A row a reader could not take, and why: "line 12: the date "31/02/2020" is no date".
struct ImportProblem {
    int line = 0;
    std::string reason;
};

// What a reader made of a file.
struct ImportRows {
    std::vector<ImportRow> rows;
    std::vector<ImportProblem> problems;
    std::string error;       // the file as a whole could not be read (wrong format, too large)
    bool cancelled = false;  // the reading was stopped through its progress
};

// Told now and then how far a long reading or planning has come, in units of the work's
// own (bytes, rows); answers false to stop it there. An empty one is never asked.
using ImportProgress = std::function<bool(std::size_t done, std::size_t total)>;

// How often a long loop asks its progress: seldom enough to cost nothing.
inline constexpr std::size_t kImportProgressEvery = 4096;
