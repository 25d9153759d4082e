// Cost of the animation stage per clip player, each playing a looping clip with three curves, at two sizes;
// the stage must scale linearly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace {

// Five keys half a second apart, starting and ending on a; the last lies at 2.0, the clip's
// length, so the loop wraps without a jump.
engine::AnimationCurve Wave(float a, float b) {
    return engine::AnimationCurve{engine::Keyframe(0.0f, a), engine::Keyframe(0.5f, b), engine::Keyframe(1.0f, a),
                                  engine::Keyframe(1.5f, b), engine::Keyframe(2.0f, a)};
}

// The benchmark library may call this several times per size while it settles the iteration count,
// so each call builds its own runtime and shuts it down.
void BM_AnimationStage(benchmark::State& state) {
    engine::Logger::SetEchoToStderr(false);
    engine::Runtime::Create();
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->name = "Bob";
    clip->length = 2.0f;
    clip->wrapMode = engine::WrapMode::Loop;
    clip->SetCurve("", "Transform", "localPosition.x", Wave(0, 1));
    clip->SetCurve("", "Transform", "localPosition.y", Wave(0, 0.5f));
    clip->SetCurve("", "Transform", "localEulerAngles.y", Wave(0, 90));
    // Taken before the move empties the unique_ptr; the runtime then owns the one clip that every
    // player points to.
    engine::AnimationClip* shared = clip.get();
    engine::Runtime::Get().Own(std::move(clip));

    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* player = engine::GameObject::Create("Bobber")->AddComponent<engine::Animation>();
        player->clip = shared;
        player->Play();
        // The state is looked up by the clip's name. Start times run from 0 to 96 * 0.02 = 1.92,
        // inside the two-second clip; player 97 starts at 0 again.
        player->GetState("Bob")->SetTime(static_cast<float>(i % 97) * 0.02f);  // out of step with each other
    }
    engine::AnimationSystem& stage = engine::AnimationSystem::Get();
    stage.Animate(1.0f / 60.0f);  // binds the curves
    for (auto _ : state) stage.Animate(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // Rate and invert together give seconds per player and frame: 1,000 players at 50 microseconds
    // a frame come out as 5e-8.
    state.counters["ns_per_player"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Runtime::Shutdown();
}

BENCHMARK(BM_AnimationStage)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints the cost per player at both sizes and their ratio (1.0 is perfectly linear).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::vector<double> perPlayer;
        // Keeps each run's counter, turned from seconds into nanoseconds, then hands the runs to
        // the base class so the usual table still prints.
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs) {
                auto it = r.counters.find("ns_per_player");
                if (it != r.counters.end()) perPlayer.push_back(it->second.value * 1e9);
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Results arrive in the order of the Arg calls, 100 then 1,000. A filter or repetitions can
    // change their number, and then the ratio line is left out.
    if (reporter.perPlayer.size() == 2 && reporter.perPlayer[0] > 0) {
        std::printf("ns per player and frame: %.1f at 100, %.1f at 1,000; ratio 1,000/100 = %.2f\n",
                    reporter.perPlayer[0], reporter.perPlayer[1], reporter.perPlayer[1] / reporter.perPlayer[0]);
    }
    benchmark::Shutdown();
    return 0;
}
