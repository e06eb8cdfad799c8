// Reading JSON from outside (engine::ParseJson) at two sizes of one shape: a preferences file of
// 1,000 and of 100,000 entries, each entry a small object. The read must take time in step with
// the text, so the time per entry of the large one is printed beside the small one's: a ratio near
// 1 is linear, 100 would be quadratic.

#include "platform/core/JsonText.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The preferences file's form: {"values": {"<key>": {"int": N}, ...}}.
std::string Preferences(long entries) {
    std::string text = "{\"values\":{";
    for (long i = 0; i < entries; ++i) {
        if (i > 0) text += ',';
        text += "\"key" + std::to_string(i) + "\":{\"int\":" + std::to_string(i) + "}";
    }
    return text + "}}";
}

void BM_ParseJson(benchmark::State& state) {
    const long entries = state.range(0);
    const std::string text = Preferences(entries);
    for (auto _ : state) {
        auto doc = engine::ParseJson(text);
        if (doc.is_discarded()) state.SkipWithError("the text did not read");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["s_per_entry"] = benchmark::Counter(static_cast<double>(entries) * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The console's rows, and the time per entry of each size kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            // "BM_ParseJson/<entries>/real_time"
            const long entries = std::stol(name.substr(slash + 1));
            perEntry_[entries] = run.GetAdjustedRealTime() / static_cast<double>(entries);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (perEntry_.count(1000) == 0 || perEntry_.count(100000) == 0 || perEntry_[1000] <= 0.0) return;
        std::printf("time per entry, 100000 entries beside 1000: %.2f (1 is linear)\n",
                    perEntry_[100000] / perEntry_[1000]);
    }

private:
    std::map<long, double> perEntry_;
};

}  // namespace

BENCHMARK(BM_ParseJson)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
