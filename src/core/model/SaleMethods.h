#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/RecordEntries.h"

class CKx7Doc;
class CPurchase;

// Which lots a sale takes its shares from, planned without changing the portfolio, so that
// the sale itself, a preview of every method and the command line all take the same.

// What a method is called in a table or a message: "FIFO", "LIFO", "Custom",
// "Average Cost", "HIFO", "Least Tax".
std::string_view SaleMethodName(SaleMethod method);

// Why a sale cannot be planned. A refused sale changes nothing.
enum class SaleRefusal {
    kNoShares,          // the shares to sell are not a positive number
    kBadPrice,          // the price is not a positive finite number
    kBadCommission,     // the commission is not a finite number
    kNothingToSell,     // no lot of the symbol has shares the sale may take
    kMoreThanEligible,  // more shares than the lots may sell
    kBeforePurchase,    // dated before the purchase of a lot it would take shares from
    kNeedsLotChoice,    // lot by lot: only the person selling can choose
};

// One sentence for the person selling: "The sale price must be a positive number."
std::string_view SaleRefusalText(SaleRefusal refusal);

// Shares of one lot, which is named also by its place in the purchase list, so that the
// document can find the lot again to change it.
struct LotShares {
    std::size_t index = 0;  // in CKx7Doc::Purchases()
    const CPurchase* lot = nullptr;
    float shares = 0;

    friend bool operator==(const LotShares&, const LotShares&) = default;
};

// The parts of one sale, in the order they are taken; the first carries the commission.
struct SalePlan {
    std::vector<LotShares> parts;
    std::optional<SaleRefusal> refusal;  // when set, there are no parts
    float eligibleShares = 0;            // what the lots may sell in all

    bool Refused() const { return refusal.has_value(); }
};

// Every lot whose symbol is `symbol` without its option suffix, in document order, with
// its held shares: the one walk over the portfolio a sale needs.
std::vector<LotShares> LotsOfSymbol(const CKx7Doc& doc, std::string_view symbol);

// Those of `lots` a sale of `symbol` may take from (CKx7Doc::LotSellable) that hold shares,
// with the shares each may give: a grant gives its exercisable options as they were last
// brought up to date (CKx7Doc::BringHeldSharesUpToDate, ExercisableShares).
std::vector<LotShares> SellableLots(const CKx7Doc& doc, const std::vector<LotShares>& lots,
                                    std::string_view symbol);

// The walk of FIFO and LIFO: each lot in turn gives what it holds until `shares` are taken.
// What the lots do not hold is not taken.
std::vector<LotShares> TakeInTurn(const std::vector<LotShares>& lots, float shares);

// The lots `sale.method` takes `sale.shares` from, in the order taken, or why the sale
// cannot be made. Every method but lot by lot is planned, FIFO and LIFO too (the preview
// shows them); the portfolio is only read.
SalePlan PlanSale(const CKx7Doc& doc, const SaleEntry& sale);
// The same from the lots found beforehand (SellableLots), so that every method can be
// planned from one walk over the portfolio.
SalePlan PlanSaleFrom(const std::vector<LotShares>& sellable, const SaleEntry& sale);

// What `shares` of `lot` sold at `price`, with `commission` charged on them, realize: the
// figures of the tax report and the realized-gains export.
struct SaleFigures {
    double proceeds = 0;  // less the commission
    double cost = 0;      // with the purchase commission's share
    double gain = 0;
};
SaleFigures FiguresOf(const CPurchase& lot, float shares, float price, float commission);
