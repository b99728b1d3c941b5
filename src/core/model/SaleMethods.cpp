#include "core/model/SaleMethods.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "core/model/HoldingPeriod.h"
#include "core/model/Kx7Doc.h"
#include "core/model/OptionSuffix.h"

namespace {

// By purchase date, and lots of one date in list order: the "oldest" of ties and of the
// average cost's rounding.
bool Older(const LotShares& a, const LotShares& b) {
    return std::tie(a.lot->date, a.index) < std::tie(b.lot->date, b.index);
}

std::vector<LotShares> HighestPriceFirst(std::vector<LotShares> lots) {
    std::sort(lots.begin(), lots.end(), [](const LotShares& a, const LotShares& b) {
        if (a.lot->price != b.lot->price) {
            return a.lot->price > b.lot->price;
        }
        return Older(a, b);
    });
    return lots;
}

// What one share of the lot realizes at `price`, its purchase commission counted in its
// cost as the exports count it.
double GainPerShare(const CPurchase& lot, float price) {
    return static_cast<double>(price) - lot.price - PurchaseCommissionShare(lot, 1.0f);
}

// Losses first, the largest loss per share first; then long-term gains, then short-term
// gains, each the smallest per share first. A lot that gains nothing goes with the losses:
// it realizes no tax either, so it comes before every gain, after every real loss.
std::vector<LotShares> LeastTaxFirst(const std::vector<LotShares>& lots, const SaleEntry& sale) {
    enum Group { kNoGain, kLongTermGain, kShortTermGain };
    struct Keyed {
        Group group;
        double gain;
        LotShares lot;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(lots.size());
    for (const LotShares& lot : lots) {
        const double gain = GainPerShare(*lot.lot, sale.price);
        const Group group = gain <= 0.0                            ? kNoGain
                            : IsLongTerm(lot.lot->date, sale.date) ? kLongTermGain
                                                                   : kShortTermGain;
        keyed.push_back({group, gain, lot});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.group != b.group) {
            return a.group < b.group;
        }
        if (a.gain != b.gain) {
            return a.gain < b.gain;
        }
        return Older(a.lot, b.lot);
    });
    std::vector<LotShares> ordered;
    ordered.reserve(keyed.size());
    for (const Keyed& each : keyed) {
        ordered.push_back(each.lot);
    }
    return ordered;
}

// Average cost: each lot gives its share of `shares` in proportion to what it holds
// (`total`, their sum in list order), so the cost realized is the average cost.
//
// The parts must add up to exactly the shares sold, in float as the reports add them and in
// any order. So every part is a whole number of steps of the last place of `shares`: such
// numbers up to `shares` are all floats, and their sums up to `shares` are exact. Each lot's
// part is its proportion rounded down to a step (never more than the lot holds); the steps
// left over go to the oldest lots first, as many as each can still give. Only when the
// lots' holdings, rounded down to steps, cannot carry the sale (a sale within a few steps
// of everything the lots hold) do the oldest lots give their last fraction of a step too,
// and the sum may then miss by a float step.
std::vector<LotShares> TakeInProportion(const std::vector<LotShares>& lots, float shares,
                                        float total) {
    if (shares >= total) {
        return lots;
    }
    int exponent = 0;
    std::frexp(shares, &exponent);
    const double step = std::ldexp(1.0, exponent - std::numeric_limits<float>::digits);
    const auto stepsIn = [step](double value) { return std::floor(value / step) * step; };

    double held = 0.0;
    for (const LotShares& lot : lots) {
        held += lot.shares;
    }
    std::vector<double> taken(lots.size());
    double rest = shares;
    for (std::size_t i = 0; i < lots.size(); ++i) {
        const double ideal = static_cast<double>(shares) * lots[i].shares / held;
        taken[i] = std::min(stepsIn(ideal), stepsIn(lots[i].shares));
        rest -= taken[i];
    }

    std::vector<std::size_t> byAge(lots.size());
    for (std::size_t i = 0; i < byAge.size(); ++i) {
        byAge[i] = i;
    }
    std::sort(byAge.begin(), byAge.end(),
              [&](std::size_t a, std::size_t b) { return Older(lots[a], lots[b]); });
    const auto giveRest = [&](auto room) {
        for (std::size_t i : byAge) {
            if (rest <= 0.0) {
                return;
            }
            const double more = std::min(rest, room(i));
            taken[i] += more;
            rest -= more;
        }
    };
    giveRest([&](std::size_t i) { return stepsIn(lots[i].shares) - taken[i]; });
    giveRest([&](std::size_t i) { return static_cast<double>(lots[i].shares) - taken[i]; });

    std::vector<LotShares> parts;
    for (std::size_t i = 0; i < lots.size(); ++i) {
        if (taken[i] > 0.0) {
            parts.push_back({lots[i].index, lots[i].lot, static_cast<float>(taken[i])});
        }
    }
    return parts;
}

std::vector<LotShares> Take(const std::vector<LotShares>& sellable, const SaleEntry& sale,
                            float eligible) {
    switch (sale.method) {
        case SaleMethod::kFifo:
            return TakeInTurn(sellable, sale.shares);
        case SaleMethod::kLifo:
            return TakeInTurn({sellable.rbegin(), sellable.rend()}, sale.shares);
        case SaleMethod::kAverageCost:
            return TakeInProportion(sellable, sale.shares, eligible);
        case SaleMethod::kHifo:
            return TakeInTurn(HighestPriceFirst(sellable), sale.shares);
        case SaleMethod::kLeastTax:
            return TakeInTurn(LeastTaxFirst(sellable, sale), sale.shares);
        case SaleMethod::kCustom:
            break;
    }
    return {};
}

