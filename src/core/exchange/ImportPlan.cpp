/*
 * Plans and then applies an import of read rows into the portfolio. PlanImport puts the rows in
 * record order and walks them once. It skips rows the portfolio already has, found through a set
 * of RecordKey built from every record, and rows with missing figures or sales larger than what is
 * held at that point, and it totals what the kept rows buy, sell and pay. ApplyImport replays only
 * the kept rows, in the plan's order, into the document under one UndoStep, gathering the parts of
 * each numbered file sale into one RecordSaleParts call. ApplyImport works out again from
 * `matching` which rows draw on the file's lots, so it is called with the matching the plan was
 * made with.
 */
#include "core/exchange/ImportPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/model/OptionSuffix.h"
#include "core/model/RecordEntries.h"

namespace {

// Slack for comparing float share counts: a sale of 10.00005 shares passes against 10 held.
constexpr float kShareSlack = 0.0001f;

// Actions that add shares as a lot; a reinvested dividend counts as a purchase.
bool Buys(ImportAction action) {
    return action == ImportAction::kBuy || action == ImportAction::kGrant ||
           action == ImportAction::kReinvestDividend;
}

// Actions that take shares from lots; an expiry removes options the way a sale does.
bool Sells(ImportAction action) {
    return action == ImportAction::kSell || action == ImportAction::kExpire;
}

// Four decimals for messages, e.g. 12.5 as "12.5000".
std::string Shares(float shares) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(shares));
    return text;
}

// What makes an imported row the same as a record the portfolio holds: the kind of record,
// the symbol, the day and the figures compared (shares and price; shares alone for expired
// options; a dividend's amount; a split's ratio).
struct RecordKey {
    enum class Kind { kLot, kSale, kExpiry, kDividend, kSplit };
    Kind kind;
    std::string symbol;
    int day;
    float first;
    float second;

    // The defaulted ordering compares kind, symbol, day, first and second in that order, and the
    // floats must be exactly equal: 10.5 shares match 10.5 but not 10.50001.
    friend auto operator<=>(const RecordKey&, const RecordKey&) = default;
};

// A day as one comparable number, e.g. 10 April 2023 gives (2023*100+4)*100+10 = 20230410; two
// times on one local day give the same number.
int DayOf(std::int64_t time) {
    const LocalDate date = ToLocalDate(time);
    return (date.year * 100 + date.month) * 100 + date.day;
}

// Every record of the portfolio as a key, found once rather than searched for each row.
std::set<RecordKey> RecordsOf(const CKx7Doc& doc) {
    using Kind = RecordKey::Kind;
    std::set<RecordKey> records;
    // A figure that is no number equals nothing, and would break the set's order.
    const auto add = [&records](Kind kind, const std::string& symbol, std::int64_t date,
                                float first, float second) {
        if (std::isfinite(first) && std::isfinite(second)) {
            records.insert({kind, symbol, DayOf(date), first, second});
        }
    };
    for (const auto& lot : doc.Purchases()) {
        add(Kind::kLot, lot->symbol, lot->date, lot->shares, lot->price);
        // Each sale is keyed both as a sale and as an expiry with its shares alone, so an expire
        // row matches any sale record of that symbol, day and share count.
        for (const CSale& sale : lot->sales) {
            add(Kind::kSale, lot->symbol, sale.date, sale.shares, sale.price);
            add(Kind::kExpiry, lot->symbol, sale.date, sale.shares, 0.0f);
        }
    }
    // A dividend is keyed by its stored amount, which is the share count for a share dividend, so
    // one key kind serves both dividend actions.
    for (const auto& paid : doc.Dividends()) {
        add(Kind::kDividend, paid->symbol, paid->date, paid->amount, 0.0f);
    }
    for (const SplitEntry& split : doc.Splits()) {
        add(Kind::kSplit, split.symbol, split.date, static_cast<float>(split.newShares),
            static_cast<float>(split.oldShares));
    }
    return records;
}

