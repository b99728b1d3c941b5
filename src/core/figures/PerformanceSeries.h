#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/quotes/PriceHistory.h"

class CKx7Doc;

// How the portfolio's value went over a span of days, from its records and the price
// history: what the Performance window draws and the returns are computed from.
//
// Each day is valued at its close. Shares held on a day come from replaying the records
// in date order. The records themselves hold every share count and price in the terms of
// the last recorded split (a split rewrites them), so before a split the shares are
// divided back to what was held then. A price history kept as the quotes came holds the
// closes as traded; one fetched from a quote service is usually adjusted for splits
// already. Which of the two a symbol's history holds around a split is read from its
// closes on either side: a jump of about the split's ratio is the split itself.
//
// A symbol's value on a day without a close of its own takes the last close before it
// (the window says how old that close is). Before the symbol's first close it takes the
// price of its last purchase or sale, the best the program knows.
//
// Option grants count at their intrinsic value (the price less the strike, never below 0)
// on the options vested and not yet exercised or expired, as the main view values them.

// How many days old the close behind a day's value is: 0 for that day's own close.
using PriceAge = std::uint16_t;
// No close on or before the day: valued at the last trade price, or at 0 without one.
inline constexpr PriceAge kNoClose = 0xFFFF;
// Older closes are counted as this old.
inline constexpr PriceAge kOldestCountedAge = kNoClose - 1;

// The money that moved on one day, as the investor sees it.
struct DayFlow {
    PriceDay day = 0;
    double paidIn = 0;     // purchases with their commissions
    double proceeds = 0;   // sales less their commissions; an exercise brings its price
                           // less the strike
    double dividends = 0;  // in cash, and in shares at the day's price
};

// One holding, or the whole portfolio, over the days of a series.
struct ValueTrack {
    std::string symbol;          // as the holdings list names it; empty for the whole portfolio
    double opening = 0;          // the value at the close of the day before the first
    std::vector<double> values;  // at each day's close
    std::vector<PriceAge> priceAges;  // for the whole portfolio, the oldest of the held
    std::vector<DayFlow> flows;       // the days on which money moved, in order
};

struct DividendEvent {
    PriceDay day = 0;
    std::string symbol;
    bool cash = true;
    float amount = 0;  // money, or a share count for a dividend in shares
    double value = 0;  // money; shares at the day's price
};

struct PerformanceSeries {
    // The days covered; none when `last` is before `first`.
    PriceDay first = 0;
    PriceDay last = -1;
    ValueTrack total;
    // Every holding with a value or money moving in the span, by symbol in byte order. With
    // the ungroup setting on, grants are a holding of their own, named "<symbol>-O".
    std::vector<ValueTrack> holdings;
    // Invested capital at each day's close: everything ever paid in, less everything taken
    // out by sales, from the first record on. Dividends are income, not capital.
    std::vector<double> invested;
    std::vector<DividendEvent> dividends;  // received in the span, in date order
    // Records left out because a number of theirs is not finite.
    std::size_t skippedRecords = 0;
    // Why no series was made, or empty.
    std::string problem;

    std::size_t Days() const {
        return last < first ? 0 : static_cast<std::size_t>(last - first) + 1;
    }
};

// A series longer than this is refused: nobody's records span more, and each day of it
// takes memory for every holding.
inline constexpr PriceDay kMaxSeriesDays = 36525;  // a hundred years

// The series over the days `from` to `to`, taken no earlier than the first record and no
// later than today (the program's clock). A span that ends before it starts, or is
// longer than kMaxSeriesDays, is refused with the reason in `problem`.
PerformanceSeries BuildPerformanceSeries(const CKx7Doc& doc, const PriceHistory& history,
                                         PriceDay from, PriceDay to);
