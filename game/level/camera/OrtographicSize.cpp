/*
 * Gives static access to the main camera's orthographic size, going through a cached component
 * and, where there is none, straight to the camera. A write through the component also rescales
 * the backdrop, which Start must have looked up first; a direct write leaves the backdrop alone.
 */
#include "game/level/camera/OrtographicSize.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "game/level/camera/BackgroundScale.h"

float OrtographicSize::ScreenAspect() {
    // The casts come before the division, so 1920 by 1080 gives about 1.78 and not the whole
    // number 1.
    const int h = engine::Screen::Height();
    return h > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(h) : 1.0f;
}

OrtographicSize* OrtographicSize::GetInstance() {
    if (!instance)
        if (engine::Camera* main = engine::Camera::Main())
            instance = main->GetGameObject()->GetComponent<OrtographicSize>();
    return instance.Get();
}

float OrtographicSize::GetValue() {
    if (OrtographicSize* size = GetInstance()) return size->Value();
    engine::Camera* main = engine::Camera::Main();
    return main ? main->orthographicSize : 0.0f;
}

void OrtographicSize::SetValue(float value) {
    if (OrtographicSize* size = GetInstance()) size->SetValueOf(value);
    else if (engine::Camera* main = engine::Camera::Main()) main->orthographicSize = value;
}

void OrtographicSize::Start() { backgroundScale = GameObject()->GetComponentInChildren<BackgroundScale>(true); }

float OrtographicSize::Value() {
    engine::Camera* camera = Camera();
    return camera ? camera->orthographicSize : 0.0f;
}

void OrtographicSize::SetValueOf(float value) {
    engine::Camera* camera = Camera();
    // An equal size returns here, so setting the same value every frame costs no backdrop rescale.
    if (!camera || camera->orthographicSize == value) return;
    camera->orthographicSize = value;
    if (backgroundScale) backgroundScale->PerformScale();
}

void OrtographicSize::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OrtographicSize, Script>("OrtographicSize");
}
