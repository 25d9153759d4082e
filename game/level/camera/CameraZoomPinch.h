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

// One waypoint of the camera's intro flight.
class CameraPathNode : public Script {
public:
    engine::Ref<CameraPathNode> nextNode;
    static void RegisterType(engine::TypeRegistry& registry);
};

// Flies the camera along its waypoints while the level is in its Intro state, the first time in a run.
class AutomaticCameraIntroMove : public Script {
public:
    static constexpr float E = 2.7182817f;
    // Cleared once any flight is done: later levels of the run (and restarts) skip it.
    static inline bool showRoundTrip = true;
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    engine::Ref<CameraPathNode> node;
    float movementSpeed = 0.4f;
    float zoomSpeed = 0.4f;
    float targetZoom = 3.682635f;

    bool Done() const { return done; }
    void SetDone(bool value);

    void Start() override;
    void Update() override;

    static float SigmoidLerp(float from, float to, float t);
    static float Sigmoid(float t);

private:
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    float i = 0.0f;
    bool done = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
