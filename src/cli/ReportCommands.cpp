/*
 * Turns a report command line into one printed report of a portfolio file. RunReportCommandLine
 * reads the report options that come before the command name into a ReportOptions, looks the name
 * up in the static Commands table and passes the rest of the arguments to Run. RunReportCommand
 * goes straight to Run with default options. Run checks the arguments in three steps before
 * opening the file: known flags, then the positional count, then the command's own check. A bad
 * argument is therefore refused without reading the file; otherwise Run builds the report text and
 * prints it with LF or CR LF line ends.
 */
#include "ReportCommands.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>

#include "CommandLine.h"
#include "OpenPortfolio.h"
#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/reports/AvailableReport.h"
#include "core/reports/DetailsReport.h"
#include "core/reports/GainsReport.h"
#include "core/reports/HistoryReport.h"
#include "core/reports/MoneyFormat.h"
#include "core/reports/OverviewReport.h"
#include "core/reports/ReportText.h"
#include "core/reports/SummaryReport.h"
#include "core/reports/TaxReport.h"
#include "core/reports/ValueSummary.h"
#include "core/settings/Settings.h"

namespace {

// Exit statuses: kUnreadable is returned when OpenPortfolio fails, and kBadArguments by every
// refusal, including refusals made after the file is opened.
constexpr int kDone = 0;
constexpr int kUnreadable = 1;
constexpr int kBadArguments = 2;

// Options shared by every report command. crlf keeps the reports' own CR LF line ends. When now is
// set it becomes the clock's fixed time before the file is opened; when it is empty the clock is
// left alone.
struct ReportOptions {
    Settings settings;
    bool crlf = false;
    std::optional<std::int64_t> now;
};

// A bad argument: one line on stderr, exit status 2.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "velmora-cli: %s\n", message.c_str());
    // Returning the status lets every caller end with `return Refuse(...)`.
    return kBadArguments;
}

// The arguments of one command: positional values and the flags it allows.
class CommandArguments {
public:
    // Splits the arguments in order. Everything after a bare "--", and anything not starting with
    // "--", is positional; the rest are flags. A flag must equal one of `flags` exactly, so
    // "--csv=1" counts as unknown. Only the first unknown flag becomes the error, but unknown
    // flags are still stored, so Error() must be checked before Has() is trusted. Example: {"f",
    // "--csv", "--", "--x"} gives positional {"f", "--x"} and flags {"--csv"}.
    CommandArguments(const std::vector<std::string>& arguments,
                     const std::vector<std::string_view>& flags) {
        bool options = true;  // until "--"
        for (const std::string& argument : arguments) {
            if (options && argument == "--") {
                options = false;
                continue;
            }
            if (!options || !argument.starts_with("--")) {
                m_positional.push_back(argument);
                continue;
            }
            bool known = false;
            for (const std::string_view flag : flags) {
                known = known || argument == flag;
            }
            if (!known && m_error.empty()) {
                m_error = "unknown option '" + argument + "'";
            }
            m_flags.push_back(argument);
        }
    }

