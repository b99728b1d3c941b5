#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The command line as the commands read it. Options may stand before or after the
// command's name and may be written "--name=value"; "--" ends the options, and what
// follows it is an argument whatever it looks like.
struct CommandLine {
    // The report options (--date-order, --ungroup, --now with their values, --crlf),
    // wherever they stood before "--", in the form the report commands take them.
    std::vector<std::string> reportOptions;
    std::string command;  // the first word that is no option or option value; may be empty
    // The command's own arguments and options in their order, "--name=value" split in two,
    // "--" and what follows kept.
    std::vector<std::string> arguments;
    bool help = false;     // --help or -h stood before the command
    bool version = false;  // --version stood before the command
    std::string error;     // why the line cannot be read, such as an option without its value
};

CommandLine SplitCommandLine(const std::vector<std::string>& given);

// `text` in lines of at most `width` columns, broken at spaces, each line but the first
// after `indent` spaces; every line ends in a line feed. A word longer than a line stands
// alone on its line.
std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent);
