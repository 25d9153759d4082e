// CPU time of 10,000 live particles: one simulation step of a particle system against a bare loop doing the same
// integration over the same particle array (the ratio is what the system adds: its bookkeeping, the removal of
// the dead, the emission), and a frame that draws them (building the quads and handing them over) with the null
// backend and, where an OpenGL context can be made, the GL one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gl/OffscreenGlContext.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderSystem.h"

#include <epoxy/gl.h>

using namespace engine;

namespace {

constexpr int PARTICLES = 10000;
constexpr float STEP = 1.0f / 60.0f;

// A system holding PARTICLES particles that live for ever and turn where they are (gravity is worked out, but
// none pulls them out of the camera's view however long the benchmark runs).
ParticleSystem* MakeCloud() {
    GameObject* o = GameObject::Create("Cloud");
    auto* s = o->AddComponent<ParticleSystem>();
    s->main.maxParticles = PARTICLES;
    s->main.startLifetime = 1.0e9f;
    s->main.startSpeed = 0.0f;
    s->main.gravityModifier = 0.0f;
    s->main.useAutoRandomSeed = false;
    s->emission.enabled = false;
    s->shape.shapeType = ParticleShapeType::Sphere;
    s->shape.radius = 5.0f;
    EmitParams params;
    params.angularVelocity3D = Vector3(0, 0, 30);
    s->Emit(params, PARTICLES);
    return s;
}

OffscreenGlContext* Context() {
    static std::unique_ptr<OffscreenGlContext> context = std::make_unique<OffscreenGlContext>(1280, 720);
    return context->Ok() ? context.get() : nullptr;
}

void BM_BareLoop(benchmark::State& state) {
    Logger::SetEchoToStderr(false);
    Runtime::Create();
    std::vector<Particle> particles = MakeCloud()->Particles();
    const Vector3 dv = Physics::Gravity() * 0.0f * STEP;
    for (auto _ : state) {
        for (Particle& p : particles) {
            p.remainingLifetime -= STEP;
            p.velocity += dv;
            p.position += p.velocity * STEP;
            p.rotation3D += p.angularVelocity3D * STEP;
        }
        benchmark::DoNotOptimize(particles.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PARTICLES);
    Runtime::Shutdown();
}

void BM_SimulateStep(benchmark::State& state) {
    Logger::SetEchoToStderr(false);
    Runtime::Create();
    ParticleSystem* cloud = MakeCloud();
    for (auto _ : state) {
        cloud->Step(STEP);
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = cloud->ParticleCount();
    state.SetItemsProcessed(state.iterations() * PARTICLES);
    Runtime::Shutdown();
}

void BM_DrawFrame(benchmark::State& state) {
    const bool gl = state.range(0) != 0;
    if (gl && !Context()) {
        state.SkipWithError("no OpenGL context here");
        return;
    }
    Logger::SetEchoToStderr(false);
    Runtime::Create();
    Screen::SetSize(1280, 720);
    RenderSystem& system = RenderSystem::Get();
    if (gl) system.SetDevice(std::make_unique<GlRenderDevice>());
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({0, 0, -20});
    eye->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    ParticleSystem* cloud = MakeCloud();
    system.Render();
    if (gl) glFinish();
    for (auto _ : state) {
        // The particles moved since the last frame, so their quads are made again.
        cloud->Step(STEP);
        system.Render();
        if (gl) glFinish();
    }
    state.counters["quads"] = system.Device().GetStats().quads / static_cast<double>(state.iterations() + 1);
    system.SetDevice(nullptr);
    Runtime::Shutdown();
    Screen::Reset();
}

BENCHMARK(BM_BareLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints the simulation step's CPU time as a ratio to the bare loop's, and each backend's frame (step included)
// as a ratio to the step alone.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::map<std::string, double> us;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs)
                if (!r.error_occurred && r.iterations > 0) us[r.benchmark_name()] = r.GetAdjustedCPUTime();
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& us = reporter.us;
    if (us.count("BM_BareLoop") && us.count("BM_SimulateStep"))
        std::printf("10,000 particles: a simulation step takes %.2f times the bare loop over the same array\n",
                    us["BM_SimulateStep"] / us["BM_BareLoop"]);
    for (const char* backend : {"0", "1"}) {
        const std::string frame = std::string("BM_DrawFrame/") + backend;
        if (us.count(frame) && us.count("BM_SimulateStep"))
            std::printf("%s backend: a frame that steps and draws them takes %.2f times the step alone\n",
                        backend[0] == '0' ? "null" : "GL", us[frame] / us["BM_SimulateStep"]);
    }
    benchmark::Shutdown();
    return 0;
}
