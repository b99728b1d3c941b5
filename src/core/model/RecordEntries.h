#pragma once

#include <cstdint>
#include <string>

#include "core/model/Dividend.h"

// How a sale picks the lots it draws on. The first three are the sale form's choices in
// their order (the form's index); later methods are appended so that those stay.
enum class SaleMethod {
    kFifo,         // the head of the purchase list first
    kLifo,         // the tail of the purchase list first
    kCustom,       // the person chooses the shares of each lot
    kAverageCost,  // every lot in proportion to its shares, at the average cost
    kHifo,         // the highest purchase price first
    kLeastTax,     // losses first, then long-term gains, then short-term gains
};

// What the transaction forms hand to the document's operations, one record each.

struct PurchaseEntry {
    std::string symbol;
    std::string companyName;
    float shares = 0;
    float price = 0;
    std::int64_t date = 0;
    float commission = 0;
    std::string purchaseType;
    std::string comment;
};

struct GrantEntry {
    std::string symbol;
    std::string companyName;
    float shares = 0;
    float strikePrice = 0;
    std::int64_t date = 0;
    std::string optionType;
    std::int32_t vestingSchedule = 0;
    std::string grantId;
    std::string comment;
};

// A sale of `shares` of `symbol` ("SYM-O" sells the symbol's grants), matched to lots by
// `method`.
struct SaleEntry {
    std::string symbol;
    float shares = 0;
    float price = 0;
    std::int64_t date = 0;
    float commission = 0;
    SaleMethod method = SaleMethod::kFifo;
    std::string comment;
};

struct DividendEntry {
    std::string symbol;
    DividendKind kind = DividendKind::kCash;
    float amount = 0;  // money for a cash dividend, a share count otherwise
    std::int64_t date = 0;
    std::string comment;
};

// The fields of a lot the record editor changes; the symbol and company stay.
struct PurchaseEdit {
    float shares = 0;
    float price = 0;
    std::int64_t date = 0;
    float commission = 0;
    std::string purchaseType;
    std::string comment;
};

// The fields of one sale record the record editor changes.
struct SaleEdit {
    float shares = 0;
    float price = 0;
    std::int64_t date = 0;
    float commission = 0;
    std::string comment;
};

// The fields of a dividend the record editor changes.
struct DividendEdit {
    DividendKind dividendKind = DividendKind::kCash;
    float amount = 0;
    std::int64_t date = 0;
    std::string comment;
};
