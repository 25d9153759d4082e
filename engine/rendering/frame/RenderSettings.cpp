/*
 * Holds two sets of drawing settings: the current one, which the getters and setters use, and the
 * one a scene under construction has named. The end of a load makes the scene's set current, or
 * the defaults when none was named, and empties it for the next load.
 */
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

struct RenderState {
    Values current;
    Values scene;
    // Tells a scene that named its values from one that named none.
    bool sceneGiven = false;
};
RenderState& Render() {
    static RenderState state;
    [[maybe_unused]] static const bool reset = ProcessState::Register(&RenderSettings::Reset);
    return state;
}

}  // namespace

Color RenderSettings::AmbientLight() { return Render().current.ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { Render().current.ambient = color; }
Material* RenderSettings::Skybox() { return Render().current.skybox.Get(); }
void RenderSettings::SetSkybox(Material* material) { Render().current.skybox = material; }

void RenderSettings::InternalSceneValues(const Color& ambient, Material* skybox) {
    Render().scene.ambient = ambient;
    Render().scene.skybox = skybox;
    Render().sceneGiven = true;
    // Also at once, so the scene's own creation calls already see its light.
    Render().current = Render().scene;
}

void RenderSettings::InternalSceneLoaded() {
    // Replaces the current values whole, so what was set between the scene naming its values and
    // this call is dropped.
    Render().current = Render().sceneGiven ? Render().scene : Values{};
    Render().scene = {};
    Render().sceneGiven = false;
}

void RenderSettings::Reset() { Render() = RenderState{}; }

}  // namespace engine
