/*
 * Writes the portfolio as CSV text in three forms: every record, the holdings on one day, and one
 * tax year's realized gains. Each export gathers rows from the document's purchases (with their
 * sales), dividends and splits. Where order matters it sorts them with a stable sort on a time,
 * then writes them through AppendRow or AppendCsvRow with CR LF line ends. Floats that must read
 * back unchanged go through Exact, money goes through Money, and shares shown in text go through
 * ShareCount. HoldingsPrices builds a PriceOn that captures the document or the price history by
 * reference, so that object must outlive the returned function.
 */
#include "core/exchange/Exports.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/model/OptionSuffix.h"
#include "core/model/SaleMethods.h"
#include "core/model/WashSale.h"
#include "core/quotes/PriceHistory.h"
#include "core/reports/CsvText.h"
#include "core/reports/ReportText.h"
#include "core/settings/Settings.h"

namespace {

// The shortest text that reads back as the same float.
std::string Exact(float value) {
    char text[32];
    // to_chars without a precision writes the shortest form that reads back exactly, e.g. 0.1f as
    // "0.1" rather than "0.100000001"; a failure gives an empty field.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// Fixed to two decimals, e.g. 150 gives "150.00".
std::string Money(double value) {
    std::string text;
    AppendFixed(text, value, 2);
    return text;
}

// A date alone when the time is the local midnight the forms store, the full local time
// otherwise, so that no record's time is lost.
std::string DateTime(std::int64_t time) {
    const std::tm parts = ToLocalTm(time);
    // Only an exact local midnight counts, so a record entered at 00:00:01 keeps its time:
    // "2023-04-10T00:00:01" rather than "2023-04-10".
    if (parts.tm_hour == 0 && parts.tm_min == 0 && parts.tm_sec == 0) {
        return IsoDate(time);
    }
    return FormatTm(parts, "%Y-%m-%dT%H:%M:%S");
}

// The time is kept beside the text so that rows sort on the record's time rather than on the
// formatted field.
struct TransactionRow {
    std::int64_t date = 0;
    std::vector<std::string> fields;
};

// Fifteen columns; each row built in TransactionsCsv lists its fields in this order and number.
const char* const kTransactionHeader[] = {"Date",     "Action", "Symbol",     "Company", "Shares",
                                          "Price",    "Amount", "Commission", "Type",    "Vesting",
                                          "Grant ID", "Lot",    "Sale",       "Ratio",   "Comment"};

// Up to four decimals, without trailing zeros: "12.5", "100".
std::string ShareCount(float shares) {
    std::string text;
    AppendFixed(text, shares, 4);
    // Trailing zeros go first and then a bare point: "12.5000" becomes "12.5", and "100.0000"
    // becomes "100." and then "100"; "0.0000" ends as "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

// "150.00 disallowed; replaced by 50 sh bought 2023-04-10; 20 sh bought 2023-04-20"
std::string WashSaleText(const WashSaleFlag& flag) {
    std::string text = Money(flag.disallowedLoss) + " disallowed; replaced by ";
    bool first = true;
    // Each replacement lot is named by its shares and its purchase day, joined by "; "; with no
    // replacements the text ends after "replaced by ".
    for (const WashReplacement& replacement : flag.replacements) {
        if (!first) {
            text += "; ";
        }
        first = false;
        text += ShareCount(replacement.shares) + " sh bought " + IsoDate(replacement.lot->date);
    }
    return text;
}

void AppendRow(std::string& out, const std::vector<std::string>& fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendCsvField(out, field);
    }
    out += "\r\n";
}

}  // namespace

std::string TransactionsCsv(const CKx7Doc& doc) {
    std::vector<TransactionRow> rows;
    // Lots are numbered by their place among the purchases, from 1, and the same number goes in
    // the Lot column of each of that lot's sales.
    int lotNumber = 0;
    for (const auto& lot : doc.Purchases()) {
        ++lotNumber;
        const std::string number = std::to_string(lotNumber);
        const bool grant = lot->IsGrant();
        // A vesting schedule is named only for a grant whose schedule is a valid index into
        // kVestingScheduleNames; a negative or too large value gives an empty cell.
        const std::string vesting =
            grant && lot->vestingSchedule >= 0 &&
                    static_cast<std::size_t>(lot->vestingSchedule) < kVestingScheduleNames.size()
                ? std::string(kVestingScheduleNames[static_cast<std::size_t>(lot->vestingSchedule)])
                : std::string();
        // For a lot, the Amount, Sale and Ratio cells stay empty; a grant writes its stored price,
        // the strike, in Price.
        rows.push_back(
            {lot->date,
             {DateTime(lot->date), grant ? "Grant" : "Buy", lot->symbol, lot->companyName,
              Exact(lot->shares), Exact(lot->price), "", Exact(lot->commission), lot->purchaseType,
              vesting, lot->grantId, number, "", "", lot->comment}});
        for (const CSale& sale : lot->sales) {
            // An expiry has no price, so its Price cell is empty; the Sale column carries the
            // sale's own number.
            const bool expiry = sale.IsExpiry();
            rows.push_back(
                {sale.date,
                 {DateTime(sale.date), expiry ? "Expire" : "Sell", lot->symbol, lot->companyName,
                  Exact(sale.shares), expiry ? "" : Exact(sale.price), "", Exact(sale.commission),
                  "", "", "", number, std::to_string(sale.saleNumber), "", sale.comment}});
        }
    }
    for (const auto& dividend : doc.Dividends()) {
        // A cash dividend's figure goes in Amount and a share dividend's in Shares, because the
        // one stored figure is money for one kind and shares for the other.
        const bool cash = dividend->IsCash();
        rows.push_back(
            {dividend->date,
             {DateTime(dividend->date), cash ? "Dividend" : "Share Dividend", dividend->symbol, "",
              cash ? "" : Exact(dividend->amount), "", cash ? Exact(dividend->amount) : "", "", "",
              "", "", "", "", "", dividend->comment}});
    }
    // The ratio is written new:old, e.g. a 3-for-2 split as "3:2".
    for (const SplitEntry& split : doc.Splits()) {
        rows.push_back(
            {split.date,
             {DateTime(split.date), "Split", split.symbol, "", "", "", "", "", "", "", "", "", "",
              std::to_string(split.newShares) + ":" + std::to_string(split.oldShares), ""}});
    }
    // The stable sort keeps records of the same time in the order they were gathered: lots with
    // their sales, then dividends, then splits.
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const TransactionRow& a, const TransactionRow& b) { return a.date < b.date; });
    std::string out;
    AppendRow(out, {std::begin(kTransactionHeader), std::end(kTransactionHeader)});
    for (const TransactionRow& row : rows) {
        AppendRow(out, row.fields);
    }
    return out;
}

