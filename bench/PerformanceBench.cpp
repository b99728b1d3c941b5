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
#include "core/figures/PerformancePeriod.h"
#include "core/figures/PerformanceSeries.h"
#include "core/figures/Returns.h"
#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/quotes/PriceHistory.h"

namespace {

// A close on every weekday since the generated portfolios begin, for every symbol: about
// 7,900 a symbol. The price grows as the generator's lots were priced, with a swing of a
// few months so that the value moves every day.
PriceHistory MakeHistory(const CKx7Doc& doc) {
    std::map<std::string, float> latest;
    for (const auto& lot : doc.Purchases()) {
        latest.try_emplace(lot->symbol, lot->marketPrice);
    }
    const PriceDay first = PriceDayAt(LocalTimeOf(1994, 1, 3));
    const PriceDay last = PriceDayAt(Clock::Now());
    PriceHistory history;
    int index = 0;
    for (const auto& [symbol, price] : latest) {
        for (PriceDay day = first; day <= last; ++day) {
            // 1 January 1970 was a Thursday.
            const int weekday = (day + 3) % 7;  // Monday 0
            if (weekday >= 5) {
                continue;
            }
            const double years = static_cast<double>(day - last) / 365.0;
            const double swing = 1.0 + 0.08 * std::sin(static_cast<double>(day) / 41.0 + index);
            history.Record(symbol, day, static_cast<float>(price * std::pow(1.07, years) * swing));
        }
        ++index;
    }
    return history;
}

const PriceHistory& BenchHistory(std::int64_t size) {
    static std::array<std::unique_ptr<PriceHistory>, 2> histories;
    std::unique_ptr<PriceHistory>& history = histories.at(static_cast<std::size_t>(size));
    if (!history) {
        history = std::make_unique<PriceHistory>(MakeHistory(BenchPortfolio(size)));
    }
    return *history;
}

void BM_Performance_Window(benchmark::State& state) {
    const CKx7Doc& doc = BenchPortfolio(state.range(0));
    const PriceHistory& history = BenchHistory(state.range(0));
    const DayRange all = PeriodRange(PerformancePeriod::kAll, Clock::Now());
    std::size_t days = 0;
    std::size_t holdings = 0;
    std::size_t rated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches();
        state.ResumeTiming();
        const PerformanceSeries series = BuildPerformanceSeries(doc, history, all.from, all.to);
        std::vector<PeriodReturns> returns{ComputeReturns(series.total, series.first)};
        for (const ValueTrack& holding : series.holdings) {
            returns.push_back(ComputeReturns(holding, series.first));
        }
        benchmark::DoNotOptimize(returns);
        days = series.Days();
        holdings = series.holdings.size();
        rated = 0;
        for (const PeriodReturns& figures : returns) {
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
