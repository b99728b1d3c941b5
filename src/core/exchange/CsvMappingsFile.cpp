/*
 * Reads and writes the user's CSV mappings as JSON. ReadCsvMappingsJson parses the whole text
 * without exceptions, turns each element of its "mappings" array into a CsvMapping through
 * MappingOf, keeps those with no problem and collects the reasons for the others. MappingOf reads
 * each key it knows through the kColumns and kDateOrders tables, and CsvMappingsJson walks the
 * same tables to write the file back, so an entry added to a table is read and written alike.
 * CsvMappingProblem is the last check on every mapping that is read, and it can also be called
 * alone on a mapping made elsewhere.
 */
#include "core/exchange/CsvMappingsFile.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "core/model/PlainText.h"

namespace {

using Json = nlohmann::ordered_json;

// Pairs each JSON column key with the CsvMapping member it fills, as a pointer to member, so
// reading and writing loop over one list; the key is the word the file uses, e.g. "grantId" for
// CsvMapping::grantId.
constexpr std::array kColumns = {
    std::pair{"date", &CsvMapping::date},       std::pair{"action", &CsvMapping::action},
    std::pair{"symbol", &CsvMapping::symbol},   std::pair{"company", &CsvMapping::company},
    std::pair{"shares", &CsvMapping::shares},   std::pair{"price", &CsvMapping::price},
    std::pair{"amount", &CsvMapping::amount},   std::pair{"commission", &CsvMapping::commission},
    std::pair{"fees", &CsvMapping::fees},       std::pair{"comment", &CsvMapping::comment},
    std::pair{"type", &CsvMapping::type},       std::pair{"vesting", &CsvMapping::vesting},
    std::pair{"grantId", &CsvMapping::grantId}, std::pair{"lot", &CsvMapping::lot},
    std::pair{"sale", &CsvMapping::sale},       std::pair{"ratio", &CsvMapping::ratio},
};

// The file's word for each date order. Writing looks a value up by its enum and reading looks it
// up by its word, so each enum value needs exactly one entry here.
constexpr std::array kDateOrders = {
    std::pair{CsvMapping::DateOrder::kYearMonthDay, "year-month-day"},
    std::pair{CsvMapping::DateOrder::kMonthDayYear, "month-day-year"},
    std::pair{CsvMapping::DateOrder::kDayMonthYear, "day-month-year"},
};

std::string Text(const Json& object, const char* key) {
    const auto found = object.find(key);
    // A missing key and a value that is not a string both read as empty, so a number given as a
    // separator or a column falls back to the default or to no column.
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// One mapping of the file, or why it cannot be taken.
std::pair<CsvMapping, std::string> MappingOf(const Json& object) {
    CsvMapping mapping;
    if (!object.is_object()) {
        return {mapping, "a mapping is no JSON object"};
    }
    mapping.name = Text(object, "name");
    const std::string separator = Text(object, "separator");
    // A missing or empty separator keeps the comma; one character is taken; ";;" makes the mapping
    // a problem.
    if (separator.size() == 1) {
        mapping.separator = separator[0];
    } else if (!separator.empty()) {
        return {mapping, "the separator \"" + separator + "\" is not one character"};
    }
    // An unknown word is a problem rather than a fallback, so "dd-mm-yyyy" rejects the whole
    // mapping.
    if (const std::string order = Text(object, "dateOrder"); !order.empty()) {
        const auto found = std::find_if(kDateOrders.begin(), kDateOrders.end(),
                                        [&](const auto& known) { return order == known.second; });
        if (found == kDateOrders.end()) {
            return {mapping, "the date order \"" + order + "\" is unknown"};
        }
        mapping.dateOrder = found->first;
    }
    // Unlike the text keys, a decimalComma of the wrong type is refused rather than ignored; a
    // missing one stays false.
    if (const auto comma = object.find("decimalComma"); comma != object.end()) {
        if (!comma->is_boolean()) {
            return {mapping, "\"decimalComma\" is not true or false"};
        }
        mapping.decimalComma = comma->get<bool>();
    }
    // Each column is read through Text, so a "columns" value that is not an object leaves every
    // column empty, and CsvMappingProblem then reports the missing date column.
    if (const auto columns = object.find("columns"); columns != object.end()) {
        for (const auto& [key, member] : kColumns) {
            mapping.*member = Text(*columns, key);
        }
    }
    if (const auto actions = object.find("actions"); actions != object.end()) {
        if (!actions->is_array()) {
            return {mapping, "the actions are no list"};
        }
        // A single malformed pair rejects the whole mapping. An action name that ImportActionNamed
        // does not know is refused like a malformed pair, and the words are stored lower-cased.
        for (const Json& pair : *actions) {
            const bool pairOfTexts =
                pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
            const std::optional<ImportAction> action =
                pairOfTexts ? ImportActionNamed(pair[1].get<std::string>()) : std::nullopt;
            if (!action) {
                return {mapping, "an action is not [\"words\", \"Buy\" | \"Sell\" | ...]"};
            }
            mapping.actions.emplace_back(LowerCase(pair[0].get<std::string>()), *action);
        }
    }
    // An empty problem means the mapping is taken; CsvMappingProblem runs last, on the fully read
    // mapping.
    return {mapping, CsvMappingProblem(mapping)};
}

}  // namespace

std::string CsvMappingProblem(const CsvMapping& mapping) {
    if (TrimmedView(mapping.name).empty()) {
        return "a mapping needs a name";
    }
    // The comparison ignores case, so "velmora" is refused as well as "Velmora". The user's own
    // mappings are not compared with each other, so two with one name both pass.
    for (const CsvMapping& shipped : ShippedCsvMappings()) {
        if (SameIgnoringCase(shipped.name, mapping.name)) {
            return "the name \"" + mapping.name + "\" is that of a mapping the program has";
        }
    }
    const std::string& name = mapping.name;
    if (mapping.date.empty()) {
        return "the mapping \"" + name + "\" names no column for the date";
    }
    if (mapping.action.empty()) {
        return "the mapping \"" + name + "\" names no column for the action";
    }
    if (mapping.symbol.empty()) {
        return "the mapping \"" + name + "\" names no column for the symbol";
    }
    // Columns other than date, action and symbol may stay empty.
    if (mapping.actions.empty()) {
        return "the mapping \"" + name + "\" takes no action of the file";
    }
    return "";
}

CsvMappingsRead ReadCsvMappingsJson(std::string_view text) {
    CsvMappingsRead read;
    // Parsing without exceptions gives a discarded value for damaged text. The object test comes
    // before find so that find is only asked of an object.
    const Json file = Json::parse(text, nullptr, false);
    const auto mappings = file.is_object() ? file.find("mappings") : file.end();
    if (file.is_discarded() || mappings == file.end() || !mappings->is_array()) {
        read.problems.emplace_back("the file is no list of mappings");
        return read;
    }
    // A mapping with a problem is left out and the rest are still read, so one bad entry costs
    // only itself.
    for (const Json& object : *mappings) {
        auto [mapping, problem] = MappingOf(object);
        if (!problem.empty()) {
            read.problems.push_back(std::move(problem));
            continue;
        }
        read.mappings.push_back(std::move(mapping));
    }
    return read;
}

std::string CsvMappingsJson(const std::vector<CsvMapping>& mappings) {
    Json list = Json::array();
    for (const CsvMapping& mapping : mappings) {
        Json columns = Json::object();
        for (const auto& [key, member] : kColumns) {
            // Empty columns are left out, and ReadCsvMappingsJson reads a missing key as empty, so
            // the file reads back to the same mapping.
            if (!(mapping.*member).empty()) {
                columns[key] = mapping.*member;
            }
        }
        Json actions = Json::array();
        for (const auto& [words, action] : mapping.actions) {
            // Words are written as they are stored; when read back they are lower-cased.
            actions.push_back({words, ImportActionName(action)});
        }
        const auto order =
            std::find_if(kDateOrders.begin(), kDateOrders.end(),
                         [&](const auto& known) { return known.first == mapping.dateOrder; });
        // Every mapping is written with all its keys, defaults included, so a saved file does not
        // depend on a new mapping's default values.
        list.push_back({{"name", mapping.name},
                        {"separator", std::string(1, mapping.separator)},
                        {"dateOrder", order->second},
                        {"decimalComma", mapping.decimalComma},
                        {"columns", columns},
                        {"actions", actions}});
    }
    // The text is indented by two and ends with a line break.
    return Json{{"mappings", list}}.dump(2) + "\n";
}
