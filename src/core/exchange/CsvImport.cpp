/*
 * Turns the CSV text of transaction downloads into ImportRows under a CsvMapping, which gives the
 * column headings, separator, date order, decimal comma and the action words. ReadCsvImport drops
 * a fixed three-byte prefix when the text starts with it, and takes as header the first row naming
 * the date column. It then finds every mapped column by trimmed, case-insensitive heading and
 * reads each later row through CsvActionOf, DateOf and Figure. A row that cannot be read is
 * recorded as a problem with its line and skipped; the read goes on. CsvMappingFits runs the same
 * header search over at most twenty rows to tell whether a mapping suits a file.
 */
#include "core/exchange/CsvImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "core/model/LocalTime.h"
#include "core/model/PlainText.h"
#include "core/model/Purchase.h"
#include "core/reports/CsvText.h"

namespace {

// A larger file is no transactions file anyone keeps.
constexpr std::size_t kLargestFile = std::size_t{256} << 20;

// An owning copy of TrimmedView, for callers that need a std::string.
std::string Trimmed(std::string_view text) {
    return std::string(TrimmedView(text));
}

// The headings are the field names themselves. Of the three shipped mappings, this is the only one
// that maps type, vesting, grant, lot, sale and ratio columns. dateOrder is left at its default.
CsvMapping Velmora() {
    CsvMapping mapping;
    mapping.name = "Velmora";
    mapping.date = "Date";
    mapping.action = "Action";
    mapping.symbol = "Symbol";
    mapping.company = "Company";
    mapping.shares = "Shares";
    mapping.price = "Price";
    mapping.amount = "Amount";
    mapping.commission = "Commission";
    mapping.comment = "Comment";
    mapping.type = "Type";
    mapping.vesting = "Vesting";
    mapping.grantId = "Grant ID";
    mapping.lot = "Lot";
    mapping.sale = "Sale";
    mapping.ratio = "Ratio";
    // The words are lower case because CsvActionOf lower-cases the cell before comparing the start
    // of it.
    mapping.actions = {{"buy", ImportAction::kBuy},
                       {"grant", ImportAction::kGrant},
                       {"sell", ImportAction::kSell},
                       {"expire", ImportAction::kExpire},
                       {"dividend", ImportAction::kCashDividend},
                       {"share dividend", ImportAction::kShareDividend},
                       {"split", ImportAction::kSplit}};
    return mapping;
}

// Schwab's transaction history download: MM/DD/YYYY dates ("as of" dates after them),
// money with "$" and thousands separators.
CsvMapping Schwab() {
    CsvMapping mapping;
    mapping.name = "Schwab transactions";
    mapping.date = "Date";
    mapping.action = "Action";
    mapping.symbol = "Symbol";
    mapping.company = "Description";
    mapping.shares = "Quantity";
    mapping.price = "Price";
    mapping.amount = "Amount";
    mapping.commission = "Fees & Comm";
    mapping.dateOrder = CsvMapping::DateOrder::kMonthDayYear;
    // The words only have to begin the cell, so longer action texts still match. Three different
    // words all become a cash dividend.
    mapping.actions = {{"buy", ImportAction::kBuy},
                       {"sell", ImportAction::kSell},
                       {"reinvest shares", ImportAction::kReinvestDividend},
                       {"cash dividend", ImportAction::kCashDividend},
                       {"qualified dividend", ImportAction::kCashDividend},
                       {"non-qualified div", ImportAction::kCashDividend}};
    return mapping;
}

// Fidelity's account history download: actions are sentences ("YOU BOUGHT ..."), sold
// quantities negative, commission and fees apart.
CsvMapping Fidelity() {
    CsvMapping mapping;
    mapping.name = "Fidelity account history";
    mapping.date = "Run Date";
    mapping.action = "Action";
    mapping.symbol = "Symbol";
    mapping.company = "Security Description";
    mapping.shares = "Quantity";
    mapping.price = "Price ($)";
    mapping.amount = "Amount ($)";
    mapping.commission = "Commission ($)";
    // Fees have their own column here; ReadCsvImport adds them to the commission.
    mapping.fees = "Fees ($)";
    mapping.dateOrder = CsvMapping::DateOrder::kMonthDayYear;
    // The action cells go on past these words, and matching by start after lower-casing takes them
    // whatever follows.
    mapping.actions = {{"you bought", ImportAction::kBuy},
                       {"you sold", ImportAction::kSell},
                       {"reinvestment", ImportAction::kReinvestDividend},
                       {"dividend received", ImportAction::kCashDividend}};
    return mapping;
}

// A figure as a broker writes it: "$1,234.56", "-1,234.56", "(1,234.56)" for a negative
// number, or "1.234,56" with a decimal comma; an empty cell is none.
std::optional<float> Figure(std::string_view cell, bool decimalComma, bool& bad) {
    // Currency signs, spaces and thousands separators are dropped, and a decimal comma becomes a
    // point. For example, "$1,234.56" gives "1234.56", and "1.234,56" with a decimal comma also
    // gives "1234.56". Either parenthesis marks the value negative, so "(12.50)" gives -12.5.
    std::string text;
    bool negative = false;
    for (const char c : Trimmed(cell)) {
        if (c == '$' || c == ' ' || c == (decimalComma ? '.' : ',')) {
            continue;
        }
        if (c == '(' || c == ')') {
            negative = true;
            continue;
        }
        text += decimalComma && c == ',' ? '.' : c;
    }
    // A cell that was blank or held only dropped characters, such as "$", is no value but is not
    // bad either.
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    // A single leading '+' is skipped by hand, since from_chars does not take it; a leading '-' is
    // parsed by from_chars itself.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // The whole text must parse. "12abc" is bad, and so is any magnitude above one billion. The
    // double is narrowed to float only at the end.
    const double limit = 1e9;
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > limit) {
        bad = true;
        return std::nullopt;
    }
    return static_cast<float>(negative ? -value : value);
}

