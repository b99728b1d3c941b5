#pragma once

#include <cstdint>

// How long shares were held, on local calendar dates: what decides a gain's tax term and
// whether a purchase is close enough to a sale to replace its shares.

// Whether shares bought at `acquired` and sold at `sold` were held more than one year:
// sold after the day one year on from the local date acquired (a 29 February counts its
// year as ending on 28 February).
bool IsLongTerm(std::int64_t acquired, std::int64_t sold);

// The local date of `time` as a count of days since 1 January 1970, so that two dates are
// a number of calendar days apart whatever the times of day and the clock changes between.
std::int64_t LocalDayNumber(std::int64_t time);
