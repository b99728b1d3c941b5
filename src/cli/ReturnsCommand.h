#pragma once

#include <string>
#include <vector>

// "returns FILE [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--by-symbol] [--csv]": the
// money-weighted and time-weighted returns of the portfolio over the days from `--from`
// (its first record when not given) to `--to` (today when not given), valued from the
// price history beside it; with `--by-symbol` those of every holding too, and "n/a" where
// there is none. `--csv` writes RFC 4180 CSV with a header. Returns the exit status: 0 done,
// 1 the portfolio could not be read, 2 bad arguments.
int RunReturnsCommand(std::vector<std::string> arguments);
