// velmora-cli: the portfolio tools without a window.

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#include "OpenPortfolio.h"
#include "PortfolioJson.h"
#include "ReportCommands.h"
#include "ReturnsCommand.h"
#include "SellCommand.h"
#include "core/model/Clock.h"
#include "core/model/DemoPortfolio.h"
#include "core/model/Kx7Doc.h"
#include "core/model/Kx7File.h"
#include "core/model/PortfolioLock.h"
#include "core/quotes/FetchNotifier.h"
#include "core/quotes/HostPacer.h"
#include "core/quotes/PriceHistoryKeeper.h"
#include "core/quotes/QuoteSource.h"
#include "core/quotes/QuoteSourcesFile.h"
#include "core/quotes/QuoteUpdate.h"
#include "core/quotes/SourceChain.h"
#include "core/quotes/SourceTest.h"
#include "core/quotes/Web.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsText.h"
#include "core/settings/Version.h"
#include "desktop/app/SettingsFile.h"

namespace {

// One row of the command table. Name and arguments are printed in the help, and run receives the
// arguments left once the global options are taken out. It returns the exit status, and a 2 makes
// RunCommand add the hint that points to --help.
struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view summary;
    std::function<int(const std::vector<std::string>&)> run;
};

// The settings file's values; a file that is refused is said on stderr, and the defaults
// are used.
Settings LoadSettingsOrSay() {
    const QString path = SettingsFilePath();
    if (const std::string refusal = SettingsFileRefusal(path); !refusal.empty()) {
        std::fprintf(stderr, "velmora-cli: %s The default settings are used.\n", refusal.c_str());
    }
    // Each problem LoadSettingsFile reports goes to stderr on its own line, but loading is not
    // stopped: the settings it returns are used either way.
    std::vector<std::string> problems;
    Settings settings = LoadSettingsFile(path, &problems);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "velmora-cli: %s\n", problem.c_str());
    }
    return settings;
}

// Prints the settings file's path and then one "[section] key=value" line per entry, so any
// complaint about the file appears on stderr ahead of the listing. The command takes no arguments.
int ShowSettings(const std::vector<std::string>& /*arguments*/) {
    const Settings settings = LoadSettingsOrSay();
    std::printf("file: %s\n", SettingsFilePath().toStdString().c_str());
    for (const SettingsEntry& entry : SettingsEntries(settings)) {
        std::printf("[%s] %s=%s\n", entry.section.c_str(), entry.key.c_str(), entry.value.c_str());
    }
    return 0;
}

