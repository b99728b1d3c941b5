/*
 * Records a sale of shares from a portfolio file, or with --dry-run only shows it. RunSellCommand
 * takes the flags and value options out of the argument list and builds a SaleEntry from FILE
 * SYMBOL SHARES PRICE and those options. It opens the file for change under a PortfolioLock and
 * asks PreviewSale for a breakdown per method; PrintPreview shows the breakdown for the chosen
 * method. Unless it is a dry run, the sale is then made with doc.Sell and the document is saved to
 * the path OpenForChange gave. A refusal at any of these steps goes to stderr with status 1.
 */
#include "SellCommand.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "OpenPortfolio.h"
#include "core/figures/FormNumbers.h"
#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/model/PortfolioLock.h"
#include "core/model/Purchase.h"
#include "core/model/SaleMethods.h"
#include "core/model/SalePreview.h"
#include "core/reports/CsvText.h"
#include "core/settings/Settings.h"

namespace {

constexpr const char* kUsage =
    "Usage: velmora-cli sell FILE SYMBOL SHARES PRICE "
    "[--method fifo|lifo|average|hifo|least-tax] [--date YYYY-MM-DD] [--commission AMOUNT] "
    "[--comment TEXT] [--dry-run] [--force]\n";

// The words --method accepts and the SaleMethod each selects. The search needs an exact match, so
// "FIFO" is refused.
constexpr std::array<std::pair<std::string_view, SaleMethod>, 5> kMethodWords{{
    {"fifo", SaleMethod::kFifo},
    {"lifo", SaleMethod::kLifo},
    {"average", SaleMethod::kAverageCost},
    {"hifo", SaleMethod::kHifo},
    {"least-tax", SaleMethod::kLeastTax},
}};

std::string Money(double value) {
    return FormatNumber("%.2f", value);
}

// Prints one line for the sale, then one for each lot part it draws on, with a wash-sale line
// under each part that has one. A totals line comes last, and the disallowed loss is added to it
// only when above zero.
void PrintPreview(const SaleEntry& sale, const MethodPreview& preview) {
    std::printf("Sale of %s %s at %s on %s by %s\n", FormatFormNumber(sale.shares).c_str(),
                sale.symbol.c_str(), FormatFormNumber(sale.price).c_str(),
                IsoDate(sale.date).c_str(), std::string(SaleMethodName(sale.method)).c_str());
    for (const PreviewPart& part : preview.parts) {
        std::printf("  %s bought %s at %s: proceeds %s, cost %s, gain %s, %s term\n",
                    FormatFormNumber(part.shares).c_str(), IsoDate(part.purchaseDate).c_str(),
                    FormatFormNumber(part.lot->price).c_str(), Money(part.proceeds).c_str(),
                    Money(part.cost).c_str(), Money(part.gain).c_str(),
                    part.longTerm ? "long" : "short");
        if (!part.washSale) {
            continue;
        }
        // The loss is disallowed once, for all the shares that replace it together.
        std::string replacements;
        for (const WashReplacement& replacement : part.washSale->replacements) {
            replacements += (replacements.empty() ? "" : "; ") +
                            FormatFormNumber(replacement.shares) + " bought " +
                            IsoDate(replacement.lot->date);
        }
        std::printf("    wash sale: %s of the loss disallowed, replaced by %s\n",
                    Money(part.washSale->disallowedLoss).c_str(), replacements.c_str());
    }
    std::printf("Proceeds %s, cost %s, short-term gain %s, long-term gain %s",
                Money(preview.proceeds).c_str(), Money(preview.cost).c_str(),
                Money(preview.shortTermGain).c_str(), Money(preview.longTermGain).c_str());
    if (preview.disallowedLoss > 0.0) {
        std::printf(", loss disallowed %s", Money(preview.disallowedLoss).c_str());
    }
    std::printf("\n");
}

}  // namespace

