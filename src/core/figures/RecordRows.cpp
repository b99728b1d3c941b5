/*
 * Builds the record editor's rows. Each row holds pointers to its record, five display columns and
 * a background chosen by its kind. BuildRecordRows walks the document's purchases, putting each
 * lot's sales straight after it, and then adds the dividends, filtered by symbol.
 */
#include "core/figures/RecordRows.h"

#include "core/figures/FormNumbers.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/model/OptionSuffix.h"

namespace {

constexpr RecordColour kPurchaseColour{0x8E, 0xF9, 0xA7};
constexpr RecordColour kSaleColour{0xF9, 0x8E, 0xA7};
constexpr RecordColour kDividendColour{0xA7, 0x8E, 0xF9};

std::string RowDate(std::int64_t date) {
    return FormatLocalTime(date, "%Y/%m/%d");
}

std::string Money(float value) {
    return FormatNumber("%.2f ", static_cast<double>(value));
}

std::string Shares(float value) {
    return FormatNumber("%.4f ", static_cast<double>(value));
}

}  // namespace

RecordRow PurchaseRow(CPurchase& purchase) {
    RecordRow row;
    row.kind = RecordKind::Purchase;
    row.purchase = &purchase;
    row.columns = {purchase.symbol, "Purchase", RowDate(purchase.date), Money(purchase.price),
                   Shares(purchase.shares)};
    row.background = kPurchaseColour;
    return row;
}

RecordRow SaleRow(CSale& sale) {
    RecordRow row;
    row.kind = RecordKind::Sale;
    // A sale row also points at its lot and takes its symbol from it; a sale with no lot shows an
    // empty symbol.
    row.purchase = sale.purchase;
    row.sale = &sale;
    row.columns = {sale.purchase != nullptr ? sale.purchase->symbol : std::string(), "Sale",
                   RowDate(sale.date), Money(sale.price), Shares(sale.shares)};
    row.background = kSaleColour;
    return row;
}

RecordRow DividendRow(CDividend& dividend) {
    RecordRow row;
    row.kind = RecordKind::Dividend;
    row.dividend = &dividend;
    // A cash dividend puts its money in the Price column and "Cash" under Shares. A dividend in
    // shares swaps them, showing "Shares" as the price and its count, to two places, under Shares.
    const bool cash = dividend.IsCash();
    row.columns = {dividend.symbol, "Dividend", RowDate(dividend.date),
                   cash ? Money(dividend.amount) : std::string("Shares"),
                   cash ? std::string("Cash") : Money(dividend.amount)};
    row.background = kDividendColour;
    return row;
}

std::vector<RecordRow> BuildRecordRows(CKx7Doc& doc, std::string_view filter) {
    const bool all = filter == kAllRecords;
    // "XYZ-O", listed while grants stand apart, names the grants of XYZ, which the lots
    // themselves file under XYZ.
    const bool grants = !all && HasOptionSuffix(filter);
    const std::string symbol = grants ? StripOptionSuffix(filter) : std::string(filter);
    std::vector<RecordRow> rows;
    for (const auto& purchase : doc.Purchases()) {
        // A grants filter keeps only the grant lots of the stripped symbol. Every sale of a kept
        // lot follows it, with no filter of its own.
        if (!all && (purchase->symbol != symbol || (grants && !purchase->IsGrant()))) {
            continue;
        }
        rows.push_back(PurchaseRow(*purchase));
        for (auto& sale : purchase->sales) {
            rows.push_back(SaleRow(sale));
        }
    }
    for (const auto& dividend : doc.Dividends()) {
        // Under a grants filter no dividend is listed; "All" lists every one.
        if (all || (!grants && dividend->symbol == symbol)) {
            rows.push_back(DividendRow(*dividend));
        }
    }
    return rows;
}