bool HoldingsPricedFromHistory(std::int64_t asOf, std::int64_t now) {
    // Compares local calendar dates, not times, so any earlier time today still counts as today.
    return ToLocalDate(asOf) != ToLocalDate(now);
}

PriceOn HoldingsPrices(const CKx7Doc& doc, const PriceHistory& history, std::int64_t asOf,
                       std::int64_t now) {
    if (!HoldingsPricedFromHistory(asOf, now)) {
        // The portfolio's current price; a price of 0 or below counts as unknown.
        return [&doc](std::string_view symbol) -> std::optional<float> {
            const float price = doc.MarketPrice(symbol);
            return price > 0.0f ? std::optional<float>(price) : std::nullopt;
        };
    }
    // The price day is worked out once, when the function is made; the history is read on each
    // call.
    return [&history, day = PriceDayAt(asOf)](std::string_view symbol) {
        return history.CloseOn(symbol, day);
    };
}

std::string HoldingsCsv(const CKx7Doc& doc, std::int64_t asOf, const PriceOn& priceOn) {
    // The end of the day asked for: a record of that day counts, whatever its time.
    const LocalDate day = ToLocalDate(asOf);
    // The last second of the local day: a record at 23:59:59 on that day counts, and one at the
    // following midnight does not.
    const std::int64_t dayEnd = LocalTimeOf(day.year, day.month, day.day) + 86400 - 1;
    struct Holding {
        std::string company;
        double shares = 0;
        double cost = 0;
        double strikeValue = 0;  // the strikes a grant's value is counted above
        bool grant = false;
    };
    // An ordered map keyed by the symbol as the holdings list shows it, so lots of one symbol add
    // into one row and the rows come out in symbol order.
    std::map<std::string, Holding> holdings;
    for (const auto& lot : doc.Purchases()) {
        if (lot->date > dayEnd) {
            continue;
        }
        // A grant holds only what has vested by the end of the day, and only sales up to that time
        // are subtracted, so the figure is what was held then.
        float held = lot->IsGrant()
                         ? VestedShares(lot->vestingSchedule, lot->shares, lot->date, dayEnd)
                         : lot->shares;
        for (const CSale& sale : lot->sales) {
            if (sale.date <= dayEnd) {
                held -= sale.shares;
            }
        }
        // A remainder within 0.0001 shares, such as float rounding left by a fully sold lot, is
        // not a holding.
        if (held <= 0.0001f) {
            continue;
        }
        // With options ungrouped, grants go under the symbol with the option suffix and so get
        // their own row; otherwise they share the stock's row.
        const bool apart = lot->IsGrant() && doc.AppSettings().ungroupOptions;
        Holding& holding = holdings[apart ? WithOptionSuffix(lot->symbol) : lot->symbol];
        // The company written is that of the last lot added to the row.
        holding.company = lot->companyName;
        holding.grant = holding.grant || lot->IsGrant();
        holding.shares += held;
        // Nothing is paid for an option until it is exercised: its strike is no cost.
        if (lot->IsGrant()) {
            // E.g. 100 vested options at a strike of 20 add 2000 here and nothing to the cost.
            holding.strikeValue += static_cast<double>(held) * lot->price;
        } else {
            holding.cost +=
                static_cast<double>(held) * lot->price + PurchaseCommissionShare(*lot, held);
        }
    }
    std::string out;
    AppendCsvRow(out, {"Symbol", "Company", "Shares", "Cost", "Value", "Gain"});
    for (const auto& [symbol, holding] : holdings) {
        // Prices are asked for the plain symbol, so an option row is priced by its stock.
        const std::optional<float> price = priceOn(StripOptionSuffix(symbol));
        std::string value;
        std::string gain;
        if (price) {
            // Options are worth what the price stands above their strike, never less than 0.
            const double worth = holding.grant && HasOptionSuffix(symbol)
                                     ? std::max(0.0, holding.shares * *price - holding.strikeValue)
                                     : holding.shares * *price;
            value = Money(worth);
            gain = Money(worth - holding.cost);
        }
        // Shares are summed as a double and written as a float through Exact.
        AppendCsvRow(out, {symbol, holding.company, Exact(static_cast<float>(holding.shares)),
                           Money(holding.cost), value, gain});
    }
    return out;
}

