/*
 * On Awake, hands this component's ambient light and skybox to RenderSettings as scene values.
 */
#include "engine/rendering/SceneLighting.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"

namespace engine {

void SceneLighting::Awake() { RenderSettings::InternalSceneValues(ambientLight, skybox.Get()); }

}  // namespace engine