    const std::string& Error() const { return m_error; }
    const std::vector<std::string>& Positional() const { return m_positional; }
    // An exact match against the flags as given, so a flag repeated twice acts the same as once.
    bool Has(std::string_view flag) const {
        for (const std::string& given : m_flags) {
            if (given == flag) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::string> m_positional;
    std::vector<std::string> m_flags;
    std::string m_error;
};

// Accepts the whole text as a base-10 integer or gives nothing. "12x" stops early, and "" or
// numbers past long long fail. from_chars takes a leading '-' but not '+', so "-5" gives -5 while
// "+5" gives nothing; callers check the sign themselves.
std::optional<long long> WholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reports build their text with CR LF line ends. Without --crlf, each "\r\n" pair is written as
// "\n", so "a\r\nb\r\n" prints as "a\nb\n". A lone '\r' is written unchanged.
void PrintText(const std::string& text, const ReportOptions& options) {
    if (options.crlf) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    std::string_view rest(text);
    for (std::size_t end = rest.find("\r\n"); end != std::string_view::npos;
         end = rest.find("\r\n")) {
        std::fwrite(rest.data(), 1, end, stdout);
        std::fputc('\n', stdout);
        // Skips both characters of the pair before searching again.
        rest.remove_prefix(end + 2);
    }
    std::fwrite(rest.data(), 1, rest.size(), stdout);
}

// What a report command does once its arguments are checked: the report text, or an
// exit status when the arguments turn out bad against the portfolio.
struct ReportResult {
    std::string text;
    // status defaults to kDone, so `return {text}` means success. A build that refuses returns
    // empty text with its own status, which Run passes on without printing.
    int status = kDone;
};

// One table entry: the help text, the flags CommandArguments may accept, the allowed positional
// count, and two functions. check runs before the portfolio is opened. build runs on the opened
// document and relies on check having passed, since it indexes positional values and dereferences
// WholeNumber results without testing them.
struct ReportCommand {
    ReportCommandInfo info;
    std::vector<std::string_view> flags;
    // Both bounds are inclusive. With min 1 and max 2, "FILE" and "FILE SYMBOL" pass, while three
    // values are refused with the usage line.
    std::size_t minPositional;  // FILE included
    std::size_t maxPositional;
    // Checks the arguments that need no portfolio; an empty text when they are good.
    std::string (*check)(const CommandArguments&);
    ReportResult (*build)(CKx7Doc&, const CommandArguments&);
};

std::string NoCheck(const CommandArguments&) {
    return {};
}

std::string CheckTax(const CommandArguments& arguments) {
    // Run has already ensured at least two positional values for tax, so index 1 exists.
    const std::string& year = arguments.Positional()[1];
    if (year == "all") {
        return {};
    }
    const auto number = WholeNumber(year);
    // The upper bound keeps the year within int, so 2147483648 is refused while 0 passes.
    if (!number || *number < 0 || *number > std::numeric_limits<int>::max()) {
        return "tax: YEAR must be a year or 'all', not '" + year + "'";
    }
    return {};
}

std::string CheckGains(const CommandArguments& arguments) {
    const std::string& view = arguments.Positional()[1];
    if (view == "realized" || view == "potential" || view == "combination") {
        return {};
    }
    return "gains: the view must be realized, potential or combination, not '" + view + "'";
}

std::string CheckHistory(const CommandArguments& arguments) {
    const std::string& days = arguments.Positional()[1];
    if (days == "all") {
        return {};
    }
    const auto number = WholeNumber(days);
    // Beyond a million days every transaction is listed anyway.
    if (!number || *number < 0 || *number > 1000000) {
        return "history: DAYS must be a number of days from 0 to 1000000 or 'all', not '" + days +
               "'";
    }
    return {};
}

std::string CheckDetails(const CommandArguments& arguments) {
    // POSITION is optional, so with only FILE there is nothing to check. Its upper bound depends
    // on the purchases in the file, so Details checks that after opening.
    if (arguments.Positional().size() < 2) {
        return {};
    }
    const std::string& position = arguments.Positional()[1];
    const auto number = WholeNumber(position);
    if (!number || *number < 0) {
        return "details: POSITION must be a number from 0, not '" + position + "'";
    }
    return {};
}

std::string CheckSymbols(const CommandArguments& arguments) {
    if (arguments.Positional().size() < 2) {
        return {};
    }
    const std::string& filter = arguments.Positional()[1];
    if (filter == "held" || filter == "grants") {
        return {};
    }
    return "symbols: the filter must be held or grants, not '" + filter + "'";
}

ReportResult Summary(CKx7Doc& doc, const CommandArguments& arguments) {
    // Each flag flips a default. With no flags the last three parameters receive true, false and
    // true.
    const bool byPurchase = arguments.Has("--by-purchase");
    return {BuildSummaryReport(doc, arguments.Positional()[1], !byPurchase,
                               arguments.Has("--sell-balance"),
                               !arguments.Has("--no-group-sales"))};
}

ReportResult Tax(CKx7Doc& doc, const CommandArguments& arguments) {
    const std::string& year = arguments.Positional()[1];
    // "all" is passed on as kTaxAllYears; any other year, already checked to be a whole number, is
    // passed as typed. Grouped sales and commission stay on unless turned off.
    return {BuildTaxReport(doc, year == "all" ? std::string(kTaxAllYears) : year,
                           !arguments.Has("--no-group-sales"), !arguments.Has("--no-commission"),
                           arguments.Has("--csv"))};
}

ReportResult Gains(CKx7Doc& doc, const CommandArguments& arguments) {
    const std::string& view = arguments.Positional()[1];
    // Maps the lowercase view word to the capitalised name BuildGainsReport takes. CheckGains has
    // limited the word to three choices, so the last branch means "combination".
    const GainsReport report = BuildGainsReport(doc, view == "realized"    ? "Realized"
                                                     : view == "potential" ? "Potential"
                                                                           : "Combination");
    std::string text = report.text;
    // The total gets four decimals and a CR LF like the report's own lines, so PrintText converts
    // it along with the rest.
    AppendFormat(text, "Total Gain: %.4f\r\n", static_cast<double>(report.total));
    return {text};
}

ReportResult History(CKx7Doc& doc, const CommandArguments& arguments) {
    const std::string& days = arguments.Positional()[1];
    std::optional<int> frame;
    // CheckHistory limited days to 0..1000000, so the dereference is valid and the cast to int
    // keeps the value. "all" leaves frame empty.
    if (days != "all") {
        frame = static_cast<int>(*WholeNumber(days));
    }
    return {BuildHistoryReport(doc, frame)};
}

ReportResult Available(CKx7Doc& doc, const CommandArguments& arguments) {
    if (arguments.Positional().size() < 2) {
        return {BuildAvailableReport(doc)};
    }
    return {BuildAvailableReportForSymbol(doc, arguments.Positional()[1])};
}

ReportResult Overview(CKx7Doc& doc, const CommandArguments&) {
    // Lists every symbol name in the document, with no filter applied.
    return {BuildOverviewOfSymbols(doc, doc.SymbolNames())};
}

ReportResult Details(CKx7Doc& doc, const CommandArguments& arguments) {
    if (arguments.Positional().size() < 2) {
        return {BuildDetailsList(doc)};
    }
    // CheckDetails ensured a whole number of 0 or more, so the dereference and the cast to size_t
    // hold.
    const auto position = static_cast<std::size_t>(*WholeNumber(arguments.Positional()[1]));
    std::optional<std::string> details = BuildPurchaseDetails(doc, position);
    // An out-of-range position is refused after opening, with the purchase count in the message,
    // for example "no purchase at position 7 (the file holds 3)". The result has empty text and
    // status 2.
    if (!details) {
        return {{},
                Refuse("details: no purchase at position " + std::to_string(position) +
                       " (the file holds " + std::to_string(doc.Purchases().size()) + ")")};
    }
    // The detail text has no final line end of its own.
    return {*details + "\r\n"};
}

ReportResult Value(CKx7Doc& doc, const CommandArguments&) {
    const ValueSummary summary = ComputeValueSummary(doc);
    // Each of the three lines ends in CR LF so that PrintText can convert it.
    return {"Value : " + FormatMoney(summary.totalValue) +
            "\r\nRealized Gain : " + FormatMoney(summary.realizedGain) +
            "\r\nPotential Gain : " + FormatMoney(summary.potentialGain) + "\r\n"};
}

ReportResult Symbols(CKx7Doc& doc, const CommandArguments& arguments) {
    std::optional<SymbolFilter> filter;
    if (arguments.Positional().size() >= 2) {
        // CheckSymbols allowed only held or grants, so any word other than "held" means grants.
        // With no word, filter stays empty.
        filter =
            arguments.Positional()[1] == "held" ? SymbolFilter::kHeldLots : SymbolFilter::kGrants;
    }
    std::string text;
    for (const std::string& symbol : doc.SymbolNames(filter)) {
        text += symbol + "\r\n";
    }
    return {text};
}

const std::vector<ReportCommand>& Commands() {
    // Built once, on the first call. FindCommand and ReportCommandList both read this table, so
    // the order here is the order of the command list. Each entry's flag list must match the flags
    // named in its arguments text, because CommandArguments refuses any other flag.
    static const std::vector<ReportCommand> commands{
        {{"summary", "FILE SYMBOL [--by-purchase] [--sell-balance] [--no-group-sales]",
          "summary report of one symbol (tab-separated)"},
         {"--by-purchase", "--sell-balance", "--no-group-sales"},
         2,
         2,
         NoCheck,
         Summary},
        {{"tax", "FILE YEAR|all [--csv] [--no-group-sales] [--no-commission]",
          "tax report of the sales of a year"},
         {"--csv", "--no-group-sales", "--no-commission"},
         2,
         2,
         CheckTax,
         Tax},
        {{"gains", "FILE realized|potential|combination", "gains report and its total"},
         {},
         2,
         2,
         CheckGains,
         Gains},
        {{"history", "FILE DAYS|all", "purchases and sales of the last DAYS days"},
         {},
         2,
         2,
         CheckHistory,
         History},
        {{"available", "FILE [SYMBOL]", "lots that still hold shares"},
         {},
         1,
         2,
         NoCheck,
         Available},
        {{"overview", "FILE", "every symbol's purchases and sales"}, {}, 1, 1, NoCheck, Overview},
        {{"details", "FILE [POSITION]", "one line per purchase, or the purchase at POSITION"},
         {},
         1,
         2,
         CheckDetails,
         Details},
        {{"value", "FILE", "value, realized gain and potential gain"}, {}, 1, 1, NoCheck, Value},
        {{"symbols", "FILE [held|grants]", "the symbol list"}, {}, 1, 2, CheckSymbols, Symbols},
    };
    return commands;
}

// Returns a pointer into the static table, valid for the life of the program, or nullptr for an
// unknown name.
const ReportCommand* FindCommand(std::string_view name) {
    for (const ReportCommand& command : Commands()) {
        if (command.info.name == name) {
            return &command;
        }
    }
    return nullptr;
}

void PrintCommandUsage(const ReportCommand& command) {
    std::fputs(
        Wrapped("Usage: velmora-cli " + std::string(command.info.name) + " " +
                    std::string(command.info.arguments) + " " + std::string(kReportOptionsUsage),
                80, 8)
            .c_str(),
        stdout);
    std::printf("\n%s.\n", std::string(command.info.summary).c_str());
    std::printf(
        "\nReport options, before or after the command (also as --name=value):\n"
        "  --date-order mdy|dmy  dates month first (default) or day first\n"
        "  --ungroup on|off      list option grants apart as SYMBOL-O (default on)\n"
        "  --now TIME            the local time taken as now, \"YYYY-MM-DD HH:MM:SS\"\n"
        "  --crlf                end lines with CR LF as the program does (default LF)\n");
}

int Run(const ReportCommand& command, const ReportOptions& options,
        const std::vector<std::string>& arguments) {
    // Help is looked for only before a bare "--" and takes priority over every other check, so
    // "tax --help" prints the usage even without FILE.
    for (const std::string& argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "--help" || argument == "-h") {
            PrintCommandUsage(command);
            return kDone;
        }
    }
    const CommandArguments parsed(arguments, command.flags);
    const std::string name(command.info.name);
    if (!parsed.Error().empty()) {
        return Refuse(name + ": " + parsed.Error());
    }
    const std::size_t count = parsed.Positional().size();
    // The count includes FILE. Too few or too many values print the command's usage line and
    // return status 2.
    if (count < command.minPositional || count > command.maxPositional) {
        return Refuse("usage: velmora-cli " + name + " " + std::string(command.info.arguments));
    }
    if (const std::string problem = command.check(parsed); !problem.empty()) {
        return Refuse(problem);
    }

    // The clock is fixed before the document is created and opened, so every Clock read from here
    // on sees the --now time.
    if (options.now) {
        Clock::SetFixed(*options.now);
    }
    CKx7Doc doc(options.settings);
    Kx7ReadResult read;
    // A file that cannot be opened ends with status 1 and prints no report.
    if (!OpenPortfolio(doc, parsed.Positional()[0], read)) {
        return kUnreadable;
    }
    const ReportResult result = command.build(doc, parsed);
    // A refusal made at build time has already printed its message. Its status is passed through
    // and nothing is written to stdout.
    if (result.status != kDone) {
        return result.status;
    }
    PrintText(result.text, options);
    return kDone;
}

}  // namespace

