#pragma once

#include "game/common/Script.h"
#include "game/level/camera/CameraPathNode.h"

namespace engine {
class TypeRegistry;
}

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
