#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

class CKx7Doc;
class CPurchase;
class CSale;

// Wash sales: a sale at a loss with a purchase of the same symbol within 30 days before or
// after it. The loss is disallowed for the shares the purchase replaces.
//
// How shares are matched:
// - Only ordinary lots count: a sale from an option grant is not checked, and a grant is
//   not a purchase that replaces shares (it is pay, not bought).
// - The losses are matched in date order (then by sale number), so an earlier loss takes
//   the replacement shares first; each replacement share is matched at most once.
// - A loss takes replacement lots oldest first, as many shares of each as it still needs.
// - The lot a part was sold from is not its own replacement, nor are the shares of another
//   lot sold in the same sale: they were sold, not bought back.
// - A replacement lot offers all its shares, those sold since included: the purchase
//   within the window is what disallows the loss.
// - Days are local calendar days, 30 of them either side of the sale's day.
// - When the replacement shares are fewer than the shares sold, the disallowed loss is
//   the part's loss times the shares replaced over the shares sold.

inline constexpr std::int64_t kWashSaleDays = 30;

// One part of a sale, recorded or planned: `shares` of `lot` sold on `date` for `gain`.
struct SoldPart {
    const CPurchase* lot = nullptr;
    float shares = 0;
    std::int64_t date = 0;
    std::int64_t sale = 0;          // the parts of one sale share it
    double gain = 0;                // as the realized-gains export counts it
    const CSale* record = nullptr;  // none for a planned part
};

// Shares of one purchase that replace shares sold at a loss.
struct WashReplacement {
    const CPurchase* lot = nullptr;
    float shares = 0;
};

struct WashSaleFlag {
    double disallowedLoss = 0;                  // a positive amount: the loss not allowed
    std::vector<WashReplacement> replacements;  // oldest first
};

// The recorded sale parts of `lots` (expiries left out), in the lots' order and each lot's
// sales in their order.
std::vector<SoldPart> RecordedParts(const std::vector<const CPurchase*>& lots);

// The flag of each part of `parts`, in their order (none where the part is no wash sale).
// `lots` are every lot of the parts' symbol, where the replacements are found.
std::vector<std::optional<WashSaleFlag>> MatchWashSales(const std::vector<const CPurchase*>& lots,
                                                        const std::vector<SoldPart>& parts);

// The recorded sale records of the portfolio sold from `soldFrom` up to before `soldBefore`
// that are wash sales, with their flags; the losses before them are matched too, since
// they may have taken the replacements.
std::unordered_map<const CSale*, WashSaleFlag> FindWashSales(
    const CKx7Doc& doc, std::int64_t soldFrom = std::numeric_limits<std::int64_t>::min(),
    std::int64_t soldBefore = std::numeric_limits<std::int64_t>::max());
