#include "game/level/camera/CameraScript.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/WorldState.h"
#include "game/level/camera/CameraZoomPinch.h"
#include "game/level/camera/OrtographicSize.h"

using engine::Vector3;

namespace {

engine::Transform* TransformOf(engine::GameObject* o) { return o ? o->GetTransform() : nullptr; }

float MoveTowards(float current, float target, float maxDelta) {
    return engine::Mathf::MoveTowards(current, target, maxDelta);
}

}  // namespace

void CameraScript::Awake() {
    interpolate = false;
    YPlusPortalUnlocked = false;
    YPlusSlopeUnlocked = false;
    DoneZooming = false;
    player = TransformOf(engine::GameObject::FindWithTag("Player"));
    sleepWalker = TransformOf(engine::GameObject::FindWithTag("Sleepwalker"));
    if (sleepWalker) sleepWalker = sleepWalker->Root();
    fallOnBedHeadTrans = TransformOf(engine::GameObject::Find("FallOnBedHead"));
    lastRealTime = engine::Time::RealtimeSinceStartup();
}

void CameraScript::Start() {
    // The board stands still: its box is taken once, when every object of the level is there.
    board = BoardFrame::OfScene();
    fitsBoard = true;
    zoom = GameObject()->GetComponent<CameraZoomPinch>();
}

float CameraScript::FitSize() const {
    const engine::Camera* camera = GameObject()->GetComponent<engine::Camera>();
    return camera ? board.FitSize(GameObject()->GetTransform()->Rotation(), camera->Aspect(), clearBelow) : 0.0f;
}

Vector3 CameraScript::Framed(const Vector3& position) const {
    const engine::Camera* camera = GameObject()->GetComponent<engine::Camera>();
    if (!camera) return position;
    return board.Clamp(position, GameObject()->GetTransform()->Rotation(), OrtographicSize::GetValue(),
                       camera->Aspect(), clearBelow);
}

void CameraScript::KeepBoardInView() {
    const float fit = FitSize();
    if (fit <= 0.0f) return;
    const float size = OrtographicSize::GetValue();
    // A zoom by the player holds until he zooms back out as far as the whole board, or until a result bar comes
    // up: the level's outcome is shown on the whole board, above the bar.
    if (clearBelow > 0.0f) fitsBoard = true;
    else if (zoom && zoom->IsZooming) fitsBoard = size >= fit;
    else if (!fitsBoard && size >= fit * 0.999f) fitsBoard = true;
    if (fitsBoard) OrtographicSize::SetValue(MoveTowards(size, fit, zoomSpeed * realDeltaTime));
}

void CameraScript::SettleAt(const Vector3& target) {
    Transform()->SetPosition(Vector3::MoveTowards(Transform()->Position(), target, cameraSpeed * realDeltaTime));
}

void CameraScript::ZoomToInitial() {
    OrtographicSize::SetValue(
        MoveTowards(OrtographicSize::GetValue(), initialSize, zoomSpeed * engine::Time::DeltaTime()));
}

bool CameraScript::Interpolate(const Vector3& target) {
    engine::Transform* self = Transform();
    const float now = engine::Time::RealtimeSinceStartup();
    if (!interpolate) {
        const Vector3 d = target - self->Position();
        if (d.SqrMagnitude() <= interpolationTriggerDistance * interpolationTriggerDistance) return false;
        interpolate = true;
        interpolateDuration = std::max(d.Magnitude(), std::numeric_limits<float>::min()) / interpolationSpeed;
        interpolateStart = self->Position();
        interpolateStartTime = now;
    }
    const float t = engine::Mathf::Clamp01((now - interpolateStartTime) / interpolateDuration);
    self->SetPosition(::Interpolate::Get(interpolateStart, target, t, interpolation));
    if (t >= 1.0f) interpolate = false;
    return true;
}

void CameraScript::Update() {
    using S = WorldState::State;
    const S state = WorldState::CurrentState;
    switch (state) {
        case S::FadeIn:
        case S::Intro: YPlusTargetUnlocked = true; break;
        case S::EarlyTutorial:
        case S::PrePlay: {
            const engine::Scene* scene = GameObject()->GetScene();
            // The first level by its scene, as the creature's entrance tells it.
            if (scene && SleepwalkerState::IsLevelOneScene(scene->Name())) DoneZooming = true;
            else if (sleepWalker) {
                const Vector3 target = Framed(sleepWalker->Position() + positionOffset);
                DoneZooming = !Interpolate(target);
                // The size still settles after the glide, and with it where the board is centred.
                if (DoneZooming) SettleAt(target);
            } else DoneZooming = true;
            KeepBoardInView();
            break;
        }
        case S::TutorialPause:
            KeepBoardInView();
            SettleAt(Framed(Transform()->Position()));
            break;
        case S::ShortPause:
        case S::Playing:
            KeepBoardInView();
            FollowCreature();
            break;
        case S::Losing:
            KeepBoardInView();
            FollowSleepwalker(false);
            deathTimeEnd = engine::Time::Now() + 2.0f;
            break;
        case S::GameOver:
            KeepBoardInView();
            if (engine::Time::Now() > deathTimeEnd) FollowCreature();
            break;
        case S::Outro:
        case S::YouWin:
            FollowSleepwalker(true);
            ZoomForWin();
            break;
        case S::FadeOut: DiveIntoHead(); break;
    }
    if (!startLocked && (state == S::ShortPause || state == S::Playing)) startLocked = true;
    const float now = engine::Time::RealtimeSinceStartup();
    realDeltaTime = now - lastRealTime;
    lastRealTime = now;
}

