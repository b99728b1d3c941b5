#pragma once

#include <string>
#include <vector>

// "sell FILE SYMBOL SHARES PRICE [--method fifo|lifo|average|hifo|least-tax]
// [--date YYYY-MM-DD] [--commission AMOUNT] [--comment TEXT] [--dry-run] [--force]":
// prints the lots the method takes and what they realize, then (without --dry-run) records
// the sale and saves the portfolio over itself through a temporary file.
// Returns the exit status: 0 done, 1 the sale was refused or a file could not be read or
// written, 2 bad arguments.
int RunSellCommand(std::vector<std::string> arguments);
