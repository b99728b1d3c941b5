// Importing a lifetime of transactions as a person does: the export of the lifetime
// portfolio read through the "Velmora" mapping, the preview planned against an empty
// portfolio and against the lifetime portfolio itself (every row then a duplicate to find),
// and the plan recorded into an empty portfolio.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchPortfolios.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/Exports.h"
#include "core/exchange/ImportPlan.h"
#include "core/model/Kx7Doc.h"
#include "core/settings/Settings.h"

namespace {

CsvMapping VelmoraMapping() {
    return CsvMappingNamed(ShippedCsvMappings(), "Velmora").value();
}

std::string ExportText(std::int64_t size) {
    return TransactionsCsv(BenchPortfolio(size));
}

void BM_Import_Read(benchmark::State& state) {
    const std::string text = ExportText(state.range(0));
    const CsvMapping mapping = VelmoraMapping();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadCsvImport(text, mapping));
    }
}

void BM_Import_PlanIntoEmpty(benchmark::State& state) {
    const ImportRows read = ReadCsvImport(ExportText(state.range(0)), VelmoraMapping());
    const Settings settings;
    const CKx7Doc empty(settings);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanImport(empty, read, ImportMatching::kAsTheFileSays));
    }
}

void BM_Import_PlanIntoItself(benchmark::State& state) {
    const ImportRows read = ReadCsvImport(ExportText(state.range(0)), VelmoraMapping());
    const CKx7Doc& doc = BenchPortfolio(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanImport(doc, read, ImportMatching::kAsTheFileSays));
    }
}

void BM_Import_Apply(benchmark::State& state) {
    const ImportRows read = ReadCsvImport(ExportText(state.range(0)), VelmoraMapping());
    const Settings settings;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CKx7Doc>(settings);
        const ImportPlan plan = PlanImport(*doc, read, ImportMatching::kAsTheFileSays);
        state.ResumeTiming();
        ApplyImport(*doc, plan, ImportMatching::kAsTheFileSays);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    BothSizes(benchmark, 0.5);
}

}  // namespace

BENCHMARK(BM_Import_Read)->Apply(Sizes);
BENCHMARK(BM_Import_PlanIntoEmpty)->Apply(Sizes);
BENCHMARK(BM_Import_PlanIntoItself)->Apply(Sizes);
BENCHMARK(BM_Import_Apply)->Apply(Sizes);