// Saves the portfolio; the exit status, with the reason on stderr when it failed.
int SaveOrSay(CKx7Doc& doc, const std::string& path) {
    // An empty error string means the save succeeded (status 0); any text is printed and gives
    // status 1.
    if (const std::string error = SaveKx7File(doc, path); !error.empty()) {
        std::fprintf(stderr, "velmora-cli: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Uses default-constructed Settings and never reads the settings file, so the dump of a file does
// not depend on the user's settings. The read result goes to the JSON writer along with the
// document.
int Dump(std::vector<std::string> arguments) {
    if (!OnlyPositionalLeft(arguments) || arguments.size() != 1) {
        std::fprintf(stderr, "Usage: velmora-cli dump FILE\n");
        return 2;
    }
    const Settings settings;
    CKx7Doc doc(settings);
    Kx7ReadResult read;
    if (!OpenPortfolio(doc, arguments[0], read)) {
        return 1;
    }
    // A full disk or a closed pipe must not pass for a complete dump.
    if (!WritePortfolioJson(stdout, doc, read)) {
        std::fprintf(stderr, "velmora-cli: the dump could not be written in full.\n");
        return 1;
    }
    return 0;
}

// --force is taken out first, so it may stand anywhere among the arguments. OpenForWriting reads
// IN, takes the lock and fills `output` with the path that SaveOrSay then writes.
int Convert(std::vector<std::string> arguments) {
    const bool force = TakeFlag(arguments, "--force");
    if (!OnlyPositionalLeft(arguments) || arguments.size() != 2) {
        std::fprintf(stderr, "Usage: velmora-cli convert IN OUT [--force]\n");
        return 2;
    }
    const Settings settings;
    CKx7Doc doc(settings);
    PortfolioLock lock;
    std::string output;
    if (!OpenForWriting(doc, arguments[0], arguments[1], force, lock, output)) {
        return 1;
    }
    return SaveOrSay(doc, output);
}

// The target file is never read; a demo portfolio is built from nothing and written over whatever
// is there. The lock is taken first and held until return, so it covers the save.
int Demo(std::vector<std::string> arguments) {
    if (!OnlyPositionalLeft(arguments) || arguments.size() != 1) {
        std::fprintf(stderr, "Usage: velmora-cli demo FILE\n");
        return 2;
    }
    PortfolioLock lock;
    if (!LockForWriting(arguments[0], false, lock)) {
        return 1;
    }
    const Settings settings;
    CKx7Doc doc(settings);
    BuildDemoPortfolio(doc);
    return SaveOrSay(doc, arguments[0]);
}

// Appends one entry per report after the fixed commands; each forwards to RunReportCommand under
// the name captured by value. This lets PrintUsage list reports with the rest.
std::vector<Command> WithReportCommands(std::vector<Command> commands) {
    for (const ReportCommandInfo& report : ReportCommandList()) {
        commands.push_back({report.name, report.arguments, report.summary,
                            [name = report.name](const std::vector<std::string>& arguments) {
                                return RunReportCommand(name, arguments);
                            }});
    }
    return commands;
}

// Fetch warnings go to stderr, in the words and captions the desktop program shows.
class StderrFetchNotifier final : public FetchNotifier {
public:
    // Prints caption and text on one line, so each fetch message becomes a single stderr line.
    void Show(const FetchMessage& message) override {
        std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
    }
};

// The source a "--source" value names: 0, 1 or 2 for the three described servers, as the
// command always took them, or the name of any source.
std::optional<QuoteSource> SourceNamed(const std::string& value, const Settings& settings) {
    // The digits pick by index, e.g. "1" gives all[1]. Any other value, "3" included, is looked up
    // by name through FindQuoteSource.
    const std::vector<QuoteSource> all = AllQuoteSources(settings.quoteSources);
    if (value == "0" || value == "1" || value == "2") {
        return all[static_cast<std::size_t>(value[0] - '0')];
    }
    return FindQuoteSource(all, value);
}

// One price update as the "Quote Price" dialog runs it, from the chosen chain or the one
// source named; its list lines go to stdout in the dialog's (sorted) order, the portfolio
// is saved and the prices are added to its price history.
int Update(std::vector<std::string> arguments) {
    // --force is taken out before the other options and the file argument are checked.
    const bool force = TakeFlag(arguments, "--force");
    std::optional<std::string> sourceName;
    std::optional<std::string> ungroup;
    if (!TakeValue(arguments, "--source", sourceName) ||
        !TakeValue(arguments, "--ungroup", ungroup) || !OnlyPositionalLeft(arguments) ||
        arguments.size() != 1 || (ungroup && *ungroup != "on" && *ungroup != "off")) {
        std::fprintf(
            stderr,
            "Usage: velmora-cli update FILE [--source NAME] [--ungroup on|off] [--force]\n");
        return 2;
    }
    // Unlike dump and convert, update reads the user's settings, since the chain, deadline and
    // grouping come from them.
    Settings settings = LoadSettingsOrSay();
    // The override only changes the settings in memory; the settings file is not written.
    if (ungroup) {
        // The list lines name grants as the setting names them.
        settings.ungroupOptions = *ungroup == "on";
    }
    // By default the chain chosen in the settings is used; --source replaces the whole chain with
    // that one source.
    std::vector<QuoteSource> chain = ChosenQuoteSources(settings);
    if (sourceName) {
        const std::optional<QuoteSource> source = SourceNamed(*sourceName, settings);
        if (!source) {
            std::fprintf(stderr,
                         "velmora-cli: no quote source is named \"%s\"; \"velmora-cli sources\" "
                         "lists them\n",
                         sourceName->c_str());
            return 2;
        }
        chain = {*source};
    }
    CKx7Doc doc(settings);
    PortfolioLock lock;
    std::string path;  // where the updated portfolio is saved
    // The same path is passed as input and output, so the update is saved over the file it read.
    if (!OpenForWriting(doc, arguments[0], arguments[0], force, lock, path)) {
        return 1;
    }
    StderrFetchNotifier notifier;
    CWeb web(notifier);
    // One deadline serves both the web progress callback and FetchFromChain. With
    // quoteDeadlineSeconds at 30, both stop being allowed to go on 30 seconds after this line.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(settings.quoteDeadlineSeconds);
    const auto keepGoing = [deadline] { return std::chrono::steady_clock::now() < deadline; };
    web.SetProgressCallback(keepGoing);
    HostPacer pacer;
    QuoteTally tally;
    std::vector<std::string> lines;
    std::vector<QuoteResult> obtained;
    // The callback runs for each batch of results. It applies them to the document, collecting
    // list lines and the tally, and keeps every raw result for the price history. It always
    // returns true; stopping is left to keepGoing.
    FetchFromChain(
        web, LoadQuoteHosts(SettingsFilePath()), QuoteCaller::kDialog, chain, ChainSymbols(doc),
        pacer,
        [&](const std::vector<QuoteResult>& results) {
            for (std::string& line : ApplyQuoteResults(doc, results, &tally)) {
                lines.push_back(std::move(line));
            }
            obtained.insert(obtained.end(), results.begin(), results.end());
            return true;
        },
        keepGoing);
    // Called once, after every batch has been applied and before anything is printed or saved.
    FinishQuoteUpdate(doc);
    // Sorting makes the printed order independent of the order in which the results arrived.
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& failure : tally.failures) {
        std::fprintf(stderr, "velmora-cli: no price for %s\n", failure.c_str());
    }
    // The save is refused only when no price came and the portfolio holds lots. A portfolio with
    // no held lots is still saved, even with no prices.
    if (tally.prices == 0 && !doc.SymbolNames(SymbolFilter::kHeldLots).empty()) {
        // Nothing new to keep: the file is left as it was.
        std::fprintf(stderr, "velmora-cli: no price arrived; %s is not written\n", path.c_str());
        return 1;
    }
    // The price history is written only after the portfolio is saved. Its problems are printed,
    // but they leave the exit status at 0.
    if (const int saved = SaveOrSay(doc, path); saved != 0) {
        return saved;
    }
    PriceHistoryKeeper history;
    history.Open(path);
    // Clock::Now honours a time fixed with --now, so the history entries carry that time.
    for (const std::string& problem : history.Record(obtained, Clock::Now())) {
        std::fprintf(stderr, "velmora-cli: price history: %s\n", problem.c_str());
    }
    return 0;
}

// "sources": the list, one source's definition, or a test of one symbol.
int Sources(std::vector<std::string> arguments) {
    // Any option left over is a usage error; this command takes only positional words.
    if (!OnlyPositionalLeft(arguments)) {
        std::fprintf(stderr, "Usage: velmora-cli sources [list | show NAME | test NAME SYMBOL]\n");
        return 2;
    }
    const Settings settings = LoadSettingsOrSay();
    // The chain's names are used only to number the list, not to resolve "show" or "test".
    const std::vector<std::string> chain =
        EffectiveQuoteChain(settings.quoteChain, settings.quoteSource);
    if (arguments.empty() || (arguments.size() == 1 && arguments[0] == "list")) {
        for (const QuoteSource& source : AllQuoteSources(settings.quoteSources)) {
            // The mark is the source's 1-based place in the chain, or "-" when it is not in it.
            // For example, a source third in the chain prints as " 3".
            const auto place = std::find(chain.begin(), chain.end(), source.name);
            const std::string mark =
                place == chain.end() ? "-" : std::to_string(place - chain.begin() + 1);
            const char* origin = source.origin == SourceOrigin::kDescribed   ? "built in"
                                 : source.origin == SourceOrigin::kReadyMade ? "ready-made"
                                                                             : "yours";
            std::printf("%2s  %s (%s)\n", mark.c_str(), source.name.c_str(), origin);
        }
        return 0;
    }
    // The second argument is resolved whenever it is present, for both "show" and "test", so the
    // unknown-name message below serves both.
    const std::optional<QuoteSource> source =
        arguments.size() >= 2 ? SourceNamed(arguments[1], settings) : std::nullopt;
    if (arguments.size() == 2 && arguments[0] == "show" && source) {
        std::printf("%s\n", QuoteSourceJson(*source).c_str());
        return 0;
    }
    if (arguments.size() == 3 && arguments[0] == "test" && source) {
        SilentFetchNotifier notifier;
        CWeb web(notifier);
        HostPacer pacer;
        const SourceTestReport report =
            TestQuoteSource(web, LoadQuoteHosts(SettingsFilePath()), *source, arguments[2], pacer);
        std::printf("%s", SourceTestText(report).c_str());
        // Exit 1 when the test found no quote for the symbol, even though the report was printed.
        return report.quote.found ? 0 : 1;
    }
    // The words looked like "show" or "test" with a name, but the name is unknown; other shapes
    // fall through to the generic usage.
    if (arguments.size() >= 2 && !source) {
        std::fprintf(stderr, "velmora-cli: no quote source is named \"%s\"\n",
                     arguments[1].c_str());
        return 2;
    }
    std::fprintf(stderr,
                 "Usage: velmora-cli sources [list]\n"
                 "       velmora-cli sources show NAME\n"
                 "       velmora-cli sources test NAME SYMBOL\n");
    return 2;
}

// Built once, on the first call, as a function-local static. The fixed commands come first and the
// reports after them; this is the order the help lists them in.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = WithReportCommands({
        {"settings", "", "show the settings the program would start with", ShowSettings},
        {"dump", "FILE", "print a portfolio file as JSON", Dump},
        {"convert", "IN OUT [--force]",
         "read a portfolio file of any version, write the current one", Convert},
        {"demo", "FILE", "write a small demo portfolio", Demo},
        {"update", "FILE [--source NAME] [--ungroup on|off] [--force]",
         "fetch current prices into a portfolio file", Update},
        {"export", "FILE transactions|holdings|gains [--date D] [--year Y] [--output OUT]",
         "write transactions, holdings on a date, or a tax year's realized gains as CSV",
         [](const std::vector<std::string>& arguments) { return RunExportCommand(arguments); }},
        {"import",
         "FILE IN [--mapping NAME] [--matching fifo|lifo|file] [--day-first] [--dry-run] "
         "[--force] (--in-place | --output OUT)",
         "record the transactions of a CSV, QIF, OFX or QFX file, after a preview",
         [](const std::vector<std::string>& arguments) { return RunImportCommand(arguments); }},
        {"sell",
         "FILE SYMBOL SHARES PRICE [--method fifo|lifo|average|hifo|least-tax] [--date D] "
         "[--commission C] [--comment TEXT] [--dry-run] [--force]",
         "sell shares, printing the lots taken and the gains first",
         [](const std::vector<std::string>& arguments) { return RunSellCommand(arguments); }},
        {"returns", "FILE [--from D] [--to D] [--by-symbol] [--csv]",
         "money-weighted and time-weighted returns over a span, in total or by holding",
         [](const std::vector<std::string>& arguments) { return RunReturnsCommand(arguments); }},
        {"sources", "[list | show NAME | test NAME SYMBOL]",
         "list the quote sources (the chain's order first), show or test one", Sources},
    });
    return commands;
}

