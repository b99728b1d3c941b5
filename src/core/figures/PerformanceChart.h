#pragma once

#include <string_view>
#include <vector>

#include "core/quotes/PriceHistory.h"

// The figures of the Performance window's chart that are no drawing: the value axis and
// the benchmark line.

// A value axis with round steps: `low` and `high` are multiples of `step` and hold every
// value drawn; `step` is 1, 2 or 5 times a power of ten.
struct ChartAxis {
    double low = 0;
    double high = 1;
    double step = 1;

    friend bool operator==(const ChartAxis&, const ChartAxis&) = default;
};

// The axis for values from `low` to `high` (in either order) with about `ticks` steps
// (at least 1). Values that are not finite are left out by the caller; an empty range
// gets a step around its value, and a range around 0 a step of 1.
ChartAxis NiceAxis(double low, double high, int ticks);

// The lowest and highest finite values of the lines; {0, 0} when there is none.
struct ValueRange {
    double low = 0;
    double high = 0;
};
ValueRange RangeOf(const std::vector<const std::vector<double>*>& lines);

// A benchmark drawn beside the portfolio: the closes of `symbol` on each day from `first`
// to `last`, scaled so that its first close in the span equals `startValue` (the
// portfolio's value then), so that the two lines start together and part as they did.
// Days before the symbol's first close are not a number (nothing is drawn); a day without
// a close takes the last close before it. Empty when the symbol has no close in the span,
// or the span is empty.
std::vector<double> BenchmarkLine(const PriceHistory& history, std::string_view symbol,
                                  PriceDay first, PriceDay last, double startValue);
