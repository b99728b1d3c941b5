#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/figures/PerformanceSeries.h"

// Returns as rates: 0.05 is 5 %. None ("n/a") where no figure exists: nothing was at stake,
// the money only went one way, or no rate brings the flows to balance.
//
// Time runs from the opening close (the day before the first of a span): money put in
// counts from the start of its day, money taken out and the closing value at its end. A
// year is 365 days.

struct CashFlow {
    double years = 0;   // since the start
    double amount = 0;  // the investor's view: paid in negative, received positive
};

// The money-weighted return: the annual rate r at which the flows, each discounted by
// (1 + r) to the power of its years, add up to 0. Of several such rates, the one of least
// growth over the flows' span, up or down; none when the flows are all of one sign, do
// not span any time, hold a number that is not finite, or have no such rate with a growth
// within e^200 either way.
std::optional<double> Xirr(std::span<const CashFlow> flows);

// A track's flows over a span starting on `first`: its opening value paid in, its daily
// money, and its closing value received.
std::vector<CashFlow> TrackCashFlows(const ValueTrack& track, PriceDay first);

// The time-weighted return over the whole span: each day's growth, with the money put in
// that day added to the opening and the money taken out added to the close, chained. A
// day that starts with nothing at stake adds nothing; a day that ends below nothing has
// no growth to chain, and the whole figure is then none.
std::optional<double> TimeWeightedReturn(const ValueTrack& track, PriceDay first);

// A rate over `days` days as a rate per year.
std::optional<double> Annualized(std::optional<double> rate, std::size_t days);

struct PeriodReturns {
    std::optional<double> moneyWeighted;       // a year's rate
    std::optional<double> timeWeighted;        // over the whole span
    std::optional<double> timeWeightedAnnual;  // a year's rate
};

PeriodReturns ComputeReturns(const ValueTrack& track, PriceDay first);