std::optional<std::int64_t> LocalTimeFromText(std::string_view text) {
    // The text must be exactly 19 characters with separators at fixed places: '-' at 4 and 7, ' '
    // at 10, and ':' at 13 and 16. Each field between them is then parsed with WholeNumber.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto field = [&](std::size_t at, std::size_t length) {
        return WholeNumber(text.substr(at, length));
    };
    const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    const std::int64_t time =
        LocalTimeOf(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                    static_cast<int>(*hour), static_cast<int>(*minute), static_cast<int>(*second));
    // A date such as 02-30, or a time skipped by a clock change, comes back different.
    const std::tm tm = ToLocalTm(time);
    // Comparing the round trip field by field catches such cases. Month 02 day 30 normalises into
    // March, so tm_mon + 1 is 3 rather than 2, and the text is refused.
    if (tm.tm_year + 1900 != *year || tm.tm_mon + 1 != *month || tm.tm_mday != *day ||
        tm.tm_hour != *hour || tm.tm_min != *minute || tm.tm_sec != *second) {
        return std::nullopt;
    }
    return time;
}

const std::vector<ReportCommandInfo>& ReportCommandList() {
    // Copies only the info of each command, once, in table order.
    static const std::vector<ReportCommandInfo> list = [] {
        std::vector<ReportCommandInfo> infos;
        for (const ReportCommand& command : Commands()) {
            infos.push_back(command.info);
        }
        return infos;
    }();
    return list;
}

