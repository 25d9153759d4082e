#pragma once

#include "engine/math/Vector3.h"
#include "game/common/Interpolate.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

class CameraScript;

// The drop-in of a level's starting object (its first child): once the camera has settled and `delay` has
// passed, the object falls from `offset` above its place into it, with a thud as it lands. The creature cannot
// take it while `interpolating` holds.
class ObjectSpawner : public Script {
public:
    // Within this squared distance of its place the object counts as touching the ground.
    static constexpr float TOUCH_SQUARED_DISTANCE = 0.25f;

    engine::Vector3 offset;
    Interpolation interpolation = Interpolation::BounceEaseOut;
    float easeDuration = 0.1f;
    float delay = 0.0f;
    engine::Ref<CameraScript> cameraScript;
    // True until the object has been eased into place; read by the creature's pick-up.
    bool interpolating = true;
    bool interpolationStarted = false;
    bool delayStarted = false;
    float startInterpolate = 0.0f;
    float startDelay = 0.0f;
    engine::Ref<engine::Transform> appleTransform;
    engine::Vector3 endPosition;
    engine::Vector3 newStartPosition;
    bool touchingGround = false;

    void Start() override;
    void Update() override;

private:
    bool CameraSettled() const;
    void TouchSound();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
