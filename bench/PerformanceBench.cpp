// The Performance window's figures over a lifetime: the daily value of every holding and
// of the whole portfolio for all thirty years, from weekday closes of every symbol, and the
// money-weighted and time-weighted returns of each, each time from a cold cache.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchPortfolios.h"
#include "LargePortfolio.h"
#include "core/figures/PerformancePeriod.h"
#include "core/figures/PerformanceSeries.h"
#include "core/figures/Returns.h"
#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/quotes/PriceHistory.h"

namespace {

// One history per size index, built on first use and kept for the whole process; `at` throws for
// any index other than 0 or 1.
const PriceHistory& BenchHistory(std::int64_t size) {
    static std::array<std::unique_ptr<PriceHistory>, 2> histories;
    std::unique_ptr<PriceHistory>& history = histories.at(static_cast<std::size_t>(size));
    if (!history) {
        history = std::make_unique<PriceHistory>(LargePriceHistory(BenchPortfolio(size)));
    }
    return *history;
}

void BM_Performance_Window(benchmark::State& state) {
    const CKx7Doc& doc = BenchPortfolio(state.range(0));
    const PriceHistory& history = BenchHistory(state.range(0));
    // The whole range the Performance window shows for all time, up to the program's clock.
    const DayRange all = PeriodRange(PerformancePeriod::kAll, Clock::Now());
    std::size_t days = 0;
    std::size_t holdings = 0;
    std::size_t rated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Eviction runs with the timer paused, so only building the series and the returns is
        // timed.
        EvictCaches();
        state.ResumeTiming();
        const PerformanceSeries series = BuildPerformanceSeries(doc, history, all.from, all.to);
        // The first entry is the whole portfolio; one more follows for each holding.
        std::vector<PeriodReturns> returns{ComputeReturns(series.total, series.first)};
        for (const ValueTrack& holding : series.holdings) {
            returns.push_back(ComputeReturns(holding, series.first));
        }
        benchmark::DoNotOptimize(returns);
        // These are overwritten each iteration, so the counters report the last one.
        days = series.Days();
        holdings = series.holdings.size();
        rated = 0;
        for (const PeriodReturns& figures : returns) {
            // Counts the figures for which a money-weighted return exists.
            rated += figures.moneyWeighted.has_value() ? 1 : 0;
        }
    }
    state.counters["days"] = static_cast<double>(days);
    state.counters["holdings"] = static_cast<double>(holdings);
    state.counters["with_xirr"] = static_cast<double>(rated);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    BothSizes(benchmark, 1.0);
}

BENCHMARK(BM_Performance_Window)->Apply(Sizes);

}  // namespace