// The summary line is six spaces of indent followed by text wrapped to 74 columns, so both it and
// the heading line stay within 80 columns.
constexpr std::size_t kHelpWidth = 80;

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: velmora-cli [OPTION]... COMMAND [ARGUMENT]...\n"
                 "Reads, reports on and changes Velmora portfolio files from the shell.\n\n"
                 "Commands:\n");
    for (const Command& command : Commands()) {
        const std::string head =
            "  " + std::string(command.name) + " " + std::string(command.arguments);
        std::fputs(Wrapped(head, kHelpWidth, 6).c_str(), out);
        std::fputs(("      " + Wrapped(command.summary, kHelpWidth - 6, 6)).c_str(), out);
    }
    std::fprintf(out,
                 "\nOptions, before or after the command (also as --name=value):\n"
                 "  --date-order mdy|dmy  report dates month first (the default) or day first\n"
                 "  --ungroup on|off      list option grants apart as SYMBOL-O (reports, update)\n"
                 "  --now \"YYYY-MM-DD HH:MM:SS\"\n"
                 "                        the local time taken as now, for any command\n"
                 "  --crlf                end report lines with CR LF, as the program does\n"
                 "  -h, --help            show this help; COMMAND --help shows a command's\n"
                 "      --version         show the version and the licence\n"
                 "  --                    end the options: what follows is an argument\n"
                 "\nExit status: 0 done; 1 a file could not be read or written, or nothing was\n"
                 "done; 2 the arguments were not understood.\n");
}

