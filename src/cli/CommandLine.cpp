#include "CommandLine.h"

#include <algorithm>
#include <array>

namespace {

// The options of any command that take a value: before the command's name, the word after
// one of them is its value, not the command.
constexpr std::array<std::string_view, 11> kValueOptions{
    "--source", "--mapping",    "--matching", "--output", "--date", "--year",
    "--method", "--commission", "--comment",  "--from",   "--to"};

constexpr std::array<std::string_view, 3> kReportValueOptions{"--date-order", "--ungroup", "--now"};

bool Contains(const auto& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// "--name=value" as two words; anything else as it is.
std::vector<std::string> SplitAssignments(const std::vector<std::string>& given) {
    std::vector<std::string> words;
    bool options = true;
    for (const std::string& word : given) {
        if (word == "--") {
            options = false;
        }
        const std::size_t equals = word.find('=');
        if (options && word.starts_with("--") && equals != std::string::npos) {
            words.push_back(word.substr(0, equals));
            words.push_back(word.substr(equals + 1));
            continue;
        }
        words.push_back(word);
    }
    return words;
}

}  // namespace

CommandLine SplitCommandLine(const std::vector<std::string>& given) {
    const std::vector<std::string> words = SplitAssignments(given);
    CommandLine line;
    bool options = true;
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string& word = words[at];
        if (!options && line.command.empty()) {
            line.command = word;
            continue;
        }
        if (!options) {
            line.arguments.push_back(word);
            continue;
        }
        if (word == "--") {
            options = false;
            // Before the command's name, it only lets a name that looks like an option follow.
            if (!line.command.empty()) {
                line.arguments.push_back(word);
            }
            continue;
        }
        if (word == "--crlf") {
            line.reportOptions.push_back(word);
            continue;
        }
        if (Contains(kReportValueOptions, word)) {
            if (at + 1 >= words.size()) {
                line.error = word + " needs a value";
                return line;
            }
            line.reportOptions.push_back(word);
            line.reportOptions.push_back(words[++at]);
            continue;
        }
        if (!line.command.empty()) {
            line.arguments.push_back(word);
            continue;
        }
        if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (word.starts_with("-")) {
            // The command's own option, given before its name.
            line.arguments.push_back(word);
            if (Contains(kValueOptions, word) && at + 1 < words.size()) {
                line.arguments.push_back(words[++at]);
            }
        } else {
            line.command = word;
        }
    }
    return line;
}

std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent) {
    // The text's own leading spaces stay: they indent its first line.
    const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
    std::string result(lead, ' ');
    std::size_t column = lead;
    bool lineEmpty = true;  // no word on the current line yet
    for (std::size_t start = lead; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            continue;
        }
        if (!lineEmpty && column + 1 + word.size() > width) {
            result += '\n';
            result.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            result += ' ';
            ++column;
        }
        result += word;
        column += word.size();
        lineEmpty = false;
    }
    return result + '\n';
}
