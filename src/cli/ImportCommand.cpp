/*
 * Runs the import command. It reads a transactions file, plans its rows against the portfolio and
 * prints a preview; unless it is a dry run, it then applies the plan and saves. The input's
 * extension picks the reader: .qif and .ofx/.qfx each have their own, and anything else is read as
 * CSV. A CSV needs a named mapping, chosen from the shipped mappings and those saved in the
 * settings file. The portfolio is opened through OpenForChange, which for a real run holds the
 * lock of the file to be written and may send the write to a new file. Bad arguments exit 2;
 * failed reads, empty plans and failed saves exit 1.
 */
#include "ImportCommand.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "OpenPortfolio.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/ImportPlan.h"
#include "core/exchange/OfxReader.h"
#include "core/exchange/QifReader.h"
#include "core/model/FileBytes.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/model/PortfolioLock.h"
#include "core/reports/CsvText.h"
#include "core/settings/Settings.h"
#include "desktop/app/SettingsFile.h"

namespace {

constexpr const char* kUsage =
    "Usage: velmora-cli import FILE IN [--mapping NAME] [--matching fifo|lifo|file] "
    "[--day-first] (--in-place | --output OUT) [--dry-run] [--force]\n";

// A transactions file larger than this is no one's history.
constexpr std::uint64_t kLargestImport = std::uint64_t{256} << 20;

// Only the text is lowered, so the match ignores case just because every suffix passed here is
// lowercase. The text is taken by value, so the caller's string is left as it was.
bool EndsWith(std::string text, std::string_view suffix) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return text.ends_with(suffix);
}

// Skipped rows and unreadable parts go to stderr. The counts and totals go to stdout.
void PrintPreview(const ImportPlan& plan) {
    for (const PlannedRow& planned : plan.rows) {
        if (planned.skipped.empty()) {
            continue;
        }
        std::fprintf(stderr, "velmora-cli: line %d skipped: %s\n", planned.row.line,
                     planned.skipped.c_str());
    }
    for (const ImportProblem& problem : plan.unread) {
        std::fprintf(stderr, "velmora-cli: %s\n", problem.reason.c_str());
    }
    std::printf("%d to record, %d skipped; bought %.2f, sold %.2f, dividends %.2f\n", plan.recorded,
                plan.skipped, plan.bought, plan.sold, plan.dividends);
}

}  // namespace

int RunImportCommand(std::vector<std::string> arguments) {
    const bool inPlace = TakeFlag(arguments, "--in-place");
    const bool dryRun = TakeFlag(arguments, "--dry-run");
    const bool dayFirst = TakeFlag(arguments, "--day-first");
    const bool force = TakeFlag(arguments, "--force");
    std::optional<std::string> mappingName;
    std::optional<std::string> matchingName;
    std::optional<std::string> output;
    // Exactly one of --in-place and --output is required unless --dry-run is given. For example,
    // --in-place together with --output x is refused without --dry-run, and a dry run accepts
    // either, both or neither.
    if (!TakeValue(arguments, "--mapping", mappingName) ||
        !TakeValue(arguments, "--matching", matchingName) ||
        !TakeValue(arguments, "--output", output) || !OnlyPositionalLeft(arguments) ||
        arguments.size() != 2 || (inPlace == output.has_value() && !dryRun)) {
        return BadArguments(kUsage);
    }
    ImportMatching matching = ImportMatching::kFifo;
    // Without --matching, or with "fifo", matching stays FIFO; any other unknown name is refused.
    if (matchingName) {
        if (*matchingName == "lifo") {
            matching = ImportMatching::kLifo;
        } else if (*matchingName == "file") {
            matching = ImportMatching::kAsTheFileSays;
        } else if (*matchingName != "fifo") {
            return BadArguments("velmora-cli: --matching takes fifo, lifo or file\n");
        }
    }
    const std::string& input = arguments[1];
    const bool qif = EndsWith(input, ".qif");
    const bool ofx = EndsWith(input, ".ofx") || EndsWith(input, ".qfx");
    std::vector<std::string> problems;
    std::vector<CsvMapping> mappings = ShippedCsvMappings();
    // Saved mappings are appended after the shipped ones. Problems reading the settings file are
    // only warned about, and the shipped mappings still serve.
    for (CsvMapping& saved : LoadCsvMappings(SettingsFilePath(), &problems)) {
        mappings.push_back(std::move(saved));
    }
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "velmora-cli: %s\n", problem.c_str());
    }
    const std::optional<CsvMapping> mapping =
        mappingName ? CsvMappingNamed(mappings, *mappingName) : std::nullopt;
    if (mappingName && !mapping) {
        return BadArguments("velmora-cli: no mapping is named \"" + *mappingName + "\"\n");
    }
    // A CSV input with no --mapping is refused. The message lists every known mapping name as "a",
    // "b".
    if (!mappingName && !qif && !ofx) {
        std::string names;
        for (const CsvMapping& known : mappings) {
            names += (names.empty() ? "\"" : ", \"") + known.name + "\"";
        }
        return BadArguments("velmora-cli: a CSV file needs --mapping NAME (" + names + ")\n");
    }
    ImportRows read;
    // OFX is read by path. The others are read from bytes capped at kLargestImport (256 MiB), and
    // a read error stops the command before the portfolio is opened.
    if (ofx) {
        read = ReadOfx(input);
    } else {
        const FileBytes bytes = ReadFileBytes(input, kLargestImport);
        if (!bytes.error.empty()) {
            std::fprintf(stderr, "velmora-cli: %s\n", bytes.error.c_str());
            return 1;
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes.bytes.data()),
                                    bytes.bytes.size());
        // *mapping is set whenever this CSV branch runs, because a CSV without a matching
        // --mapping has already returned.
        read = qif ? ReadQif(text, dayFirst) : ReadCsvImport(text, *mapping);
    }
    if (!read.error.empty()) {
        // The OFX reader's message names the file itself.
        std::fprintf(stderr, "velmora-cli: %s%s%s\n", ofx ? "" : input.c_str(), ofx ? "" : ": ",
                     read.error.c_str());
        return 1;
    }

    Settings settings;
    CKx7Doc doc(settings);
    PortfolioLock lock;
    std::string written;
    // Without --output the portfolio is written over itself. Even so, written may come back as a
    // new file beside it when the read was partial and --force was given.
    if (!OpenForChange(doc, arguments[0], output.value_or(arguments[0]), dryRun, force, lock,
                       written)) {
        return 1;
    }
    const ImportPlan plan = PlanImport(doc, read, matching);
    PrintPreview(plan);
    // Nothing to record exits 1 and writes nothing, even on a dry run.
    if (plan.recorded == 0) {
        std::fprintf(stderr, "velmora-cli: nothing to record; no file is written\n");
        return 1;
    }
    if (dryRun) {
        return 0;
    }
    // The plan that was previewed is applied with the same matching and saved to written, which is
    // the output, the input, or a recovered sibling.
    ApplyImport(doc, plan, matching);
    if (const std::string error = SaveKx7File(doc, written); !error.empty()) {
        std::fprintf(stderr, "velmora-cli: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