std::string RealizedGainsCsv(const CKx7Doc& doc, int year) {
    struct GainRow {
        std::int64_t sold = 0;
        std::vector<std::string> fields;
    };
    // The local year as times, so that no record needs a time-zone conversion to be placed.
    const std::int64_t yearStart = LocalTimeOf(year, 1, 1);
    const std::int64_t nextYearStart = LocalTimeOf(year + 1, 1, 1);
    // Keyed by the address of each sale record; the loop below takes the addresses of the same
    // document's sales, so the lookups match.
    const std::unordered_map<const CSale*, WashSaleFlag> washSales =
        FindWashSales(doc, yearStart, nextYearStart);
    std::vector<GainRow> rows;
    for (const auto& lot : doc.Purchases()) {
        for (const CSale& sale : lot->sales) {
            // Expiries and sales outside the year give no row.
            if (sale.IsExpiry() || sale.date < yearStart || sale.date >= nextYearStart) {
                continue;
            }
            // Proceeds, cost and gain come from FiguresOf, using the lot, the shares sold and this
            // sale's price and commission.
            const SaleFigures figures = FiguresOf(*lot, sale.shares, sale.price, sale.commission);
            const auto washSale = washSales.find(&sale);
            // The Adjustment column is always 0.00, and the Wash Sale column is filled only for a
            // sale that FindWashSales flagged.
            rows.push_back(
                {sale.date,
                 {ShareCount(sale.shares) + " sh " + lot->symbol, IsoDate(lot->date),
                  IsoDate(sale.date), Money(figures.proceeds), Money(figures.cost), Money(0.0),
                  Money(figures.gain), IsLongTerm(lot->date, sale.date) ? "Long" : "Short",
                  washSale != washSales.end() ? WashSaleText(washSale->second) : ""}});
        }
    }
    // Sorted by sale time; sales of the same time keep the order of their lots and of each lot's
    // sales.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const GainRow& a, const GainRow& b) { return a.sold < b.sold; });
    std::string out;
    AppendCsvRow(out, {"Description", "Date Acquired", "Date Sold", "Proceeds", "Cost Basis",
                       "Adjustment", "Gain or Loss", "Term", "Wash Sale"});
    for (const GainRow& row : rows) {
        AppendRow(out, row.fields);
    }
    return out;
}
