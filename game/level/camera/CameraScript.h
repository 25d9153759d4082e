#pragma once

#include <vector>

#include "game/common/Interpolate.h"
#include "game/common/Script.h"
#include "game/level/camera/BoardFrame.h"

class CameraZoomPinch;

namespace engine {
class TypeRegistry;
}

// The main camera rig: where the orthographic main camera looks, by the level's world state. Toward the
// sleepwalker before play, with the creature during play (following it sideways but only ever down, unless a
// slope, a portal or the start lets it climb), after the sleepwalker when the level is lost or won, and into his
// head when the level fades out. Before and during play (and while a loss is shown) it keeps the level's board in
// view: the size fits the whole board at the screen's aspect ratio until the player zooms in, and a closer view
// only slides within the board.
class CameraScript : public Script {
public:
    engine::Vector3 positionOffset{-6, 5, -6};
    float zoomSpeed = 6.0f;
    float outroTargetZoom = 3.0f;
    // How far above the sleepwalker (along his up) the view's middle is held while a level is won: 1 unit puts
    // him below the middle. A scene whose result bar covers the lower part of the screen gives a negative value,
    // which holds him and his bed above the middle, clear of the bar.
    float outroRaise = 1.0f;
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
    bool YPlusUnlocked() const {
        return YPlusPortalUnlocked || YPlusSlopeUnlocked || YPlusTargetUnlocked || !startLocked;
    }

    void PortalUnlock() { YPlusPortalUnlocked = true; }
    void ZoomToInitial();
    // One step of the catch-up glide toward `target`; false when no glide runs (the target is near).
    bool Interpolate(const engine::Vector3& target);

    // The share of the view's height along its bottom that a result bar takes (0 while none is up): while it is
    // more, the board is framed whole above the bar after a loss, and a won level's close view sees far enough
    // that the board's lower cells stay above it.
    void KeepClearBelow(float share) { clearBelow = share; }
    // The size that shows the whole board at the camera's aspect ratio (above the bar); 0 in a scene without a
    // board.
    float FitSize() const;
    // A camera position kept over the board at the current size (unchanged without a board).
    engine::Vector3 Framed(const engine::Vector3& position) const;
    // The size follows FitSize: true until the player zooms in, and again once he zooms back out to the board.
    bool FitsBoard() const { return fitsBoard; }
    const BoardFrame& Board() const { return board; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FollowCreature();
    void FollowSleepwalker(bool raised);
    void ZoomForWin();
    void KeepWinLightOver(const engine::Vector3& shift);
    void DiveIntoHead();
    void KeepBoardInView();
    void SettleAt(const engine::Vector3& target);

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
    BoardFrame board;
    bool fitsBoard = true;
    float clearBelow = 0.0f;
    struct WinLight {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 rest;
    };
    std::vector<WinLight> winLights;
    bool winLightFound = false;
    engine::Ref<CameraZoomPinch> zoom;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
