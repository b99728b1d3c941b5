/*
 * Builds the side-by-side preview of a sale without changing the portfolio. PreviewSale walks the
 * symbol's lots once and finds from them the sellable lots and the recorded sale parts;
 * PreviewMethod then plans the sale by each method of kPreviewMethods from those same lists. Each
 * planned part gets its figures from FiguresOf and is added to a copy of the recorded parts under
 * a sale number of its own, so MatchWashSales judges it beside every recorded sale of the symbol.
 */
#include "core/model/SalePreview.h"

#include <limits>

#include "core/model/HoldingPeriod.h"
#include "core/model/Kx7Doc.h"

namespace {

// The sale number no recorded sale has: the planned parts are one sale of their own.
constexpr std::int64_t kPlannedSale = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

MethodPreview PreviewMethod(SaleMethod method, const std::vector<LotShares>& sellable,
                            const std::vector<const CPurchase*>& lots,
                            const std::vector<SoldPart>& recorded, SaleEntry sale) {
    // The sale arrives by value, so setting the method here changes only this row's copy.
    sale.method = method;
    MethodPreview row;
    row.method = method;
    const SalePlan plan = PlanSaleFrom(sellable, sale);
    if (plan.Refused()) {
        row.refusal = plan.refusal;
        return row;
    }
    std::vector<SoldPart> sold = recorded;
    float commission = sale.commission;
    for (const LotShares& part : plan.parts) {
        const SaleFigures figures = FiguresOf(*part.lot, part.shares, sale.price, commission);
        // Only the first part carries the sale commission. With parts of 60 and 40 shares and a
        // commission of 10, the first part's proceeds lose 10 and the second's lose nothing.
        commission = 0.0f;
        // Each part is judged by its own lot's purchase date, so one method's row can hold both
        // short-term and long-term gains.
        const bool longTerm = IsLongTerm(part.lot->date, sale.date);
        row.parts.push_back({.index = part.index,
                             .lot = part.lot,
                             .shares = part.shares,
                             .purchaseDate = part.lot->date,
                             .proceeds = figures.proceeds,
                             .cost = figures.cost,
                             .gain = figures.gain,
                             .longTerm = longTerm,
                             .washSale = std::nullopt});
        row.proceeds += figures.proceeds;
        row.cost += figures.cost;
        (longTerm ? row.longTermGain : row.shortTermGain) += figures.gain;
        // The planned parts follow the recorded ones, so the planned parts' flags start at
        // recorded.size(). With 3 recorded parts and 2 planned, they are flags[3] and flags[4].
        sold.push_back({.lot = part.lot,
                        .shares = part.shares,
                        .date = sale.date,
                        .sale = kPlannedSale,
                        .gain = figures.gain,
                        .record = nullptr});
    }
    // The recorded losses are matched too, and earlier ones come first, so a planned loss gets
    // only the replacement shares they leave.
    std::vector<std::optional<WashSaleFlag>> flags = MatchWashSales(lots, sold);
    for (std::size_t i = 0; i < row.parts.size(); ++i) {
        std::optional<WashSaleFlag>& flag = flags[recorded.size() + i];
        if (flag) {
            row.disallowedLoss += flag->disallowedLoss;
            row.parts[i].washSale = std::move(flag);
        }
    }
    return row;
}

}  // namespace

// The symbol's lots, its sellable lots and its recorded parts are found once here and shared by
// every row.
std::vector<MethodPreview> PreviewSale(const CKx7Doc& doc, const SaleEntry& sale) {
    const std::vector<LotShares> symbolLots = LotsOfSymbol(doc, sale.symbol);
    const std::vector<LotShares> sellable = SellableLots(doc, symbolLots, sale.symbol);
    std::vector<const CPurchase*> lots;
    lots.reserve(symbolLots.size());
    for (const LotShares& lot : symbolLots) {
        lots.push_back(lot.lot);
    }
    const std::vector<SoldPart> recorded = RecordedParts(lots);
    std::vector<MethodPreview> rows;
    rows.reserve(kPreviewMethods.size());
    for (SaleMethod method : kPreviewMethods) {
        rows.push_back(PreviewMethod(method, sellable, lots, recorded, sale));
    }
    return rows;
}
