/*
 * Works out the numbers behind the Performance chart: its value axis and a benchmark line. RangeOf
 * finds the finite extent of the lines drawn and NiceAxis rounds that extent out to round steps.
 * BenchmarkLine rescales a symbol's closes so they start at the portfolio's value.
 */
#include "core/figures/PerformanceChart.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>

ChartAxis NiceAxis(double low, double high, int ticks) {
    if (low > high) {
        std::swap(low, high);
    }
    ticks = std::max(ticks, 1);
    double span = high - low;
    if (span <= 0.0) {
        // A flat line still needs an axis: one step above and below its value.
        span = std::abs(low) > 0.0 ? std::abs(low) : 1.0;
        low -= span / 2;
        high += span / 2;
    }
    const double rough = span / ticks;
    // Example: for 0 to 950 with 5 ticks, rough is 190 and power is 100. 190 exceeds 1×100 but not
    // 2×100, so the step is 200 and the axis runs from 0 to 1000.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10.0 * power;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (rough <= factor * power) {
            step = factor * power;
            break;
        }
    }
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

ValueRange RangeOf(const std::vector<const std::vector<double>*>& lines) {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const std::vector<double>* line : lines) {
        for (const double value : *line) {
            if (std::isfinite(value)) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
    }
    // Bounds that are still infinite mean no finite value was seen.
    if (low > high) {
        return {};
    }
    return {low, high};
}

std::vector<double> BenchmarkLine(const PriceHistory& history, std::string_view symbol,
                                  PriceDay first, PriceDay last, double startValue) {
    const std::map<PriceDay, float>* closes = history.Closes(symbol);
    if (closes == nullptr || last < first) {
        return {};
    }
    std::vector<double> line(static_cast<std::size_t>(last - first) + 1,
                             std::numeric_limits<double>::quiet_NaN());
    // The close in force on the first day, if any, and then every close in the span.
    auto next = closes->upper_bound(first);
    // upper_bound followed by prev gives the last close on or before the first day. Without one,
    // scale stays 0, so days before the first positive close remain NaN.
    double close = next == closes->begin() ? 0.0 : std::prev(next)->second;
    double scale = close > 0.0 ? startValue / close : 0.0;
    for (PriceDay day = first; day <= last; ++day) {
        if (next != closes->end() && next->first == day) {
            close = next->second;
            ++next;
            if (scale == 0.0) {
                scale = startValue / close;
            }
        }
        if (close > 0.0) {
            line[static_cast<std::size_t>(day - first)] = close * scale;
        }
    }
    if (scale == 0.0) {
        return {};
    }
    return line;
}
