/*
 * Prints the money-weighted and time-weighted returns of a portfolio over a period of days.
 * RunReturnsCommand takes the --from, --to, --by-symbol and --csv arguments out of the list,
 * leaving only FILE. It then opens the portfolio and its price history and has
 * BuildPerformanceSeries value the portfolio day by day. ComputeReturns turns the series total,
 * and with --by-symbol each holding, into one Row each, and the rows are written as aligned plain
 * text or as CSV. Problems in the history and skipped records are warned about on stderr without
 * stopping the command.
 */
#include "ReturnsCommand.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "OpenPortfolio.h"
#include "core/figures/PerformanceSeries.h"
#include "core/figures/Returns.h"
#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/quotes/PriceHistory.h"
#include "core/reports/CsvText.h"
#include "core/settings/Settings.h"

namespace {

constexpr const char* kUsage =
    "Usage: velmora-cli returns FILE [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--by-symbol] "
    "[--csv]\n";

// A date argument, or none when it is not given; false when it is no date.
bool TakeDay(std::vector<std::string>& arguments, std::string_view name,
             std::optional<PriceDay>& day) {
    // There are three outcomes. A TakeValue failure gives false. No --name leaves `day` untouched
    // and gives true. A given value gives true only when ParsePriceDay can read it as a day.
    std::optional<std::string> text;
    if (!TakeValue(arguments, name, text)) {
        return false;
    }
    if (text) {
        day = ParsePriceDay(*text);
        return day.has_value();
    }
    return true;
}

// A rate as a percentage with two decimals (four in CSV); "n/a" for none. A rate past any
// that shows as a plain number, such as a day's gain put as a year's, shows in exponent form.
std::string Percent(std::optional<double> rate, bool csv) {
    if (!rate) {
        return "n/a";
    }
    // A rate of 0.0525 becomes 5.25 percent, shown as "5.25%", or as "5.2500" with no sign in CSV.
    // At 1e12 percent or more the "%.4e" form is used instead, so 3e14 percent shows as
    // "3.0000e+14%".
    const double percent = *rate * 100.0;
    char text[64];
    if (std::abs(percent) >= 1e12) {
        std::snprintf(text, sizeof text, "%.4e", percent);
    } else {
        std::snprintf(text, sizeof text, csv ? "%.4f" : "%.2f", percent);
    }
    return csv ? text : std::string(text) + "%";
}

struct Row {
    std::string name;
    PeriodReturns returns;
};

std::string CsvText(const PerformanceSeries& series, const std::vector<Row>& rows) {
    // A series with no days has no first or last day, so From and To are empty on every row.
    const std::string from = series.Days() == 0 ? "" : PriceDayText(series.first);
    const std::string to = series.Days() == 0 ? "" : PriceDayText(series.last);
    std::string out;
    AppendCsvRow(out, {"Symbol", "From", "To", "Money-weighted % a year", "Time-weighted %",
                       "Time-weighted % a year"});
    for (const Row& row : rows) {
        AppendCsvRow(out, {row.name, from, to, Percent(row.returns.moneyWeighted, true),
                           Percent(row.returns.timeWeighted, true),
                           Percent(row.returns.timeWeightedAnnual, true)});
    }
    return out;
}

std::string PlainText(const PerformanceSeries& series, const std::vector<Row>& rows) {
    std::string out;
    if (series.Days() == 0) {
        out += "No days with records up to today in the period.\n";
    } else {
        out += "From " + PriceDayText(series.first) + " to " + PriceDayText(series.last) + " (" +
               std::to_string(series.Days()) + " days)\n";
    }
    char line[256];
    // The two header lines give each of the three columns a two-word title. Every row uses the
    // same widths: 12 for the name and 16 for each percentage.
    std::snprintf(line, sizeof line, "%-12s %16s %16s %16s\n", "Symbol", "Money-weighted",
                  "Time-weighted", "Time-weighted");
    out += line;
    std::snprintf(line, sizeof line, "%-12s %16s %16s %16s\n", "", "a year", "in all", "a year");
    out += line;
    for (const Row& row : rows) {
        std::snprintf(line, sizeof line, "%-12s %16s %16s %16s\n", row.name.c_str(),
                      Percent(row.returns.moneyWeighted, false).c_str(),
                      Percent(row.returns.timeWeighted, false).c_str(),
                      Percent(row.returns.timeWeightedAnnual, false).c_str());
        out += line;
    }
    return out;
}

}  // namespace

int RunReturnsCommand(std::vector<std::string> arguments) {
    std::optional<PriceDay> from;
    std::optional<PriceDay> to;
    // Values and flags are taken out first, so what remains must be exactly FILE. A leftover word
    // starting with "--" is an unknown option and gets the usage line.
    if (!TakeDay(arguments, "--from", from) || !TakeDay(arguments, "--to", to)) {
        return BadArguments("velmora-cli: --from and --to take a date as YYYY-MM-DD\n");
    }
    const bool bySymbol = TakeFlag(arguments, "--by-symbol");
    const bool csv = TakeFlag(arguments, "--csv");
    if (arguments.size() != 1 || arguments[0].starts_with("--")) {
        return BadArguments(kUsage);
    }
    // This compares the bounds only when both are given.
    if (from && to && *to < *from) {
        return BadArguments("velmora-cli: --to is before --from\n");
    }
    const std::string& path = arguments[0];
    Settings settings;
    CKx7Doc doc(settings);
    Kx7ReadResult read;
    if (!OpenPortfolio(doc, path, read)) {
        return 1;
    }
    const std::string historyPath = PriceHistoryPath(path);
    const LoadedPriceHistory history = LoadPriceHistory(historyPath);
    // History problems are reported one per line with the history path, and the command still goes
    // on.
    for (const std::string& problem : history.problems) {
        std::fprintf(stderr, "velmora-cli: %s: %s\n", historyPath.c_str(), problem.c_str());
    }
    if (history.history.Empty()) {
        std::fprintf(stderr,
                     "velmora-cli: %s holds no prices; holdings are valued at the prices they "
                     "were last bought or sold at.\n",
                     historyPath.c_str());
    }

    const PerformanceSeries series = BuildPerformanceSeries(
        doc, history.history, from.value_or(kFirstPriceDay), to.value_or(PriceDayAt(Clock::Now())));
    // A series problem is treated as a bad period: the message is printed with a hint, and the
    // status is 2.
    if (!series.problem.empty()) {
        std::fprintf(stderr, "velmora-cli: %s Choose a shorter one with --from.\n",
                     series.problem.c_str());
        return 2;
    }
    if (series.skippedRecords != 0) {
        std::fprintf(stderr,
                     "velmora-cli: %zu records holding numbers that are not finite were left "
                     "out.\n",
                     series.skippedRecords);
    }
    // The Total row always comes first; with --by-symbol the holdings follow in the series' order.
    std::vector<Row> rows{{"Total", ComputeReturns(series.total, series.first)}};
    if (bySymbol) {
        for (const ValueTrack& holding : series.holdings) {
            rows.push_back({holding.symbol, ComputeReturns(holding, series.first)});
        }
    }
    const std::string text = csv ? CsvText(series, rows) : PlainText(series, rows);
    // Checking both the write and the flush turns output that could not be delivered into status 1
    // instead of a silent success.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velmora-cli: the returns could not be written in full.\n");
        return 1;
    }
    return 0;
}
