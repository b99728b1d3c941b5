#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/CsvImport.h"

// The CSV mappings a user saved live in one small JSON file beside the settings file,
// "import-mappings.json":
//
//   {
//     "mappings": [
//       { "name": "My bank", "separator": ";", "dateOrder": "day-month-year",
//         "decimalComma": true,
//         "columns": { "date": "Datum", "action": "Art", "symbol": "Kürzel",
//                      "shares": "Stück", "price": "Kurs", "amount": "Betrag" },
//         "actions": [ ["kauf", "Buy"], ["verkauf", "Sell"], ["dividende", "Dividend"] ] } ]
//   }
//
// "dateOrder" is "year-month-day", "month-day-year" or "day-month-year"; the columns are
// those of CsvMapping by their member names ("grantId" for the grant column); an action is
// one of ImportActionName's names. Keys left out take a new mapping's value.

struct CsvMappingsRead {
    std::vector<CsvMapping> mappings;
    std::vector<std::string> problems;  // mappings left out, and why
};

// A file larger than this is no file of ours.
inline constexpr std::size_t kCsvMappingsFileLimit = std::size_t{1} << 20;

// Reads the file's text: damaged text gives no mappings and one problem; a mapping that
// cannot be used is left out with its problem.
CsvMappingsRead ReadCsvMappingsJson(std::string_view text);

// The file's text for the user's mappings.
std::string CsvMappingsJson(const std::vector<CsvMapping>& mappings);

// Why a mapping cannot be used, or empty: it has no name, the name of a shipped mapping,
// no column for the date, the action or the symbol, or no action words.
std::string CsvMappingProblem(const CsvMapping& mapping);
