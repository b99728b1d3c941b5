/*
 * Matches losses to replacement purchases for wash sales. RecordedParts turns each lot's recorded
 * sales into sold parts, with gains from FiguresOf. MatchWashSales picks the checked losses,
 * orders them by date, sale and index, and lets each take shares from one shared list of candidate
 * lots, whose matched counts keep what earlier losses took. SoldInEachSale sums the shares sold
 * per sale and lot, so a loss does not count shares sold in its own sale as replacements.
 * FindWashSales groups the portfolio by symbol and matches each symbol that has a checked loss in
 * the asked range.
 */
#include "core/model/WashSale.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "core/model/HoldingPeriod.h"
#include "core/model/Kx7Doc.h"
#include "core/model/SaleMethods.h"
#include "core/model/SymbolMap.h"

namespace {

// An ordinary lot that may replace shares sold, and how many of its shares have.
struct Candidate {
    const CPurchase* lot = nullptr;
    // Shares of this lot already given to earlier losses. They persist across every MatchLoss call
    // of one MatchWashSales, so each share replaces at most once.
    double matched = 0;
};

// The ordinary lots by the time they were bought, lots of one time in list order.
std::vector<Candidate> Candidates(const std::vector<const CPurchase*>& lots) {
    std::vector<Candidate> candidates;
    for (const CPurchase* lot : lots) {
        if (!lot->IsGrant()) {
            candidates.push_back({lot, 0.0});
        }
    }
    // A stable sort keeps list order among lots of one time. MatchLoss relies on this date order
    // both for its lower_bound and for taking the oldest lots first.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.lot->date < b.lot->date; });
    return candidates;
}

// Shares of one lot sold in one sale.
struct SaleShares {
    std::int64_t sale = 0;
    const CPurchase* lot = nullptr;
    double shares = 0;
};

// What every sale sold of each lot, ordered by sale and lot to be looked up.
std::vector<SaleShares> SoldInEachSale(const std::vector<SoldPart>& parts) {
    std::vector<SaleShares> sold;
    sold.reserve(parts.size());
    for (const SoldPart& part : parts) {
        sold.push_back({part.sale, part.lot, part.shares});
    }
    const auto before = [](const SaleShares& a, const SaleShares& b) {
        return std::tie(a.sale, a.lot) < std::tie(b.sale, b.lot);
    };
    std::sort(sold.begin(), sold.end(), before);
    std::vector<SaleShares> summed;
    for (const SaleShares& each : sold) {
        // After sorting, the entries of one sale and lot sit side by side. When the last summed
        // entry is not before this one, the two are equal in sale and lot, so (sale 5, lot A, 10)
        // and (5, A, 4) become one entry of 14.
        if (!summed.empty() && !before(summed.back(), each)) {
            summed.back().shares += each.shares;
        } else {
            summed.push_back(each);
        }
    }
    return summed;
}

// Binary search over the sorted, summed list; it gives 0 when the lot sold nothing in that sale.
double SharesSoldIn(const std::vector<SaleShares>& sold, std::int64_t sale, const CPurchase* lot) {
    const SaleShares key{sale, lot, 0.0};
    const auto found = std::lower_bound(
        sold.begin(), sold.end(), key, [](const SaleShares& a, const SaleShares& b) {
            return std::tie(a.sale, a.lot) < std::tie(b.sale, b.lot);
        });
    return found != sold.end() && found->sale == sale && found->lot == lot ? found->shares : 0.0;
}

constexpr std::int64_t kDay = 86400;

// Whether two times fall on local days at most kWashSaleDays apart. Close enough or far
// enough in seconds, that needs no time-zone conversion, since an offset moves by less
// than a day; only times 29 to 32 days apart are converted.
bool WithinWindow(std::int64_t a, std::int64_t b) {
    const std::int64_t apart = a > b ? a - b : b - a;
    // Parts up to 29 days apart in seconds fall at most 30 local days apart, whatever the offset.
    if (apart <= (kWashSaleDays - 1) * kDay) {
        return true;
    }
    // Parts 32 days apart or more in seconds fall more than 30 local days apart.
    if (apart >= (kWashSaleDays + 2) * kDay) {
        return false;
    }
    // Between those bounds, the local days decide. On a day with no clock change, a sale at 23:00
    // and a purchase 30 days and 2 hours later fall 31 local days apart, outside the window.
    const std::int64_t days = LocalDayNumber(a) - LocalDayNumber(b);
    return days >= -kWashSaleDays && days <= kWashSaleDays;
}

// Gains, sales from grants and parts without shares above the threshold never get a flag.
bool IsCheckedLoss(const SoldPart& part) {
    return part.gain < 0.0 && !part.lot->IsGrant() && HasShares(part.shares);
}

// The flag of one loss, taking the replacement shares it finds from `candidates`.
std::optional<WashSaleFlag> MatchLoss(const SoldPart& part, std::vector<Candidate>& candidates,
                                      const std::vector<SaleShares>& soldInSale) {
    // kReach is 32 days, which is wider than any pair WithinWindow accepts. Only lots bought from
    // part.date - 32 days up to before part.date + 32 days are scanned, and WithinWindow then
    // decides each of them.
    constexpr std::int64_t kReach = (kWashSaleDays + 2) * kDay;
    auto candidate = std::lower_bound(
        candidates.begin(), candidates.end(), part.date - kReach,
        [](const Candidate& each, std::int64_t first) { return each.lot->date < first; });
    double needed = part.shares;
    WashSaleFlag flag;
    for (; candidate != candidates.end() && candidate->lot->date < part.date + kReach &&
           needed > kShareThreshold;
         ++candidate) {
        if (candidate->lot == part.lot || !WithinWindow(candidate->lot->date, part.date)) {
            continue;
        }
        // A lot of 100 shares with 30 matched before and 20 sold in this same sale offers 50.
        const double room = candidate->lot->shares - candidate->matched -
                            SharesSoldIn(soldInSale, part.sale, candidate->lot);
        if (room <= kShareThreshold) {
            continue;
        }
        const double taken = std::min(needed, room);
        candidate->matched += taken;
        needed -= taken;
        flag.replacements.push_back({candidate->lot, static_cast<float>(taken)});
    }
    if (flag.replacements.empty()) {
        return std::nullopt;
    }
    // The disallowed loss is proportional when the replacements fall short. A loss of 200 on 10
    // shares with 4 replaced disallows 200 * 4 / 10 = 80. A need left within the threshold counts
    // as fully replaced.
    flag.disallowedLoss =
        needed <= kShareThreshold ? -part.gain : -part.gain * (part.shares - needed) / part.shares;
    return flag;
}

}  // namespace