bool IsReportOption(std::string_view argument) {
    // Only the bare option words are matched here; a value is read from the argument that follows.
    return argument == "--date-order" || argument == "--ungroup" || argument == "--now" ||
           argument == "--crlf";
}

int RunReportCommandLine(const std::vector<std::string>& arguments) {
    ReportOptions options;
    std::size_t at = 0;
    // Report options are read only before the command name, and the loop stops at the first
    // argument that is not one, which must be that name. --crlf takes no value; the other three
    // consume the next argument. Example: {"--crlf", "--ungroup", "off", "value", "f"} sets crlf,
    // turns ungrouping off, stops at index 3 and runs value with {"f"}.
    for (; at < arguments.size() && IsReportOption(arguments[at]); ++at) {
        const std::string& option = arguments[at];
        if (option == "--crlf") {
            options.crlf = true;
            continue;
        }
        // A value option given as the last argument has nothing to take, so it is refused.
        if (at + 1 >= arguments.size()) {
            return Refuse(option + " needs a value");
        }
        const std::string& value = arguments[++at];
        if (option == "--date-order") {
            if (value != "mdy" && value != "dmy") {
                return Refuse("--date-order must be mdy or dmy, not '" + value + "'");
            }
            options.settings.dateMonthFirst = value == "mdy";
        } else if (option == "--ungroup") {
            if (value != "on" && value != "off") {
                return Refuse("--ungroup must be on or off, not '" + value + "'");
            }
            options.settings.ungroupOptions = value == "on";
        } else {
            options.now = LocalTimeFromText(value);
            if (!options.now) {
                return Refuse("--now must be a local time \"YYYY-MM-DD HH:MM:SS\", not '" + value +
                              "'");
            }
        }
    }
    if (at >= arguments.size()) {
        return Refuse("a report command must follow the report options");
    }
    const ReportCommand* command = FindCommand(arguments[at]);
    if (command == nullptr) {
        return Refuse("unknown report command '" + arguments[at] + "'");
    }
    // Passes on only the arguments after the command name.
    return Run(*command, options,
               {arguments.begin() + static_cast<std::ptrdiff_t>(at) + 1, arguments.end()});
}

// Report options in `arguments` are not recognised on this path. CommandArguments treats them as
// unknown flags, so the command refuses them with status 2.
int RunReportCommand(std::string_view name, const std::vector<std::string>& arguments) {
    const ReportCommand* command = FindCommand(name);
    if (command == nullptr) {
        return Refuse("unknown report command '" + std::string(name) + "'");
    }
    return Run(*command, ReportOptions{}, arguments);
}