void CameraScript::FollowCreature() {
    if (!player) return;
    engine::Transform* self = Transform();
    const Vector3 before = self->Position();
    const Vector3 raw = player->Position() + positionOffset;
    const Vector3 target = Framed(raw);
    yLockedTarget = Framed({raw.x, std::min(before.y, raw.y), raw.z});
    if (Interpolate(YPlusUnlocked() ? target : yLockedTarget)) return;
    Vector3 next = Vector3::MoveTowards(before, yLockedTarget, cameraSpeed * realDeltaTime);
    if (YPlusUnlocked()) {
        next.y = MoveTowards(next.y, target.y, cameraYSpeed * realDeltaTime);
        if (YPlusPortalUnlocked && before.y == target.y) YPlusPortalUnlocked = false;
    }
    if (YPlusTargetUnlocked && before.y == target.y) YPlusTargetUnlocked = false;
    self->SetPosition(next);
}

void CameraScript::FollowSleepwalker(bool raised) {
    if (!sleepWalker) return;
    Vector3 target = sleepWalker->Position() + positionOffset;
    if (raised) {
        target = target + sleepWalker->Up() * outroRaise;
        // Under a next-level bar the view looks lower (Rir higher in it) where the floor would reach under the
        // bar; the win's light, carried by the rig, stays over him.
        const Vector3 lowered =
            board.LowerToClear(target, Transform()->Rotation(), OrtographicSize::GetValue(), clearBelow);
        KeepWinLightOver(lowered - target);
        target = lowered;
    } else target = Framed(target);
    Transform()->SetPosition(
        Vector3::MoveTowards(Transform()->Position(), target, cameraSpeed * engine::Time::DeltaTime()));
    YPlusTargetUnlocked = true;
}

void CameraScript::ZoomForWin() {
    // Close on Rir in his bed. Where the board's lower cells would reach under the next-level bar the view first
    // looks lower (FollowSleepwalker); it sees farther only where that alone would leave Rir out of the picture,
    // and never farther than the whole board above the bar.
    float size = outroTargetZoom;
    if (sleepWalker && clearBelow > 0.0f) {
        const engine::Camera* camera = GameObject()->GetComponent<engine::Camera>();
        const float whole = camera ? board.FitSize(Transform()->Rotation(), camera->Aspect(), clearBelow) : 0.0f;
        const Vector3 over = sleepWalker->Position() + positionOffset + sleepWalker->Up() * outroRaise;
        // At size s the view looks lower by share * (needed - s), needed being the size that clears the bar
        // without looking lower, and that puts Rir as far above the middle; he stays in the picture while it is
        // at most s * reach (his bed above him in the picture too): s >= needed * share / (share + reach).
        const float reach = 0.45f;
        const float needed = board.SizeClearingBelow(over, Transform()->Rotation(), clearBelow);
        const float share = 1.0f - 2.0f * std::min(clearBelow, BoardFrame::MAX_CLEAR_BELOW) - BoardFrame::BAR_GAP;
        if (needed > 0.0f) size = std::max(size, needed * share / (share + reach));
        if (whole > 0.0f) size = std::min(size, std::max(outroTargetZoom, whole));
    }
    OrtographicSize::SetValue(MoveTowards(OrtographicSize::GetValue(), size, zoomSpeed * engine::Time::DeltaTime()));
}

void CameraScript::KeepWinLightOver(const Vector3& shift) {
    // The win's spotlight and beam stand where the rig holds Rir in its view; when the view looks lower they
    // move up by as much, so they stay over him.
    if (!winLightFound) {
        winLightFound = true;
        for (const char* name : {"Spotlight", "light_beam"})
            if (engine::Transform* t = Transform()->Find(name)) winLights.push_back({t, t->LocalPosition()});
    }
    const Vector3 local = Transform()->InverseTransformDirection(shift);
    for (const WinLight& light : winLights)
        if (light.transform) light.transform->SetLocalPosition(light.rest - local);
}

void CameraScript::DiveIntoHead() {
    if (fallOnBedHeadTrans)
        Transform()->SetPosition(Vector3::Slerp(
            Transform()->Position(), fallOnBedHeadTrans->Position() + positionOffset, std::min(cameraSpeed, 1.0f)));
    OrtographicSize::SetValue(
        MoveTowards(OrtographicSize::GetValue(), outroHeadTargetZoom, outroHeadZoomSpeed * engine::Time::DeltaTime()));
}

void CameraScript::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<CameraScript, Script>("CameraScript")
        .Field("positionOffset", &CameraScript::positionOffset)
        .Field("zoomSpeed", &CameraScript::zoomSpeed)
        .Field("outroTargetZoom", &CameraScript::outroTargetZoom)
        .Field("outroRaise", &CameraScript::outroRaise)
        .Field("outroHeadZoomSpeed", &CameraScript::outroHeadZoomSpeed)
        .Field("outroHeadTargetZoom", &CameraScript::outroHeadTargetZoom)
        .Field("cameraSpeed", &CameraScript::cameraSpeed)
        .Field("cameraYSpeed", &CameraScript::cameraYSpeed)
        .Field("interpolationSpeed", &CameraScript::interpolationSpeed)
        .Field("interpolationTriggerDistance", &CameraScript::interpolationTriggerDistance)
        .Field("startLocked", &CameraScript::startLocked)
        .Field("initialSize", &CameraScript::initialSize);
}
