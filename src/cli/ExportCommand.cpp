/*
 * Runs the export command. It takes --date, --year and --output out of the arguments, then checks
 * that exactly FILE and one of transactions, holdings or gains remain. It opens the portfolio
 * without a lock and builds the chosen CSV text. The date defaults to now and is used only for
 * holdings; the year defaults to the current local year and is used only for gains. The text goes
 * to stdout, or to OUT through WriteFileSafely with no backup. Bad arguments exit 2, and failed
 * reads or writes exit 1.
 */
#include "ExportCommand.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "OpenPortfolio.h"
#include "core/exchange/Exports.h"
#include "core/model/Clock.h"
#include "core/model/FileBytes.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/model/LocalTime.h"
#include "core/quotes/PriceHistory.h"
#include "core/settings/Settings.h"

namespace {

constexpr const char* kUsage =
    "Usage: velmora-cli export FILE transactions|holdings|gains [--date YYYY-MM-DD] "
    "[--year YYYY] [--output OUT]\n";

}  // namespace

int RunExportCommand(std::vector<std::string> arguments) {
    std::optional<std::string> dateText;
    std::optional<std::string> yearText;
    std::optional<std::string> output;
    // The options are taken first so that only positional words remain. A name with no value, or
    // any other word starting with "--" before "--", ends in the usage line.
    if (!TakeValue(arguments, "--date", dateText) || !TakeValue(arguments, "--year", yearText) ||
        !TakeValue(arguments, "--output", output) || !OnlyPositionalLeft(arguments) ||
        arguments.size() != 2) {
        return BadArguments(kUsage);
    }
    const std::string& kind = arguments[1];
    if (kind != "transactions" && kind != "holdings" && kind != "gains") {
        return BadArguments(kUsage);
    }
    const std::int64_t now = Clock::Now();
    const std::optional<std::int64_t> date = dateText ? DateFromText(*dateText) : now;
    if (!date) {
        return BadArguments("velmora-cli: --date takes a date as YYYY-MM-DD\n");
    }
    int year = ToLocalDate(now).year;
    if (yearText) {
        // The round trip through to_string refuses texts that sscanf reads only in part, such as
        // "2024x", " 2024" or "02024". The accepted range is 1970 to 2106.
        if (std::sscanf(yearText->c_str(), "%d", &year) != 1 || year < 1970 || year > 2106 ||
            std::to_string(year) != *yearText) {
            return BadArguments("velmora-cli: --year takes a year such as 2024\n");
        }
    }
    Settings settings;
    CKx7Doc doc(settings);
    Kx7ReadResult read;
    if (!OpenPortfolio(doc, arguments[0], read)) {
        return 1;
    }
    std::string text;
    if (kind == "transactions") {
        text = TransactionsCsv(doc);
    } else if (kind == "gains") {
        text = RealizedGainsCsv(doc, year);
    } else {
        // The price history beside the portfolio file is loaded only when
        // HoldingsPricedFromHistory(date, now) is true; otherwise an empty history is passed.
        const LoadedPriceHistory history = HoldingsPricedFromHistory(*date, now)
                                               ? LoadPriceHistory(PriceHistoryPath(arguments[0]))
                                               : LoadedPriceHistory{};
        text = HoldingsCsv(doc, *date, HoldingsPrices(doc, history.history, *date, now));
    }
    if (!output) {
        // A short write or a failed flush is reported with exit 1, so a cut-off export never ends
        // with status 0.
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
            std::fflush(stdout) != 0) {
            std::fprintf(stderr, "velmora-cli: the export could not be written in full.\n");
            return 1;
        }
        return 0;
    }
    const std::string error = WriteFileSafely(
        *output, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        Backup::kNone);
    if (!error.empty()) {
        std::fprintf(stderr, "velmora-cli: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
