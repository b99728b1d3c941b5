#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/quotes/PriceHistory.h"
#include "core/quotes/QuoteParsers.h"

// The price history of the open portfolio: the file beside it, read when first needed and
// added to as prices come, on disk at once while the portfolio has a file. Years of daily
// closes take longer to read than the portfolio itself, and only the Performance window
// needs them, so opening a portfolio does not wait for them.
// Prices that come before the portfolio has a file are kept until it is first saved.
class PriceHistoryKeeper {
public:
    // The portfolio at `portfolioPath` is open: its history is the file beside it.
    void Open(const std::string& portfolioPath);
    // A new portfolio: no history.
    void Clear();
    // Reads the history if it has not been read since the portfolio opened, dropping
    // replaced lines from a file that has many; returns what could not be read.
    std::vector<std::string> Load();
    // The portfolio was saved under `portfolioPath`: its history goes with it (the file
    // copied as it is), and a history left there by a portfolio the save replaced goes
    // away. Returns the problems.
    std::vector<std::string> SavedAs(const std::string& portfolioPath);
    // Keeps each found price as the close so far of the day of `now`. Returns the problems
    // of writing the prices down.
    std::vector<std::string> Record(const std::vector<QuoteResult>& results, std::int64_t now);
    // Keeps closes as they are, such as a fetched history. Returns the problems.
    std::vector<std::string> Record(const std::vector<PriceEntry>& entries);

    // The history as read so far: Load it first.
    const PriceHistory& History() const { return m_history; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;  // the history file; empty while the portfolio has none
    bool m_loaded = true;
    PriceHistory m_history;
};
