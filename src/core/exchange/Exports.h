#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/HoldingPeriod.h"

class CKx7Doc;
class PriceHistory;

// The portfolio as RFC 4180 CSV (a header row, CR LF line ends, ISO 8601 dates) for a
// spreadsheet, a tax program or another portfolio program.

// Every purchase, grant, sale record, expiry, dividend and split, one row each, in date
// order (records of one date in the order they were made): Date, Action, Symbol, Company,
// Shares, Price, Amount, Commission, Type, Vesting, Grant ID, Lot, Sale, Ratio, Comment.
// A lot is numbered by its place among the purchases and grants (from 1); a sale row names
// the lot it drew on and the number of its sale. Figures read back as the same floats.
std::string TransactionsCsv(const CKx7Doc& doc);

// The price of a symbol on the day of the holdings; none when it is not known.
using PriceOn = std::function<std::optional<float>(std::string_view symbol)>;

// What was held at the end of the local day of `asOf`, one row per symbol as the holdings
// list names it (grants apart as "<symbol>-O" while options are ungrouped): Symbol,
// Company, Shares, Cost, Value, Gain. A grant counts its vested options not yet exercised,
// at no cost and at their value above the strike; a symbol without a price has no value
// or gain.
std::string HoldingsCsv(const CKx7Doc& doc, std::int64_t asOf, const PriceOn& priceOn);

// Whether the holdings at `asOf` are priced from the price history: a past day's are,
// today's (the date of `now`) take the portfolio's own prices.
bool HoldingsPricedFromHistory(std::int64_t asOf, std::int64_t now);

// The prices of the holdings at `asOf`: the portfolio's own for today, the price history's
// close of that day (the last before it over a gap) for a past day. Both stay referenced by
// the result.
PriceOn HoldingsPrices(const CKx7Doc& doc, const PriceHistory& history, std::int64_t asOf,
                       std::int64_t now);

// One row per lot sold in the tax year, in the columns of the US capital-gains form:
// Description, Date Acquired, Date Sold, Proceeds (less the sale's commission), Cost Basis
// (with the purchase commission's share), Adjustment, Gain or Loss, Term (Short or Long),
// and last Wash Sale: for a loss with a purchase of the symbol within 30 days, the loss
// disallowed and the purchases that replaced the shares ("150.00 disallowed; replaced by
// 50 sh bought 2023-04-10"), empty otherwise (FindWashSales). The Adjustment stays 0: the
// flag tells what to adjust, the person filing decides. Options that expired unexercised
// are left out, as the tax report leaves them out.
std::string RealizedGainsCsv(const CKx7Doc& doc, int year);
