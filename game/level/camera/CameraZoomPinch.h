#pragma once

#include "game/common/Interpolate.h"
#include "game/common/Script.h"

class CameraScript;
namespace engine {
class TypeRegistry;
}

// Zooms the main camera with two fingers, the mouse wheel or the pad (triggers, right stick), and springs the size
// back into a comfortable range when the input ends; the range reaches out as far as the whole board.
class CameraZoomPinch : public Script {
public:
    enum class InputType : int { Touch = 0, Wheel = 1, Controller = 2 };

    float maxZoom = 12.0f;
    float minZoom = 0.2f;
    float elasticZoomMax = 9.0f;
    float elasticZoomMin = 2.0f;
    Interpolation snapInterpolation = Interpolation::Linear;
    float snapDuration = 0.5f;

    // A zoom gesture or zoom input is under way: the creature takes no movement input meanwhile.
    bool IsZooming = false;

    void Start() override;
    void Update() override;
    // A spring-back from the current size to `target`, starting now.
    void SetInterpolate(float target);
    // A two-finger contact counts as a pinch once it has lasted and moved the size enough.
    bool IsPinch(float size) const;

private:
    float previousOrthographicSize = 0.0f;
    float previousDistance = 0.0f;
    bool interpolating = false;
    float startInterpolate = 0.0f;
    float interpolateOrigin = 0.0f;
    float interpolateTarget = 0.0f;
    bool pinching = false;
    float pinchInitiateTime = 0.0f;
    float pinchInitiateZoom = 0.0f;
    float mWheelInput = 0.0f;
    float controllerInput = 0.0f;
    engine::Ref<CameraScript> rig;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