// The date at the start of a cell in the mapping's order, with an optional local time
// "THH:MM:SS" after an ISO date; none when it is no date that exists.
std::optional<std::int64_t> DateOf(std::string_view cell, CsvMapping::DateOrder order) {
    // Reads three integers separated by '-', '/' or '.', in any mix. For example, "03/15/2024 as
    // of 03/14/2024" under month-day-year gives 3, 15 and 2024. The text after the year is ignored
    // unless a 'T' starts it.
    const std::string text = Trimmed(cell);
    std::array<int, 3> parts{};
    std::size_t at = 0;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const auto [end, error] =
            std::from_chars(text.data() + at, text.data() + text.size(), parts[part]);
        if (error != std::errc()) {
            return std::nullopt;
        }
        at = static_cast<std::size_t>(end - text.data());
        if (part < 2) {
            if (at >= text.size() || (text[at] != '-' && text[at] != '/' && text[at] != '.')) {
                return std::nullopt;
            }
            ++at;
        }
    }
    int year = parts[0];
    int month = parts[1];
    int day = parts[2];
    // Any order other than these two reads year, month, day.
    if (order == CsvMapping::DateOrder::kMonthDayYear) {
        year = parts[2];
        month = parts[0];
        day = parts[1];
    } else if (order == CsvMapping::DateOrder::kDayMonthYear) {
        year = parts[2];
        month = parts[1];
        day = parts[0];
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    // A time is read only when 'T' directly follows the date, and then all three fields are
    // required.
    if (at < text.size() && text[at] == 'T' &&
        std::sscanf(text.c_str() + at, "T%2d:%2d:%2d", &hour, &minute, &second) != 3) {
        return std::nullopt;
    }
    // The years are limited to 1970 through 2106, and the day only to 1 through 31 here; days that
    // no month has are caught next.
    if (year < 1970 || year > 2106 || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const std::int64_t time = LocalTimeOf(year, month, day, hour, minute, second);
    const LocalDate back = ToLocalDate(time);
    // The round trip refuses a day that does not exist. For 2023-02-30, the date is refused unless
    // ToLocalDate gives back exactly year 2023, month 2, day 30.
    if (back.year != year || back.month != month || back.day != day) {
        return std::nullopt;
    }
    return time;
}

// An empty name means the mapping does not use that field, giving -1 without a search. When
// headings repeat, the first match wins.
int ColumnOf(const std::vector<std::string>& header, const std::string& name) {
    if (name.empty()) {
        return -1;
    }
    const auto found = std::find_if(header.begin(), header.end(), [&](const std::string& cell) {
        return SameIgnoringCase(TrimmedView(cell), TrimmedView(name));
    });
    return found == header.end() ? -1 : static_cast<int>(found - header.begin());
}

// The index of each mapped field in the header row, or -1 when the field is unmapped or absent.
struct Columns {
    int date, action, symbol, company, shares, price, amount, commission, fees, comment, type,
        vesting, grantId, lot, sale, ratio;
};

// An unmapped column, or a row shorter than the header, gives an empty cell. Absent optional
// fields therefore read as blank, and figures from them read as zero.
std::string CellAt(const std::vector<std::string>& row, int column) {
    return column >= 0 && static_cast<std::size_t>(column) < row.size()
               ? Trimmed(row[static_cast<std::size_t>(column)])
               : std::string();
}

// Reads rows up to the header, the first row that names the date column (downloads often
// start with a title line or two), looking at no more than `most` rows.
std::optional<std::vector<std::string>> HeaderOf(CsvRowReader& reader, const CsvMapping& mapping,
                                                 std::size_t most) {
    std::vector<std::string> row;
    // The rows read here are consumed, so the reader is left just after the header and data rows
    // start there.
    for (std::size_t count = 0; count < most && reader.Next(row); ++count) {
        if (ColumnOf(row, mapping.date) >= 0) {
            return row;
        }
    }
    return std::nullopt;
}

}  // namespace

