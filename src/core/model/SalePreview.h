#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/RecordEntries.h"
#include "core/model/SaleMethods.h"
#include "core/model/WashSale.h"

class CKx7Doc;
class CPurchase;

// What a sale would realize by each method, side by side, before it is made: the sale
// form's table and the command line's dry run. Nothing in the portfolio changes.

// The methods a preview compares, in the order of its rows.
inline constexpr std::array<SaleMethod, 5> kPreviewMethods{
    SaleMethod::kFifo, SaleMethod::kLifo, SaleMethod::kAverageCost, SaleMethod::kHifo,
    SaleMethod::kLeastTax};

// One lot a method would take shares from.
struct PreviewPart {
    std::size_t index = 0;  // the lot's place in CKx7Doc::Purchases()
    const CPurchase* lot = nullptr;
    float shares = 0;
    std::int64_t purchaseDate = 0;
    double proceeds = 0;  // less the commission, which the first part carries
    double cost = 0;      // with the purchase commission's share
    double gain = 0;
    bool longTerm = false;
    std::optional<WashSaleFlag> washSale;
};

// One method's row: the lots taken, in the order taken, and their sums.
struct MethodPreview {
    SaleMethod method = SaleMethod::kFifo;
    std::optional<SaleRefusal> refusal;  // when set, no parts and sums of 0
    std::vector<PreviewPart> parts;
    double proceeds = 0;
    double cost = 0;
    double shortTermGain = 0;
    double longTermGain = 0;
    double disallowedLoss = 0;  // of the wash sales among the parts
};

// One row per method of kPreviewMethods for a sale of `sale.shares` of `sale.symbol` at
// `sale.price` on `sale.date` with `sale.commission` (its method is not read). Only the
// symbol's lots are read; the wash sales count the symbol's recorded sales as they would
// stand beside this one. Grants offer their exercisable options as last brought up to date.
std::vector<MethodPreview> PreviewSale(const CKx7Doc& doc, const SaleEntry& sale);
