// Cost of the frame loop per behaviour call, at two sizes; the loop must scale linearly.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Objects with no per-frame calls, to show the loop does not pay for them.
class Idle : public engine::Behaviour {};

void BM_FrameLoop(benchmark::State& state) {
    engine::Logger::SetEchoToStderr(false);
    engine::Runtime::Create();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Ticker");
        o->AddComponent<Ticker>();
        o->AddComponent<Idle>();
    }
    engine::Runtime::Get().Frame();  // first-frame calls
    for (auto _ : state) engine::Runtime::Get().Frame();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Runtime::Shutdown();
}

BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints the ratio of the per-call cost at 10,000 behaviours to the cost at 1,000 (1.0 is perfectly linear).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::vector<double> perCall;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs) {
                auto it = r.counters.find("ns_per_call");
                if (it != r.counters.end()) perCall.push_back(it->second.value * 1e9);
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.perCall.size() == 2 && reporter.perCall[0] > 0) {
        std::printf("ns per call: %.2f at 1,000, %.2f at 10,000; ratio 10,000/1,000 = %.2f\n", reporter.perCall[0],
                    reporter.perCall[1], reporter.perCall[1] / reporter.perCall[0]);
    }
    benchmark::Shutdown();
    return 0;
}
