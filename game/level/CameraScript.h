#pragma once

#include "game/common/Interpolate.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The main camera rig: where the orthographic main camera looks, by the level's world state. Toward the
// sleepwalker before play, with the creature during play (following it sideways but only ever down, unless a
// slope, a portal or the start lets it climb), after the sleepwalker when the level is lost or won, and into his
// head when the level fades out.
class CameraScript : public Script {
public:
    engine::Vector3 positionOffset{-6, 5, -6};
    float zoomSpeed = 6.0f;
    float outroTargetZoom = 3.0f;
    float outroHeadZoomSpeed = 6.0f;
    float outroHeadTargetZoom = 0.01f;
    float cameraSpeed = 35.0f;
    float cameraYSpeed = 10.0f;
    Interpolation interpolation = Interpolation::Linear;
    float interpolationSpeed = 15.0f;
    float interpolationTriggerDistance = 5.0f;
    bool startLocked = false;
    float initialSize = 4.7f;

    bool YPlusPortalUnlocked = false;
    bool YPlusSlopeUnlocked = false;
    bool YPlusTargetUnlocked = false;
    // The camera has settled on the sleepwalker before play.
    bool DoneZooming = false;
    engine::Vector3 YLockedTarget() const { return yLockedTarget; }
    bool YPlusUnlocked() const { return YPlusPortalUnlocked || YPlusSlopeUnlocked || YPlusTargetUnlocked || !startLocked; }

    void PortalUnlock() { YPlusPortalUnlocked = true; }
    void ZoomToInitial();
    // One step of the catch-up glide toward `target`; false when no glide runs (the target is near).
    bool Interpolate(const engine::Vector3& target);

    void Awake() override;
    void Update() override;

private:
    void FollowCreature();
    void FollowSleepwalker(bool raised);
    void DiveIntoHead();

    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> sleepWalker;
    engine::Ref<engine::Transform> fallOnBedHeadTrans;
    bool interpolate = false;
    engine::Vector3 interpolateStart;
    float interpolateStartTime = 0.0f;
    float interpolateDuration = 0.0f;
    float deathTimeEnd = 0.0f;
    float lastRealTime = 0.0f;
    float realDeltaTime = 0.0f;
    engine::Vector3 yLockedTarget;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
