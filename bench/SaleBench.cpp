// The sale form's preview as a person types: every method's lots, gains and wash sales for
// a sale of half of the largest symbol, and the realized-gains export that flags the wash
// sales of every year, each time from a cold cache.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchPortfolios.h"
#include "core/exchange/Exports.h"
#include "core/model/Kx7Doc.h"
#include "core/model/SalePreview.h"

namespace {

// The first fund, bought every month for thirty years: the symbol with the most lots.
constexpr const char* kBusySymbol = "AAA";

// Half of what the symbol may sell, the day after its last purchase, so that no method
// refuses it and average cost takes from every lot.
SaleEntry HalfOfTheBusySymbol(const CKx7Doc& doc) {
    const std::vector<LotShares> lots =
        SellableLots(doc, LotsOfSymbol(doc, kBusySymbol), kBusySymbol);
    float eligible = 0.0f;
    std::int64_t last = 0;
    for (const LotShares& lot : lots) {
        eligible += lot.shares;
        last = std::max(last, lot.lot->date);
    }
    return {.symbol = kBusySymbol,
            .shares = eligible / 2,
            .price = lots.empty() ? 1.0f : lots.front().lot->marketPrice,
            .date = last + 86400,
            .commission = 9.95f,
            .method = SaleMethod::kFifo,
            .comment = ""};
}

void BM_Sale_Preview(benchmark::State& state) {
    const CKx7Doc& doc = BenchPortfolio(state.range(0));
    const SaleEntry sale = HalfOfTheBusySymbol(doc);
    std::size_t parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches();
        state.ResumeTiming();
        const std::vector<MethodPreview> rows = PreviewSale(doc, sale);
        benchmark::DoNotOptimize(rows);
        parts = 0;
        for (const MethodPreview& row : rows) {
            if (row.refusal) {
                state.SkipWithError(std::string(SaleRefusalText(*row.refusal)).c_str());
            }
            parts += row.parts.size();
        }
    }
    state.counters["lots_taken"] = static_cast<double>(parts);
}

void BM_Export_RealizedGains(benchmark::State& state) {
    const CKx7Doc& doc = BenchPortfolio(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches();
        state.ResumeTiming();
        const std::string text = RealizedGainsCsv(doc, 2012);
        benchmark::DoNotOptimize(text);
        bytes = text.size();
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    BothSizes(benchmark, 0.3);
}

BENCHMARK(BM_Sale_Preview)->Apply(Sizes);
BENCHMARK(BM_Export_RealizedGains)->Apply(Sizes);

}  // namespace
