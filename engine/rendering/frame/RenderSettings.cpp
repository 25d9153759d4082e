#include "engine/rendering/frame/RenderSettings.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/rendering/materials/Material.h"

namespace engine {
namespace {

struct Values {
    Color ambient = RenderSettings::DEFAULT_AMBIENT;
    Ref<Material> skybox;
};

struct State {
    Values current;
    Values scene;
    bool sceneGiven = false;
};
State& S() {
    static State state;
    [[maybe_unused]] static const bool reset = ProcessState::Register(&RenderSettings::Reset);
    return state;
}

}  // namespace

Color RenderSettings::AmbientLight() { return S().current.ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { S().current.ambient = color; }
Material* RenderSettings::Skybox() { return S().current.skybox.Get(); }
void RenderSettings::SetSkybox(Material* material) { S().current.skybox = material; }

void RenderSettings::InternalSceneValues(const Color& ambient, Material* skybox) {
    S().scene.ambient = ambient;
    S().scene.skybox = skybox;
    S().sceneGiven = true;
    // Also at once, so the scene's own creation calls already see its light.
    S().current = S().scene;
}

void RenderSettings::InternalSceneLoaded() {
    S().current = S().sceneGiven ? S().scene : Values{};
    S().scene = {};
    S().sceneGiven = false;
}

void RenderSettings::Reset() { S() = State{}; }

}  // namespace engine