// Help for one command goes to stdout, since it was asked for; only the usage without arguments
// goes to stderr.
void PrintCommandHelp(const Command& command) {
    std::fputs(Wrapped("Usage: velmora-cli " + std::string(command.name) + " " +
                           std::string(command.arguments),
                       kHelpWidth, 8)
                   .c_str(),
               stdout);
    std::fputs(("\n" + Wrapped(std::string(command.summary) + ".", kHelpWidth, 0)).c_str(), stdout);
    std::fputs("\n", stdout);
    std::fputs(Wrapped("Options may stand before or after the command, also as --name=value; "
                       "--now \"YYYY-MM-DD HH:MM:SS\" sets the time taken as now. "
                       "\"man velmora-cli\" tells more.",
                       kHelpWidth, 0)
                   .c_str(),
               stdout);
}

// Joins kVersionNumbers with dots; for example, parts 1, 4 and 2 print as "1.4.2".
void PrintVersion() {
    std::string number;
    for (const int part : kVersionNumbers) {
        number += (number.empty() ? "" : ".") + std::to_string(part);
    }
    std::printf(
        "velmora-cli (%s) %s\n"
        "Copyright (C) 2026 the Velmora developers.\n"
        "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n",
        kProductName, number.c_str());
}

// With an empty problem only the hint is printed. This is used after a command returned 2 and
// already printed its own usage. Always returns 2.
int UsageError(const std::string& problem) {
    if (!problem.empty()) {
        std::fprintf(stderr, "velmora-cli: %s\n", problem.c_str());
    }
    std::fprintf(stderr, "Try 'velmora-cli --help' for more information.\n");
    return 2;
}