std::vector<SoldPart> RecordedParts(const std::vector<const CPurchase*>& lots) {
    std::vector<SoldPart> parts;
    for (const CPurchase* lot : lots) {
        for (const CSale& sale : lot->sales) {
            if (sale.IsExpiry()) {
                continue;
            }
            parts.push_back({.lot = lot,
                             .shares = sale.shares,
                             .date = sale.date,
                             .sale = sale.saleNumber,
                             .gain = FiguresOf(*lot, sale.shares, sale.price, sale.commission).gain,
                             .record = &sale});
        }
    }
    return parts;
}

std::vector<std::optional<WashSaleFlag>> MatchWashSales(const std::vector<const CPurchase*>& lots,
                                                        const std::vector<SoldPart>& parts) {
    // One slot per part, in the parts' order; a slot stays empty unless its part is a matched
    // loss.
    std::vector<std::optional<WashSaleFlag>> flags(parts.size());
    std::vector<std::size_t> losses;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (IsCheckedLoss(parts[i])) {
            losses.push_back(i);
        }
    }
    if (losses.empty()) {
        return flags;
    }
    // The index in the key makes the order total, so losses with equal date and sale keep their
    // places in parts.
    std::sort(losses.begin(), losses.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(parts[a].date, parts[a].sale, a) <
               std::tie(parts[b].date, parts[b].sale, b);
    });
    // Built from every part, gains and grant sales included, so any share sold in the loss's own
    // sale is left out of a lot's room.
    const std::vector<SaleShares> soldInSale = SoldInEachSale(parts);
    // One candidate list serves all the losses, so the matched counts carry from one loss to the
    // next.
    std::vector<Candidate> candidates = Candidates(lots);
    for (std::size_t i : losses) {
        flags[i] = MatchLoss(parts[i], candidates, soldInSale);
    }
    return flags;
}

std::unordered_map<const CSale*, WashSaleFlag> FindWashSales(const CKx7Doc& doc,
                                                             std::int64_t soldFrom,
                                                             std::int64_t soldBefore) {
    SymbolMap<std::vector<const CPurchase*>> bySymbol;
    for (const auto& lot : doc.Purchases()) {
        bySymbol[lot->symbol].push_back(lot.get());
    }
    const auto asked = [&](const SoldPart& part) {
        return part.date >= soldFrom && part.date < soldBefore;
    };
    std::unordered_map<const CSale*, WashSaleFlag> found;
    for (const auto& [symbol, lots] : bySymbol) {
        const std::vector<SoldPart> parts = RecordedParts(lots);
        // Symbols without a checked loss in the range are skipped before any matching.
        if (std::none_of(parts.begin(), parts.end(), [&](const SoldPart& part) {
                return asked(part) && IsCheckedLoss(part);
            })) {
            continue;
        }
        std::vector<std::optional<WashSaleFlag>> flags = MatchWashSales(lots, parts);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Flags of parts outside the range are worked out but not kept.
            if (flags[i] && asked(parts[i])) {
                found.emplace(parts[i].record, std::move(*flags[i]));
            }
        }
    }
    return found;
}