// Only the start of the lower-cased cell is compared; ReadCsvImport passes cells that CellAt has
// already trimmed. Among equally long matches, the first in the list is kept. With no match the
// result is none.
std::optional<ImportAction> CsvActionOf(const CsvMapping& mapping, std::string_view cell) {
    const std::string lower = LowerCase(cell);
    // The longest words first, so "share dividend" is not taken for "dividend"... nor the
    // other way round.
    std::optional<ImportAction> best;
    std::size_t bestLength = 0;
    for (const auto& [words, action] : mapping.actions) {
        if (lower.starts_with(words) && words.size() > bestLength) {
            best = action;
            bestLength = words.size();
        }
    }
    return best;
}

// Returned in this order, so a caller trying each in turn tries the program's own layout first.
std::vector<CsvMapping> ShippedCsvMappings() {
    return {Velmora(), Schwab(), Fidelity()};
}

// An exact, case-sensitive match on the name; the mapping found is returned as a copy.
std::optional<CsvMapping> CsvMappingNamed(const std::vector<CsvMapping>& mappings,
                                          std::string_view name) {
    const auto found = std::find_if(mappings.begin(), mappings.end(),
                                    [name](const CsvMapping& known) { return known.name == name; });
    return found == mappings.end() ? std::nullopt : std::optional(*found);
}

