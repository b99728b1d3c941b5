/*
 * Names the Performance window's fixed periods and turns a period into a span of price days ending
 * on today's local date. Multi-year periods step back by calendar date.
 */
#include "core/figures/PerformancePeriod.h"

#include <optional>

#include "core/model/LocalTime.h"

namespace {

// The same date `years` back, or the last day of its month where it has no such day; the
// first day there is before the year 1.
PriceDay YearsBack(const LocalDate& today, int years) {
    // Counting down from today's day finds the last valid day of that month. For February 29 one
    // year back, February 29 fails and February 28 is taken.
    for (int day = today.day; day >= 1; --day) {
        if (const std::optional<PriceDay> back = PriceDayOf(today.year - years, today.month, day)) {
            return *back;
        }
    }
    return kFirstPriceDay - 1;
}

}  // namespace

std::string_view PeriodName(PerformancePeriod period) {
    switch (period) {
        case PerformancePeriod::kThisYear:
            return "This year";
        case PerformancePeriod::kLast12Months:
            return "Last 12 months";
        case PerformancePeriod::kThreeYears:
            return "3 years";
        case PerformancePeriod::kFiveYears:
            return "5 years";
        case PerformancePeriod::kAll:
            return "All";
    }
    return {};
}

DayRange PeriodRange(PerformancePeriod period, std::int64_t now) {
    const LocalDate today = ToLocalDate(now);
    const PriceDay to = PriceDayAt(now);
    switch (period) {
        case PerformancePeriod::kThisYear:
            // If January 1 has no price day, the span shrinks to today alone.
            return {PriceDayOf(today.year, 1, 1).value_or(to), to};
        case PerformancePeriod::kLast12Months:
            // The span starts the day after the date one year back: on March 15 it runs from March
            // 16 of last year to today.
            return {YearsBack(today, 1) + 1, to};
        case PerformancePeriod::kThreeYears:
            return {YearsBack(today, 3) + 1, to};
        case PerformancePeriod::kFiveYears:
            return {YearsBack(today, 5) + 1, to};
        case PerformancePeriod::kAll:
            break;
    }
    return {kFirstPriceDay, to};
}
