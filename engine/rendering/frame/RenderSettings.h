#pragma once

#include "engine/math/Color.h"

namespace engine {

class Material;

// The scene-wide drawing settings: the flat ambient light every lit surface gets, and the skybox cameras draw
// behind everything. Both may change at run time; every scene load sets them back to the loaded scene's values
// (its SceneLighting component, else the defaults), so a change made for one level never leaks into the next.
class RenderSettings {
public:
    static Color AmbientLight();
    static void SetAmbientLight(const Color& color);
    static Material* Skybox();
    static void SetSkybox(Material* material);

    static constexpr Color DEFAULT_AMBIENT{0.21f, 0.23f, 0.26f, 1.0f};

    static void Reset();

private:
    friend class RenderSystem;
    friend class SceneLighting;
    // A scene being built names its values (its SceneLighting); the load's end applies them, or the defaults (the
    // render system).
    static void InternalSceneValues(const Color& ambient, Material* skybox);
    static void InternalSceneLoaded();
};

}  // namespace engine
