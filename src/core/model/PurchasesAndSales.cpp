// The document's purchase and sale operations: lots are appended, and a sale hangs one
// record under every lot it draws from, all records of one sale sharing its number.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/model/CustomLotChooser.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/model/OptionSuffix.h"
#include "core/settings/Settings.h"

namespace {

std::string Printf(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Lowers the lot's held shares by a sale portion; below the threshold it is none.
void TakeFromLot(CPurchase& lot, float portion) {
    lot.availableShares -= portion;
    if (lot.availableShares < kShareThreshold) {
        lot.availableShares = 0.0f;
    }
}

}  // namespace

CPurchase& CKx7Doc::Purchase(PurchaseEntry entry) {
    const UndoStep step(*this, "Purchase of " + entry.symbol);
    CPurchase& lot = AppendPurchase(std::make_unique<CPurchase>(
        std::move(entry.symbol), std::move(entry.companyName), entry.shares, entry.price,
        entry.date, entry.commission, std::move(entry.purchaseType), std::move(entry.comment)));
    ++m_recordCount;
    MarkChanged(ChangeSet(ChangeKind::kLots, lot.symbol));
    return lot;
}

std::optional<SaleRefusal> CKx7Doc::Sell(const SaleEntry& sale) {
    switch (sale.method) {
        case SaleMethod::kFifo:
        case SaleMethod::kLifo:
            SellInOrder(sale, sale.method == SaleMethod::kLifo);
            return std::nullopt;
        case SaleMethod::kCustom:
            SellCustom(sale);
            return std::nullopt;
        case SaleMethod::kAverageCost:
        case SaleMethod::kHifo:
        case SaleMethod::kLeastTax:
            return SellAsPlanned(sale);
    }
    return std::nullopt;  // no method of ours: nothing to do
}

std::optional<SaleRefusal> CKx7Doc::SellAsPlanned(const SaleEntry& sale) {
    // Planned before the step opens, so that a refusal leaves no trace, not even a step.
    const SalePlan plan = PlanSale(*this, sale);
    if (plan.Refused()) {
        return plan.refusal;
    }
    const UndoStep step(*this, "Sale of " + sale.symbol);
    RecordSale(sale, plan.parts);
    return std::nullopt;
}

bool CKx7Doc::LotSellable(const CPurchase& lot, std::string_view symbol) const {
    // "XYZ-O" sells the grants of XYZ, as the lot-by-lot sale does; a plain symbol sells
    // ordinary lots only while grants are listed apart, and every lot otherwise.
    if (HasOptionSuffix(symbol)) {
        symbol.remove_suffix(kOptionSuffix.size());
        return lot.IsGrant() && lot.symbol == symbol;
    }
    return lot.symbol == symbol && (!m_settings.ungroupOptions || !lot.IsGrant());
}

void CKx7Doc::SellInOrder(const SaleEntry& sale, bool lastFirst) {
    const UndoStep step(*this, "Sale of " + sale.symbol);
    std::vector<LotShares> lots =
        SellableLots(*this, LotsOfSymbol(*this, sale.symbol), sale.symbol);
    if (lastFirst) {
        std::reverse(lots.begin(), lots.end());
    }
    // As described: what the lots do not hold is dropped, and even a sale that finds no
    // shares uses a sale number; the sale form has checked the count.
    RecordSale(sale, TakeInTurn(lots, sale.shares));
}

void CKx7Doc::SellCustom(const SaleEntry& sale) {
    const UndoStep step(*this, "Sale of " + sale.symbol);
    const std::string_view symbol = sale.symbol;
    const float shares = sale.shares;
    const bool grants = HasOptionSuffix(symbol);
    std::vector<LotShares> lots;
    for (const LotShares& lot : LotsOfSymbol(*this, symbol)) {
        if (lot.lot->IsGrant() == grants && HasShares(lot.shares)) {
            lots.push_back(lot);
        }
    }

    CustomSaleRequest request;
    for (const LotShares& lot : lots) {
        request.lots.push_back(
            {.date = lot.lot->date, .available = lot.shares, .price = lot.lot->price});
    }
    request.dateMonthFirst = m_settings.dateMonthFirst;
    std::string company;
    CompanyName(symbol, company);
    request.heading = "Selling " + Printf("%.4f", shares) + " shares of " + company;
    request.ofText = "of " + Printf("%.4f", shares);
    request.initialState = -1.0f;
    request.sharesToSell = shares;

    if (m_lotChooser == nullptr) {
        return;
    }
    const std::optional<std::vector<float>> counts = m_lotChooser->ChooseLots(request);
    if (!counts) {
        return;
    }

    std::vector<LotShares> parts;
    for (std::size_t i = 0; i < lots.size() && i < counts->size(); ++i) {
        const float count = (*counts)[i];
        // A count that is not a finite positive number cannot come from the form.
        if (std::isfinite(count) && count > 0.0f) {
            parts.push_back({lots[i].index, lots[i].lot, count});
        }
    }
    RecordSale(sale, parts);
}

void CKx7Doc::RecordSale(const SaleEntry& sale, const std::vector<LotShares>& parts) {
    float commissionToCarry = sale.commission;
    for (const LotShares& part : parts) {
        CPurchase& lot = *m_purchases[part.index];
        KeepLot(lot);
        lot.AddSale(part.shares, sale.price, sale.date, commissionToCarry, sale.comment,
                    m_nextSaleNumber);
        commissionToCarry = 0.0f;
        TakeFromLot(lot, part.shares);
        ++m_recordCount;
    }
    ++m_nextSaleNumber;
    MarkChanged(ChangeSet(ChangeKind::kSales, StripOptionSuffix(sale.symbol)));
}

void CKx7Doc::RecordSaleParts(const std::vector<SalePart>& parts) {
    const UndoStep step(*this, "Sale");
    bool recorded = false;
    for (const SalePart& part : parts) {
        if (part.lot == nullptr || !std::isfinite(part.shares) || part.shares <= 0.0f) {
            continue;
        }
        CPurchase& lot = *part.lot;
        KeepLot(lot);
        lot.AddSale(part.shares, part.price, part.date, part.commission, part.comment,
                    m_nextSaleNumber);
        TakeFromLot(lot, part.shares);
        ++m_recordCount;
        MarkChanged(ChangeSet(ChangeKind::kSales, lot.symbol));
        recorded = true;
    }
    if (recorded) {
        ++m_nextSaleNumber;
    }
}