int RunSellCommand(std::vector<std::string> arguments) {
    const bool dryRun = TakeFlag(arguments, "--dry-run");
    const bool force = TakeFlag(arguments, "--force");
    std::optional<std::string> methodWord;
    std::optional<std::string> dateText;
    std::optional<std::string> commissionText;
    std::optional<std::string> comment;
    // Every option is removed before the count, so exactly FILE SYMBOL SHARES PRICE must remain.
    // OnlyPositionalLeft refuses any option left over.
    if (!TakeValue(arguments, "--method", methodWord) ||
        !TakeValue(arguments, "--date", dateText) ||
        !TakeValue(arguments, "--commission", commissionText) ||
        !TakeValue(arguments, "--comment", comment) || !OnlyPositionalLeft(arguments) ||
        arguments.size() != 4) {
        return BadArguments(kUsage);
    }
    // The other fields are filled in below, each once its value has been parsed.
    SaleEntry sale{.symbol = arguments[1], .comment = comment.value_or("")};
    // Without --method the sale uses fifo.
    const std::string word = methodWord.value_or("fifo");
    const auto* method = std::find_if(kMethodWords.begin(), kMethodWords.end(),
                                      [&](const auto& known) { return known.first == word; });
    if (method == kMethodWords.end()) {
        return BadArguments("velmora-cli: --method takes fifo, lifo, average, hifo or least-tax\n");
    }
    sale.method = method->second;
    const std::optional<float> shares = ParseFormNumber(arguments[2]);
    const std::optional<float> price = ParseFormNumber(arguments[3]);
    if (!shares || !price) {
        return BadArguments("velmora-cli: SHARES and PRICE must be numbers\n");
    }
    sale.shares = *shares;
    sale.price = *price;
    if (commissionText) {
        const std::optional<float> commission = ParseFormNumber(*commissionText);
        // A negative commission is refused. Without --commission, the sale keeps the commission
        // SaleEntry starts with.
        if (!commission || *commission < 0.0f) {
            return BadArguments("velmora-cli: --commission takes an amount of 0 or more\n");
        }
        sale.commission = *commission;
    }
    // Without --date the sale is dated at the Clock's current time.
    const std::optional<std::int64_t> date = dateText ? DateFromText(*dateText) : Clock::Now();
    if (!date) {
        return BadArguments("velmora-cli: --date takes a date as YYYY-MM-DD\n");
    }
    sale.date = *date;

    const Settings settings;
    CKx7Doc doc(settings);
    PortfolioLock lock;
    std::string written;
    // The lock and `written` are set by OpenForChange. The lock lives until this function returns,
    // and the save below goes to `written`.
    if (!OpenForChange(doc, arguments[0], arguments[0], dryRun, force, lock, written)) {
        return 1;
    }
    // Grants sell what is exercisable today, as the sale form offers it.
    doc.BringHeldSharesUpToDate();
    // PreviewSale gives one preview per method. The one matching sale.method is shown, and a
    // refusal in it stops the command before the document is changed.
    const std::vector<MethodPreview> previews = PreviewSale(doc, sale);
    const auto chosen =
        std::find_if(previews.begin(), previews.end(),
                     [&](const MethodPreview& each) { return each.method == sale.method; });
    if (chosen->refusal) {
        std::fprintf(stderr, "velmora-cli: %s\n",
                     std::string(SaleRefusalText(*chosen->refusal)).c_str());
        return 1;
    }
    PrintPreview(sale, *chosen);
    // A dry run ends after the preview, so neither doc.Sell nor the save runs.
    if (dryRun) {
        return 0;
    }
    // doc.Sell can still refuse after a clean preview; then nothing is saved.
    if (const std::optional<SaleRefusal> refusal = doc.Sell(sale)) {
        std::fprintf(stderr, "velmora-cli: %s\n", std::string(SaleRefusalText(*refusal)).c_str());
        return 1;
    }
    // The file is saved only after a successful Sell, and a save error returns status 1.
    if (const std::string error = SaveKx7File(doc, written); !error.empty()) {
        std::fprintf(stderr, "velmora-cli: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
