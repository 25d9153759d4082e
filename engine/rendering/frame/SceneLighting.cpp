/*
 * Passes the ambient light and skybox on to RenderSettings in Awake only, so a change made to
 * either field afterwards is not carried over by this code.
 */
#include "engine/rendering/frame/SceneLighting.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/materials/Material.h"

namespace engine {

void SceneLighting::Awake() { RenderSettings::InternalSceneValues(ambientLight, skybox.Get()); }

void SceneLighting::RegisterType(TypeRegistry& registry) {
    registry.Register<SceneLighting, Behaviour>("SceneLighting")
        .Field("ambientLight", &SceneLighting::ambientLight)
        .Field("skybox", &SceneLighting::skybox);
}

}  // namespace engine