ImportRows ReadCsvImport(std::string_view text, const CsvMapping& mapping,
                         const ImportProgress& progress) {
    ImportRows read;
    // The size is checked before anything is parsed, so an oversized text is refused with no rows
    // at all.
    if (text.size() > kLargestFile) {
        read.error = "the file is larger than 256 MiB";
        return read;
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    CsvRowReader reader(text, mapping.separator);
    // There is no limit on the rows searched for the header here, unlike the twenty of
    // CsvMappingFits.
    const std::optional<std::vector<std::string>> headerRow =
        HeaderOf(reader, mapping, std::numeric_limits<std::size_t>::max());
    if (!headerRow) {
        read.error = "no line names the column \"" + mapping.date + "\" of the mapping \"" +
                     mapping.name + "\"";
        return read;
    }
    const std::vector<std::string>& header = *headerRow;
    const auto column = [&](const std::string& name) { return ColumnOf(header, name); };
    const Columns at{column(mapping.date),    column(mapping.action),     column(mapping.symbol),
                     column(mapping.company), column(mapping.shares),     column(mapping.price),
                     column(mapping.amount),  column(mapping.commission), column(mapping.fees),
                     column(mapping.comment), column(mapping.type),       column(mapping.vesting),
                     column(mapping.grantId), column(mapping.lot),        column(mapping.sale),
                     column(mapping.ratio)};
    // Besides the date, only action and symbol must exist; every other missing column reads as
    // blank or zero.
    for (const auto& [name, found] :
         {std::pair{&mapping.action, at.action}, std::pair{&mapping.symbol, at.symbol}}) {
        if (found < 0) {
            read.error = "the file has no column \"" + *name + "\"";
            return read;
        }
    }
    std::vector<std::string> cells;
    // count numbers data rows from 1. Every kImportProgressEvery rows, the progress callback gets
    // the reader's offset and the total size. Returning false stops the read with cancelled set,
    // and the rows already read stay in read.rows.
    for (std::size_t count = 1; reader.Next(cells); ++count) {
        if (progress && count % kImportProgressEvery == 0 &&
            !progress(reader.Offset(), text.size())) {
            read.cancelled = true;
            return read;
        }
        const int line = reader.Line();
        const auto problem = [&](std::string reason) {
            read.problems.push_back({line, "line " + std::to_string(line) + ": " + reason});
        };
        const std::string actionText = CellAt(cells, at.action);
        const std::string dateText = CellAt(cells, at.date);
        // A row with one cell is skipped even when it holds an action or a date.
        if ((actionText.empty() && dateText.empty()) || cells.size() == 1) {
            continue;  // a line of blanks, or a title or disclaimer of one cell
        }
        const std::optional<ImportAction> action = CsvActionOf(mapping, actionText);
        if (!action) {
            problem("the action \"" + actionText + "\" is unknown");
            continue;
        }
        const std::optional<std::int64_t> date = DateOf(dateText, mapping.dateOrder);
        if (!date) {
            problem("the date \"" + dateText + "\" is no date");
            continue;
        }
        ImportRow row;
        row.line = line;
        row.action = *action;
        row.date = *date;
        row.symbol = CellAt(cells, at.symbol);
        row.company = CellAt(cells, at.company);
        row.comment = CellAt(cells, at.comment);
        row.type = CellAt(cells, at.type);
        row.grantId = CellAt(cells, at.grantId);
        bool bad = false;
        std::string badField;
        // A missing or empty cell reads as 0. Only the first bad figure of the row is remembered,
        // so the problem names that one.
        const auto figure = [&](int index, const char* field) {
            bool thisBad = false;
            const std::optional<float> value =
                Figure(CellAt(cells, index), mapping.decimalComma, thisBad);
            if (thisBad && !bad) {
                bad = true;
                badField = std::string(field) + " \"" + CellAt(cells, index) + "\"";
            }
            return value.value_or(0.0f);
        };
        // Signs are dropped, so a sold quantity written negative reads the same as a positive one;
        // the action alone decides the direction.
        row.shares = std::fabs(figure(at.shares, "shares"));
        row.price = std::fabs(figure(at.price, "price"));
        row.amount = std::fabs(figure(at.amount, "amount"));
        // For example, a commission "(1.00)" and fees "0.50" give 1.5, since both magnitudes are
        // added.
        row.commission =
            std::fabs(figure(at.commission, "commission")) + std::fabs(figure(at.fees, "fees"));
        // The lot is truncated to an integer. The sale is set only when its cell holds something;
        // otherwise row.sale keeps the value ImportRow gives it.
        row.lot = static_cast<std::int32_t>(figure(at.lot, "lot"));
        if (!CellAt(cells, at.sale).empty()) {
            row.sale = static_cast<std::int32_t>(figure(at.sale, "sale"));
        }
        // Checked only after every figure was read, so the message names the first bad one.
        if (bad) {
            problem("the " + badField + " is no number");
            continue;
        }
        if (row.symbol.empty()) {
            problem("the row names no symbol");
            continue;
        }
        if (const std::string vesting = CellAt(cells, at.vesting); !vesting.empty()) {
            const auto found =
                std::find(kVestingScheduleNames.begin(), kVestingScheduleNames.end(), vesting);
            if (found == kVestingScheduleNames.end()) {
                problem("the vesting \"" + vesting + "\" is unknown");
                continue;
            }
            // The vesting is kept as its index in kVestingScheduleNames; the name must match
            // exactly.
            row.vesting = static_cast<std::int32_t>(found - kVestingScheduleNames.begin());
        }
        if (row.action == ImportAction::kSplit) {
            const std::string ratio = CellAt(cells, at.ratio);
            // The ratio is new shares before old. For example, "3:2" gives newShares 3 and
            // oldShares 2, and both must be positive.
            if (std::sscanf(ratio.c_str(), "%d:%d", &row.newShares, &row.oldShares) != 2 ||
                row.newShares <= 0 || row.oldShares <= 0) {
                problem("the split ratio \"" + ratio + "\" is not \"new:old\"");
                continue;
            }
        }
        // A share dividend with no share count takes its count from the amount column.
        if (row.action == ImportAction::kShareDividend && row.shares == 0.0f) {
            row.shares = row.amount;
        }
        // An expiry always records a zero price, whatever the file says.
        if (row.action == ImportAction::kExpire) {
            row.price = 0.0f;
        }
        read.rows.push_back(std::move(row));
    }
    return read;
}

// This is a quick test of fit: only the first twenty rows are searched for the header. The same
// three columns ReadCsvImport demands must be present, and no data row is read.
bool CsvMappingFits(std::string_view text, const CsvMapping& mapping) {
    constexpr std::size_t kTitleRows = 20;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    CsvRowReader reader(text, mapping.separator);
    const std::optional<std::vector<std::string>> header = HeaderOf(reader, mapping, kTitleRows);
    return header && ColumnOf(*header, mapping.action) >= 0 &&
           ColumnOf(*header, mapping.symbol) >= 0;
}
