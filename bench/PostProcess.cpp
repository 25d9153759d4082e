// What each post-processing effect adds to a frame of a small level (200 objects, 4 lights) at 1280 x 720, as a
// ratio to the same frame with the stack's layer present and every effect off (which must cost what a camera
// without a layer costs: "no layer" should read 1). GL backend where an OpenGL context can be made (with Mesa's
// software renderer the full-screen passes are CPU work, so the ratios are far above what a GPU shows); the null
// backend measures what resolving the stack costs the engine itself.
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
#include "engine/rendering/postprocess/GlowEffect.h"
#include "engine/rendering/postprocess/PostProcessLayer.h"
#include "engine/rendering/postprocess/PostProcessVolume.h"

#include <epoxy/gl.h>

using namespace engine;

namespace {

enum Effect { NONE, NO_LAYER, BLOOM, VIGNETTE, DEPTH_OF_FIELD, CHROMATIC, FXAA, SMAA, GLOW, ALL, EFFECT_COUNT };
const char* const NAMES[EFFECT_COUNT] = {
    "none", "no layer", "bloom", "vignette", "depth of field", "chromatic aberration", "fxaa", "smaa", "glow", "all"};

Camera* BuildLevel() {
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({0, 14, -14});
    eye->GetTransform()->SetRotation(Quaternion::Euler(45, 0, 0));
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8;
    for (int i = 0; i < 4; ++i) {
        GameObject* l = GameObject::Create("Light");
        l->GetTransform()->SetRotation(Quaternion::Euler(40 + i * 10, i * 90, 0));
        l->AddComponent<Light>()->intensity = 0.4f;
    }
    Material* materials[8];
    for (int m = 0; m < 8; ++m) {
        materials[m] = Material::Create(Shader::Find("Lit"));
        materials[m]->SetColor(Color::HSVToRGB(m / 8.0f, 0.4f, 1.0f));
    }
    const char* shapes[] = {"Cube", "Sphere", "Cylinder", "Capsule"};
    for (int i = 0; i < 200; ++i) {
        GameObject* o = GameObject::Create("Piece");
        o->GetTransform()->SetPosition({(i % 15 - 7) * 1.2f, 0, (i / 15 - 7) * 1.2f});
        o->GetTransform()->SetLocalScale(Vector3::One() * 0.8f);
        o->AddComponent<MeshFilter>()->SetMeshName(shapes[i % 4]);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[(i * 3) % 8]);
    }
    return camera;
}

void SwitchOn(Effect effect, GameObject* camera, PostProcessLayer* layer, PostProcessProfile* profile) {
    const bool all = effect == ALL;
    profile->bloom.enabled = all || effect == BLOOM;
    profile->vignette.enabled = all || effect == VIGNETTE;
    profile->depthOfField.enabled = all || effect == DEPTH_OF_FIELD;
    profile->chromaticAberration.enabled = all || effect == CHROMATIC;
    layer->antialiasingMode = effect == FXAA          ? PostProcessAntialiasing::FastApproximate
                              : all || effect == SMAA ? PostProcessAntialiasing::SubpixelMorphological
                                                      : PostProcessAntialiasing::None;
    if (all || effect == GLOW) camera->AddComponent<GlowEffect>()->glowIntensity = 2.0f;
}

OffscreenGlContext* Context() {
    static std::unique_ptr<OffscreenGlContext> context = std::make_unique<OffscreenGlContext>(1280, 720);
    return context->Ok() ? context.get() : nullptr;
}

void BM_PostProcess(benchmark::State& state) {
    const auto effect = static_cast<Effect>(state.range(0));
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
    Camera* camera = BuildLevel();
    auto* layer = camera->GetGameObject()->AddComponent<PostProcessLayer>();
    if (effect == NO_LAYER) layer->SetEnabled(false);
    PostProcessProfile* profile = camera->GetGameObject()->AddComponent<PostProcessVolume>()->Profile();
    profile->AddSettings<BloomSettings>().threshold = 0.8f;
    profile->AddSettings<VignetteSettings>();
    profile->AddSettings<DepthOfFieldSettings>().focusDistance = 19.8f;
    profile->AddSettings<ChromaticAberrationSettings>();
    SwitchOn(effect, camera->GetGameObject(), layer, profile);
    system.Render();  // uploads meshes and makes the stack's pictures once
    if (gl) glFinish();
    for (auto _ : state) {
        system.Render();
        // The passes belong to the frame that asked for them.
        if (gl) glFinish();
    }
    state.counters["passes"] =
        effect == NONE || effect == NO_LAYER ? 0 : system.Device().LastPostProcess().PassCount(1280, 720);
    system.SetDevice(nullptr);
    Runtime::Shutdown();
    Screen::Reset();
}

void Arguments(benchmark::internal::Benchmark* b) {
    for (int e = 0; e < EFFECT_COUNT; ++e) b->Args({e, 1});
    b->Args({NONE, 0})->Args({NO_LAYER, 0})->Args({ALL, 0});
}

BENCHMARK(BM_PostProcess)->Apply(Arguments)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Prints each effect's frame time as a ratio to the frame with every effect off, per backend.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collect : benchmark::ConsoleReporter {
        std::map<std::string, double> ms;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs)
                if (!r.error_occurred && r.iterations > 0) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto name = [](int effect, int gl) {
        return "BM_PostProcess/" + std::to_string(effect) + "/" + std::to_string(gl) + "/real_time";
    };
    for (int gl : {1, 0}) {
        if (!reporter.ms.count(name(NONE, gl))) continue;
        const double base = reporter.ms[name(NONE, gl)];
        std::printf("%s backend, every effect off: %.3f ms a frame\n", gl ? "GL" : "null", base);
        for (int e = 1; e < EFFECT_COUNT; ++e)
            if (reporter.ms.count(name(e, gl)))
                std::printf("  %-22s x %.2f\n", NAMES[e], reporter.ms[name(e, gl)] / base);
    }
    benchmark::Shutdown();
    return 0;
}
