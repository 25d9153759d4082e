// CPU time per frame to draw a level-sized scene (2,000 objects, 20 materials, 4 lights) against the same scene
// with 200 objects, with the null backend (what the engine itself spends: culling, sorting, grouping, handing
// draws over) and, where an OpenGL context can be made, with the GL backend (adding the driver's CPU side).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gl/OffscreenGlContext.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"

#include <epoxy/gl.h>

using namespace engine;

namespace {

constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

void BuildLevel(int objects) {
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({0, 30, -30});
    eye->GetTransform()->SetRotation(Quaternion::Euler(45, 0, 0));
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 26;
    for (int i = 0; i < 4; ++i) {
        GameObject* l = GameObject::Create("Light");
        l->GetTransform()->SetRotation(Quaternion::Euler(40 + i * 10, i * 90, 0));
        l->AddComponent<Light>()->intensity = 0.4f;
    }
    Material* materials[20];
    for (int m = 0; m < 20; ++m) {
        materials[m] = Material::Create(Shader::Find(m % 5 == 4 ? "Transparent" : "Lit"));
        materials[m]->SetColor(Color::HSVToRGB(m / 20.0f, 0.5f, 0.9f));
    }
    // A square board, one object per square, all in view.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(objects))));
    const char* shapes[] = {"Cube", "Sphere", "Cylinder", "Capsule"};
    for (int i = 0; i < objects; ++i) {
        GameObject* o = GameObject::Create("Piece");
        const float x = (i % side - side / 2) * 50.0f / side, z = (i / side - side / 2) * 50.0f / side;
        o->GetTransform()->SetPosition({x, 0, z});
        o->GetTransform()->SetLocalScale(Vector3::One() * (40.0f / side));
        o->AddComponent<MeshFilter>()->SetMeshName(shapes[i % 4]);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[(i * 7) % 20]);
    }
}

OffscreenGlContext* Context() {
    static std::unique_ptr<OffscreenGlContext> context = std::make_unique<OffscreenGlContext>(1280, 720);
    return context->Ok() ? context.get() : nullptr;
}

void BM_DrawLevel(benchmark::State& state) {
    const bool gl = state.range(1) != 0;
    if (gl && !Context()) {
        state.SkipWithError("no OpenGL context here");
        return;
    }
    Logger::SetEchoToStderr(false);
    Runtime::Create();
    Screen::SetSize(1280, 720);
    RenderSystem& system = RenderSystem::Get();
    if (gl) system.SetDevice(std::make_unique<GlRenderDevice>());
    const int objects = static_cast<int>(state.range(0));
    BuildLevel(objects);
    system.Render();  // uploads meshes once
    if (gl) glFinish();
    for (auto _ : state) {
        system.Render();
        // The driver's work belongs to the frame it was asked for.
        if (gl) glFinish();
    }
    state.counters["draws"] = system.LastFrame().opaque + system.LastFrame().transparent;
    state.SetItemsProcessed(state.iterations() * objects);
    system.SetDevice(nullptr);
    Runtime::Shutdown();
    Screen::Reset();
}

BENCHMARK(BM_DrawLevel)
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({200, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Prints, for each backend, the CPU milliseconds per frame at 200 and 2,000 objects, the ratio (10 is linear)
// and the 2,000-object frame's share of the 16.7 ms budget of 60 frames per second.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::map<std::string, double> ms;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs)
                if (!r.error_occurred && r.iterations > 0) ms[r.benchmark_name()] = r.GetAdjustedCPUTime();
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* backend : {"0", "1"}) {
        const std::string small = std::string("BM_DrawLevel/200/") + backend,
                          large = std::string("BM_DrawLevel/2000/") + backend;
        if (!reporter.ms.count(small) || !reporter.ms.count(large)) continue;
        const double a = reporter.ms[small], b = reporter.ms[large];
        std::printf("%s backend: %.3f ms at 200 objects, %.3f ms at 2,000; ratio %.1f (10 is linear); %.0f%% of the "
                    "16.7 ms frame\n",
                    backend[0] == '0' ? "null" : "GL", a, b, b / a, 100.0 * b / FRAME_BUDGET_MS);
    }
    benchmark::Shutdown();
    return 0;
}
