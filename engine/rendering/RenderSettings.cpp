/*
 * Holds the ambient light and skybox in use, beside the values a loading scene gave.
 * InternalSceneValues stores those first, and InternalSceneLoaded then makes them current, or goes
 * back to the defaults if none were given.
 */
#include "engine/rendering/RenderSettings.h"

#include "engine/core/Object.h"
#include "engine/rendering/Material.h"

namespace engine {
namespace {

struct Values {
    Color ambient = RenderSettings::DEFAULT_AMBIENT;
    Ref<Material> skybox;
};

Values g_current;
Values g_scene;
bool g_sceneGiven = false;

}  // namespace

Color RenderSettings::AmbientLight() { return g_current.ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { g_current.ambient = color; }
Material* RenderSettings::Skybox() { return g_current.skybox.Get(); }
void RenderSettings::SetSkybox(Material* material) { g_current.skybox = material; }

void RenderSettings::InternalSceneValues(const Color& ambient, Material* skybox) {
    g_scene.ambient = ambient;
    g_scene.skybox = skybox;
    g_sceneGiven = true;
    // Also at once, so the scene's own creation calls already see its light.
    g_current = g_scene;
}

// Changes made through the setters while the scene was loading are overwritten here. The pending
// values are used up, so the next scene does not inherit them.
void RenderSettings::InternalSceneLoaded() {
    g_current = g_sceneGiven ? g_scene : Values{};
    g_scene = {};
    g_sceneGiven = false;
}

void RenderSettings::Reset() {
    g_current = {};
    g_scene = {};
    g_sceneGiven = false;
}

}  // namespace engine