bool IsReportCommand(std::string_view name) {
    const std::vector<ReportCommandInfo>& reports = ReportCommandList();
    return std::any_of(reports.begin(), reports.end(),
                       [name](const ReportCommandInfo& report) { return report.name == name; });
}

// Whether the arguments ask for the command's help before "--".
bool AsksForHelp(const CommandLine& line) {
    // Only words before the first "--" count, so a "-h" after "--" reaches the command as an
    // ordinary argument. line.help counts wherever it was found.
    const auto end = std::find(line.arguments.begin(), line.arguments.end(), "--");
    return line.help || std::find(line.arguments.begin(), end, "--help") != end ||
           std::find(line.arguments.begin(), end, "-h") != end;
}

// Runs a command that is no report: the report options it takes go to it, --now sets the
// program's clock for it, and the others are refused.
int RunCommand(const Command& command, CommandLine line) {
    // Help is answered before any option is checked, so "convert --help" works even when other
    // options are not accepted.
    if (AsksForHelp(line)) {
        PrintCommandHelp(command);
        return 0;
    }
    // Report options come as a name followed by its value at the next index, which ++at steps
    // over. For update, --ungroup is moved to the front of the arguments, where TakeValue finds
    // it; for example, {"--ungroup","on"} and {"F"} give {"--ungroup","on","F"}. Every other
    // command refuses --ungroup and each other report option.
    for (std::size_t at = 0; at < line.reportOptions.size(); ++at) {
        const std::string& option = line.reportOptions[at];
        if (option == "--now") {
            const std::optional<std::int64_t> now = LocalTimeFromText(line.reportOptions[++at]);
            if (!now) {
                return UsageError("--now must be a local time \"YYYY-MM-DD HH:MM:SS\"");
            }
            // The fixed time lasts for the rest of the process, so every Clock::Now the command
            // calls returns it.
            Clock::SetFixed(*now);
        } else if (option == "--ungroup" && command.name == "update") {
            line.arguments.insert(line.arguments.begin(), {option, line.reportOptions[++at]});
        } else {
            return UsageError(std::string(command.name) + " does not take " + option);
        }
    }
    const int status = command.run(line.arguments);
    // A 2 from the command gets the hint added after the command's own usage text.
    return status == 2 ? UsageError({}) : status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // argv[0], the program's own path, is left out.
    const std::vector<std::string> given(argv + 1, argv + argc);
    // With no words at all, the full usage goes to stderr and the exit status is 2.
    if (given.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    CommandLine line = SplitCommandLine(given);
    // --version is answered before any parse error or help request.
    if (line.version) {
        PrintVersion();
        return 0;
    }
    if (!line.error.empty()) {
        return UsageError(line.error);
    }
    // --help with no command prints the general usage to stdout with status 0; with neither, it is
    // an error.
    if (line.command.empty()) {
        if (line.help) {
            PrintUsage(stdout);
            return 0;
        }
        return UsageError("no command given");
    }
    // Reports skip the command table and get their line rebuilt: the report options, then the
    // name, then the arguments, and a trailing --help when it was asked for. For example, options
    // {A,B}, report R and argument F give {A,B,R,F}.
    if (IsReportCommand(line.command)) {
        std::vector<std::string> report = line.reportOptions;
        report.push_back(line.command);
        report.insert(report.end(), line.arguments.begin(), line.arguments.end());
        if (line.help) {
            report.emplace_back("--help");
        }
        const int status = RunReportCommandLine(report);
        return status == 2 ? UsageError({}) : status;
    }
    // The first entry with a matching name wins; the names in the table are compared exactly.
    for (const Command& command : Commands()) {
        if (command.name == line.command) {
            return RunCommand(command, std::move(line));
        }
    }
    return UsageError("unknown command '" + line.command + "'");
}