// Whether a part comes from a lot bought on a later local day than the sale: shares cannot
// be sold before they are bought. Days, not times, because a form stores the time of day
// at which it was opened.
bool TakesFromLaterPurchase(const std::vector<LotShares>& parts, std::int64_t saleDate) {
    const std::int64_t saleDay = LocalDayNumber(saleDate);
    return std::any_of(parts.begin(), parts.end(), [&](const LotShares& part) {
        return part.lot->date > saleDate && LocalDayNumber(part.lot->date) > saleDay;
    });
}

}  // namespace

std::string_view SaleMethodName(SaleMethod method) {
    switch (method) {
        case SaleMethod::kFifo:
            return "FIFO";
        case SaleMethod::kLifo:
            return "LIFO";
        case SaleMethod::kCustom:
            return "Custom";
        case SaleMethod::kAverageCost:
            return "Average Cost";
        case SaleMethod::kHifo:
            return "HIFO";
        case SaleMethod::kLeastTax:
            return "Least Tax";
    }
    return "";
}

std::string_view SaleRefusalText(SaleRefusal refusal) {
    switch (refusal) {
        case SaleRefusal::kNoShares:
            return "The number of shares to sell must be a positive number.";
        case SaleRefusal::kBadPrice:
            return "The sale price must be a positive number.";
        case SaleRefusal::kBadCommission:
            return "The commission must be a number.";
        case SaleRefusal::kNothingToSell:
            return "No lot of this symbol has shares that can be sold.";
        case SaleRefusal::kMoreThanEligible:
            return "The lots of this symbol cannot sell that many shares.";
        case SaleRefusal::kBeforePurchase:
            return "The sale is dated before the purchase of a lot it would sell from.";
        case SaleRefusal::kNeedsLotChoice:
            return "A lot-by-lot sale needs the shares of each lot chosen.";
    }
    return "";
}

std::vector<LotShares> LotsOfSymbol(const CKx7Doc& doc, std::string_view symbol) {
    const std::string stripped = StripOptionSuffix(symbol);
    const CKx7Doc::PurchaseList& purchases = doc.Purchases();
    std::vector<LotShares> lots;
    for (std::size_t i = 0; i < purchases.size(); ++i) {
        const CPurchase& lot = *purchases[i];
        if (lot.symbol == stripped) {
            lots.push_back({i, &lot, lot.availableShares});
        }
    }
    return lots;
}

std::vector<LotShares> SellableLots(const CKx7Doc& doc, const std::vector<LotShares>& lots,
                                    std::string_view symbol) {
    std::vector<LotShares> sellable;
    for (const LotShares& each : lots) {
        if (doc.LotSellable(*each.lot, symbol) && HasShares(each.lot->availableShares)) {
            sellable.push_back({each.index, each.lot, each.lot->availableShares});
        }
    }
    return sellable;
}

std::vector<LotShares> TakeInTurn(const std::vector<LotShares>& lots, float shares) {
    std::vector<LotShares> parts;
    float remaining = shares;
    for (std::size_t i = 0; i < lots.size() && remaining != 0.0f; ++i) {
        const float portion = lots[i].shares <= remaining ? lots[i].shares : remaining;
        parts.push_back({lots[i].index, lots[i].lot, portion});
        remaining -= portion;
    }
    return parts;
}

SalePlan PlanSale(const CKx7Doc& doc, const SaleEntry& sale) {
    return PlanSaleFrom(SellableLots(doc, LotsOfSymbol(doc, sale.symbol), sale.symbol), sale);
}

SalePlan PlanSaleFrom(const std::vector<LotShares>& sellable, const SaleEntry& sale) {
    SalePlan plan;
    for (const LotShares& lot : sellable) {
        plan.eligibleShares += lot.shares;
    }
    const auto refused = [&plan](SaleRefusal refusal) {
        plan.refusal = refusal;
        return plan;
    };
    if (sale.method == SaleMethod::kCustom) {
        return refused(SaleRefusal::kNeedsLotChoice);
    }
    if (!std::isfinite(sale.shares) || !HasShares(sale.shares)) {
        return refused(SaleRefusal::kNoShares);
    }
    if (!std::isfinite(sale.price) || sale.price <= 0.0f) {
        return refused(SaleRefusal::kBadPrice);
    }
    if (!std::isfinite(sale.commission)) {
        return refused(SaleRefusal::kBadCommission);
    }
    if (!HasShares(plan.eligibleShares)) {
        return refused(SaleRefusal::kNothingToSell);
    }
    // The form shows what may be sold to four decimals, so a count typed from it may stand
    // a little above the float sum; within the threshold it sells everything.
    if (static_cast<double>(sale.shares) - plan.eligibleShares > kShareThreshold) {
        return refused(SaleRefusal::kMoreThanEligible);
    }
    std::vector<LotShares> parts = Take(sellable, sale, plan.eligibleShares);
    if (TakesFromLaterPurchase(parts, sale.date)) {
        return refused(SaleRefusal::kBeforePurchase);
    }
    plan.parts = std::move(parts);
    return plan;
}

SaleFigures FiguresOf(const CPurchase& lot, float shares, float price, float commission) {
    SaleFigures figures;
    figures.proceeds = static_cast<double>(shares) * price - commission;
    figures.cost = static_cast<double>(shares) * lot.price + PurchaseCommissionShare(lot, shares);
    figures.gain = figures.proceeds - figures.cost;
    return figures;
}
