/*
 * Maps times to local calendar dates with ToLocalDate, then compares them to decide a holding's
 * tax term or turns them into day counts.
 */
#include "core/model/HoldingPeriod.h"

#include <chrono>
#include <tuple>

#include "core/model/LocalTime.h"

bool IsLongTerm(std::int64_t acquired, std::int64_t sold) {
    const LocalDate bought = ToLocalDate(acquired);
    LocalDate anniversary{bought.year + 1, bought.month, bought.day};
    if (anniversary.month == 2 && anniversary.day == 29) {
        anniversary.day = 28;
    }
    const LocalDate soldOn = ToLocalDate(sold);
    // The tuples compare by year, then month, then day. The comparison is strictly greater, so a
    // sale on the anniversary itself is not long-term.
    return std::tie(soldOn.year, soldOn.month, soldOn.day) >
           std::tie(anniversary.year, anniversary.month, anniversary.day);
}

std::int64_t LocalDayNumber(std::int64_t time) {
    const LocalDate date = ToLocalDate(time);
    const std::chrono::year_month_day day{std::chrono::year{date.year},
                                          std::chrono::month{static_cast<unsigned>(date.month)},
                                          std::chrono::day{static_cast<unsigned>(date.day)}};
    // sys_days counts calendar days, so the time of day drops out.
    return std::chrono::sys_days{day}.time_since_epoch().count();
}