// Whether the portfolio already holds the record a row would make.
bool AlreadyThere(const std::set<RecordKey>& records, const ImportRow& row) {
    using Kind = RecordKey::Kind;
    // The row's date also goes through DayOf, so a record and a row on the same local day match
    // whatever their times.
    const auto has = [&](Kind kind, float first, float second) {
        return records.count({kind, row.symbol, DayOf(row.date), first, second}) > 0;
    };
    switch (row.action) {
        case ImportAction::kBuy:
        case ImportAction::kGrant:
        case ImportAction::kReinvestDividend:
            return has(Kind::kLot, row.shares, row.price);
        case ImportAction::kSell:
            return has(Kind::kSale, row.shares, row.price);
        case ImportAction::kExpire:
            return has(Kind::kExpiry, row.shares, 0.0f);
        case ImportAction::kCashDividend:
            return has(Kind::kDividend, row.amount, 0.0f);
        case ImportAction::kShareDividend:
            // A share dividend compares its shares with the stored amount, which holds the shares
            // for that kind (see ApplyImport).
            return has(Kind::kDividend, row.shares, 0.0f);
        case ImportAction::kSplit:
            // Done twice, a split would double every share count.
            return has(Kind::kSplit, static_cast<float>(row.newShares),
                       static_cast<float>(row.oldShares));
        // A symbol change is never taken as already done, so it is always planned.
        case ImportAction::kSymbolChange:
            return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

// Velmora's own files list lots by their number; they are made in that order, so that
// the portfolio's lots stand as they stood.
// The rows are ordered through pointers: a row is large, and a lifetime's file is long.
std::vector<const ImportRow*> InRecordOrder(const std::vector<ImportRow>& rows,
                                            ImportMatching matching) {
    // Pointers into `rows`, valid only while the read rows live; PlanImport copies each row it
    // plans.
    std::vector<const ImportRow*> order;
    order.reserve(rows.size());
    for (const ImportRow& row : rows) {
        order.push_back(&row);
    }
    const auto by = [](auto field) {
        return [field](const ImportRow* a, const ImportRow* b) { return a->*field < b->*field; };
    };
    // Every matching starts from date order, and the stable sort keeps rows of the same time in
    // file order.
    std::stable_sort(order.begin(), order.end(), by(&ImportRow::date));
    if (matching != ImportMatching::kAsTheFileSays) {
        return order;
    }
    // For kAsTheFileSays only, numbered purchases and grants move to the front and are sorted by
    // lot number, so lots numbered 2 in March and 1 in January are made as 1 and then 2. A
    // reinvested dividend with a lot number stays with the rest.
    const auto lots = std::stable_partition(order.begin(), order.end(), [](const ImportRow* row) {
        return (row->action == ImportAction::kBuy || row->action == ImportAction::kGrant) &&
               row->lot > 0;
    });
    std::stable_sort(order.begin(), lots, by(&ImportRow::lot));
    // Then the sales in the order of their numbers, so that they are numbered as they were
    // (a sale may have been entered after a later one); each names its lots, so the order
    // takes nothing from any other. The rest keep their date order.
    const auto sales = std::stable_partition(lots, order.end(), [](const ImportRow* row) {
        return Sells(row->action) && row->sale >= 0;
    });
    // Numbered sales and expiries come after all numbered lots whatever their dates, so every lot
    // they draw on is made first; rows with the same sale number end up adjacent, which
    // ApplyImport needs to gather a sale's parts.
    std::stable_sort(lots, sales, by(&ImportRow::sale));
    return order;
}

}  // namespace

ImportPlan PlanImport(const CKx7Doc& doc, const ImportRows& read, ImportMatching matching,
                      const ImportProgress& progress) {
    ImportPlan plan;
    // Built from the portfolio before the import and not updated, so two identical rows in one
    // file both pass the duplicate test.
    const std::set<RecordKey> records = RecordsOf(doc);
    // Rows the reader could not read are carried into the plan and are added to the skipped count
    // at the end.
    plan.unread = read.problems;
    std::map<std::string, float> held;  // by symbol, as the rows before leave it
    // Each symbol starts with what its lots still have available; grants and shares of one symbol
    // add into one figure.
    for (const auto& lot : doc.Purchases()) {
        held[lot->symbol] += lot->availableShares;
    }
    std::map<std::int32_t, float> lotLeft;  // by the file's lot number
    const std::vector<const ImportRow*> rows = InRecordOrder(read.rows, matching);
    // Any numbered purchase row, under any matching, sets lotsStandSplit: splits then leave `held`
    // unscaled here, and ApplyImport appends them as entries instead of calling StockSplit.
    plan.lotsStandSplit = std::any_of(read.rows.begin(), read.rows.end(), [](const ImportRow& row) {
        return Buys(row.action) && row.lot > 0;
    });
    plan.rows.reserve(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Progress is asked at index 0 and every kImportProgressEvery rows after that; a false
        // answer returns the partial plan marked cancelled, which ApplyImport refuses to apply.
        if (progress && index % kImportProgressEvery == 0 && !progress(index, rows.size())) {
            plan.cancelled = true;
            return plan;
        }
        // The row is copied, so the plan does not point into `read`.
        PlannedRow planned{*rows[index], {}};
        const ImportRow& row = planned.row;
        // A row draws on the file's own lot only with kAsTheFileSays and a positive lot number;
        // otherwise it goes by symbol.
        const bool fileLot = matching == ImportMatching::kAsTheFileSays && row.lot > 0;
        // The checks run in this order and the first that fits gives the reason, so a duplicate is
        // reported before any missing figure.
        if (AlreadyThere(records, row)) {
            planned.skipped = row.action == ImportAction::kSplit
                                  ? "the portfolio already has this split (same date, symbol "
                                    "and ratio)"
                                  : "the portfolio already has this record (same date, symbol, "
                                    "shares and price)";
        } else if (Buys(row.action) && (row.shares <= 0.0f || row.price < 0.0f)) {
            planned.skipped = "a purchase needs shares and a price";
        } else if (Sells(row.action) && row.shares <= 0.0f) {
            planned.skipped = "a sale needs shares";
        } else if (row.action == ImportAction::kSell && row.transfer && row.price <= 0.0f) {
            // Recorded as a sale at 0, the move would count the whole cost as a loss.
            planned.skipped =
                "shares moved out of the account without a price are no sale; record where "
                "they went by hand";
        } else if (row.action == ImportAction::kSymbolChange &&
                   (row.symbol.empty() || row.newSymbol.empty())) {
            // Done, it would leave the symbol's lots without one.
            planned.skipped = "a symbol change needs the old and the new symbol";
        } else if (Sells(row.action) && fileLot && lotLeft.count(row.lot) == 0) {
            // Numbered lots come first in record order, so a number missing from lotLeft is one
            // the file lacks; a lot whose own row was skipped never enters lotLeft either, so its
            // sales are skipped with this reason.
            planned.skipped = "the sale draws on lot " + std::to_string(row.lot) +
                              ", which the file does not have";
        } else if (Sells(row.action)) {
            // Indexing `held` makes an entry of 0 for a symbol nothing has touched, so a sale of a
            // symbol that is not held is refused.
            const float available = fileLot ? lotLeft[row.lot] : held[row.symbol];
            // E.g. with 10 held, a sale of 10.00005 passes and a sale of 10.001 is skipped as "a
            // sale of 10.0010 shares, but only 10.0000 are held then"; a negative amount available
            // is shown as 0.
            if (row.shares > available + kShareSlack) {
                planned.skipped = "a sale of " + Shares(row.shares) + " shares, but only " +
                                  Shares(std::max(available, 0.0f)) + " are held then";
            }
        }
        // Only kept rows change the running figures, so the shares of a skipped purchase are
        // available to no later sale.
        if (planned.skipped.empty()) {
            ++plan.recorded;
            if (Buys(row.action)) {
                held[row.symbol] += row.shares;
                if (fileLot) {
                    lotLeft[row.lot] += row.shares;
                }
                // `bought` and `sold` sum shares times the row's price, without commission.
                plan.bought += static_cast<double>(row.shares) * row.price;
            } else if (Sells(row.action)) {
                held[row.symbol] -= row.shares;
                if (fileLot) {
                    lotLeft[row.lot] -= row.shares;
                }
                plan.sold += static_cast<double>(row.shares) * row.price;
            } else if (row.action == ImportAction::kSplit && !plan.lotsStandSplit) {
                // E.g. a 2:1 split turns 50 held into 100 for the sales that follow.
                held[row.symbol] *=
                    static_cast<float>(row.newShares) / static_cast<float>(row.oldShares);
            }
            if (row.action == ImportAction::kCashDividend ||
                row.action == ImportAction::kReinvestDividend) {
                // A reinvested dividend adds only its amount cell here, which is 0 if the file
                // left it empty.
                plan.dividends += row.amount;
            }
        } else {
            ++plan.skipped;
        }
        plan.rows.push_back(std::move(planned));
    }
    // Unread rows join the skipped count.
    plan.skipped += static_cast<int>(plan.unread.size());
    return plan;
}

int ApplyImport(CKx7Doc& doc, const ImportPlan& plan, ImportMatching matching) {
    // A plan with nothing to record, or one that was cancelled part way, changes nothing and
    // returns 0.
    if (plan.recorded == 0 || plan.cancelled) {
        return 0;
    }
    // Lives until the function returns, so it spans every change made below.
    const CKx7Doc::UndoStep step(doc, "Import");
    // Filled as numbered purchases and grants are made; the file-lot sales that follow look up
    // their lot here.
    std::map<std::int32_t, CPurchase*> lots;  // the file's lot numbers
    std::vector<CKx7Doc::SalePart> parts;     // of the sale being gathered
    // The sale number of the parts being gathered, -1 before any.
    std::int32_t partsSale = -1;
    // Records the gathered parts as one sale and empties the list; with nothing gathered it does
    // nothing.
    const auto flush = [&] {
        if (!parts.empty()) {
            doc.RecordSaleParts(parts);
            parts.clear();
        }
    };
    int made = 0;
    for (const PlannedRow& planned : plan.rows) {
        if (!planned.skipped.empty()) {
            continue;
        }
        const ImportRow& row = planned.row;
        const bool fileLot = matching == ImportMatching::kAsTheFileSays && row.lot > 0;
        // Gathering stays open only for another file-lot part of the same non-negative sale
        // number; any other row first records the parts gathered so far, so a sale's parts are
        // recorded before the next row changes the document.
        if (!(Sells(row.action) && fileLot && row.sale == partsSale && row.sale >= 0)) {
            flush();
        }
        // Counted before the switch, so every kept row counts once, gathered parts included.
        ++made;
        switch (row.action) {
            case ImportAction::kBuy:
            case ImportAction::kReinvestDividend: {
                const bool reinvested = row.action == ImportAction::kReinvestDividend;
                if (reinvested) {
                    // The cash of a reinvestment is the amount cell, or shares times price when
                    // the cell is empty: 2 shares at 50 record 100.
                    doc.RecordDividend(
                        {.symbol = row.symbol,
                         .kind = DividendKind::kCash,
                         .amount = row.amount > 0.0f ? row.amount : row.shares * row.price,
                         .date = row.date,
                         .comment = row.comment});
                }
                CPurchase& lot =
                    doc.Purchase({.symbol = row.symbol,
                                  .companyName = row.company.empty() ? row.symbol : row.company,
                                  .shares = row.shares,
                                  .price = row.price,
                                  .date = row.date,
                                  .commission = row.commission,
                                  .purchaseType = !row.type.empty() ? row.type
                                                  : reinvested      ? "Dividend Reinvestment"
                                                                    : "Direct Purchase",
                                  .comment = row.comment});
                if (row.lot > 0) {
                    lots[row.lot] = &lot;
                }
                break;
            }
            case ImportAction::kGrant: {
                // The strike is the row's price, a negative vesting cell becomes schedule 0, and
                // an empty company falls back to the symbol.
                CPurchase& grant =
                    doc.ReceiveGrant({.symbol = row.symbol,
                                      .companyName = row.company.empty() ? row.symbol : row.company,
                                      .shares = row.shares,
                                      .strikePrice = row.price,
                                      .date = row.date,
                                      .optionType = row.type,
                                      .vestingSchedule = std::max(row.vesting, 0),
                                      .grantId = row.grantId,
                                      .comment = row.comment});
                // A grant's commission is kept as the file has it.
                grant.commission = row.commission;
                if (row.lot > 0) {
                    lots[row.lot] = &grant;
                }
                break;
            }
            case ImportAction::kSell:
            case ImportAction::kExpire:
                if (fileLot) {
                    // The part draws on the lot made for this number earlier in the import; an
                    // expiry takes CSale::kExpiredPrice in place of the row's price.
                    parts.push_back({.lot = lots[row.lot],
                                     .shares = row.shares,
                                     .price = row.action == ImportAction::kExpire
                                                  ? CSale::kExpiredPrice
                                                  : row.price,
                                     .date = row.date,
                                     .commission = row.commission,
                                     .comment = row.comment});
                    partsSale = row.sale;
                    // A file-lot sale without a sale number is a sale of its own and is recorded
                    // at once.
                    if (row.sale < 0) {
                        flush();
                    }
                    break;
                }
                {
                    // Only grants expire; a sale of a lot the file names as a grant sells
                    // grants, whichever lots the matching then takes.
                    const bool expiry = row.action == ImportAction::kExpire;
                    // Lots are stored only for numbers above 0, so a row without a lot number
                    // finds none and sells shares rather than grants, unless it is an expiry.
                    const auto named = lots.find(row.lot);
                    const bool grants = expiry || (named != lots.end() && named->second->IsGrant());
                    // The document chooses the lots: LIFO for kLifo, and FIFO for any other
                    // matching, including kAsTheFileSays rows without a lot number.
                    doc.Sell(
                        {.symbol = grants ? row.symbol + std::string(kOptionSuffix) : row.symbol,
                         .shares = row.shares,
                         .price = expiry ? CSale::kExpiredPrice : row.price,
                         .date = row.date,
                         .commission = row.commission,
                         .method = matching == ImportMatching::kLifo ? SaleMethod::kLifo
                                                                     : SaleMethod::kFifo,
                         .comment = row.comment});
                }
                break;
            case ImportAction::kCashDividend:
            case ImportAction::kShareDividend: {
                const bool cash = row.action == ImportAction::kCashDividend;
                doc.RecordDividend({.symbol = row.symbol,
                                    .kind = cash ? DividendKind::kCash : DividendKind::kShares,
                                    .amount = cash ? row.amount : row.shares,
                                    .date = row.date,
                                    .comment = row.comment});
                break;
            }
            case ImportAction::kSplit:
                // With lots that stand split, the split is only appended and the change marked;
                // otherwise it goes through StockSplit with the same ratio and date.
                if (plan.lotsStandSplit) {
                    doc.AppendSplit({.symbol = row.symbol,
                                     .date = row.date,
                                     .newShares = row.newShares,
                                     .oldShares = row.oldShares});
                    doc.MarkChanged(ChangeSet(ChangeKind::kSplits, row.symbol));
                } else {
                    doc.StockSplit(row.symbol, row.newShares, row.oldShares, row.date);
                }
                break;
            case ImportAction::kSymbolChange:
                // row.company is passed as it is, empty or not.
                doc.ChangeSymbol(row.symbol, row.newSymbol, row.company);
                break;
        }
    }
    // The last sale's gathered parts are recorded after the loop.
    flush();
    return made;
}
