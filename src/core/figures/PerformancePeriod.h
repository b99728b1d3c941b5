#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/quotes/PriceHistory.h"

// The spans the Performance window offers; any other is a custom DayRange.
enum class PerformancePeriod {
    kThisYear,
    kLast12Months,
    kThreeYears,
    kFiveYears,
    kAll,
};

inline constexpr std::array<PerformancePeriod, 5> kPerformancePeriods{
    PerformancePeriod::kThisYear, PerformancePeriod::kLast12Months, PerformancePeriod::kThreeYears,
    PerformancePeriod::kFiveYears, PerformancePeriod::kAll};

// "This year", "Last 12 months", "3 years", "5 years", "All".
std::string_view PeriodName(PerformancePeriod period);

// The days from `from` to `to`, both counted; the value at the close before `from` is
// where the span starts.
struct DayRange {
    PriceDay from = 0;
    PriceDay to = 0;

    friend bool operator==(const DayRange&, const DayRange&) = default;
};

// The days of a period ending today, the local date of `now`. This year starts on
// January 1; the others start the day after the same date so many years back (February 28
// for a February 29 that year does not have), so that they span whole years from close to
// close. All starts at the earliest day there is, which a series takes as its first record.
DayRange PeriodRange(PerformancePeriod period, std::int64_t now);
