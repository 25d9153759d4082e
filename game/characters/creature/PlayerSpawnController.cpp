/*
 * Carries the creature along a scripted jump while physics is held off, then hands the body back
 * to physics. Start fixes both end points, the duration and the arc once; Update advances t from 0
 * to 1 along them, and does so only while the world state is PrePlay. The shared PlayerState goes
 * to Spawning during the flight and to Landing at its end.
 */
#include "game/characters/creature/PlayerSpawnController.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/creature/PlayerAnimationHandler.h"
#include "game/characters/creature/PlayerSpawnpoint.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerSpawnpoint.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/flow/director/WorldState.h"
#include "game/level/camera/CameraScript.h"

using engine::Vector3;

void PlayerSpawnController::Start() {
    // A kinematic body ignores gravity and forces, which would otherwise fight the positions
    // Update writes.
    if (engine::Rigidbody* body = Rigidbody()) body->SetIsKinematic(true);
    WorldState::SetState(WorldState::State::FadeIn);
    const engine::Scene* scene = GameObject()->GetScene();
    isLevelOne = scene && SleepwalkerState::IsLevelOneScene(scene->Name());
    if (engine::Camera* camera = engine::Camera::Main())
        cameraScript = camera->GetGameObject()->GetComponent<CameraScript>();
    // Without a marker the creature's own position stands in, so the landing point is always
    // defined.
    PlayerSpawnpoint* marker = PlayerSpawnpoint::Instance();
    const Vector3 markerPosition = marker ? marker->Transform()->Position() : Transform()->Position();
    if (isLevelOne) {
        start = markerPosition + Vector3::Up() * FIRST_LEVEL_DROP;
        end = markerPosition;
        // Has to come before SpawnTime is set below, so the animation gets the stretched time: a
        // duration of 1 becomes 1.5.
        spawnDuration *= FIRST_LEVEL_DURATION_FACTOR;
    } else {
        SleepwalkerSpawnpoint* rir = SleepwalkerSpawnpoint::Instance();
        start = (rir ? rir->Transform()->Position() : markerPosition) + Vector3(0, rirHeadHeightOfset, 0);
        end = markerPosition;
    }
    PlayerAnimationHandler::SpawnTime = spawnDuration;
    // The arc works on heights relative to start, so it takes the difference: a drop from 10 to 0
    // gives -10.
    arc = JumpParabola(end.y - start.y, jumpHeight);
}

void PlayerSpawnController::Update() {
    if (WorldState::CurrentState != WorldState::State::PrePlay) return;
    // Returning here leaves t untouched, so the jump still begins at its start; with no camera
    // script there is nothing to wait for.
    if (WaitsForCamera() && cameraScript && !cameraScript->DoneZooming) return;
    PlayerState::currentState = PlayerState::State::Spawning;
    // A duration of 1 with frames of 0.02 adds 0.02 each time, about 50 frames; the cap keeps a
    // long last frame from overshooting the end.
    t = std::min(t + engine::Time::DeltaTime() / spawnDuration, 1.0f);
    // Written as a negation so that NaN, from a zero duration in a zero-length frame, also becomes
    // 0.
    if (!(t > 0.0f)) t = 0.0f;
    const Vector3 flat = Vector3::Lerp(start, end, t);
    // Only x and z come from the straight line; the height follows the arc.
    Transform()->SetPosition({flat.x, start.y + arc(t), flat.z});
    if (!spawnSoundPlayed) {
        spawnSoundPlayed = true;
        if (spawnSound) spawnSound->Play();
    }
    if (t >= 1.0f) {
        if (engine::Rigidbody* body = Rigidbody()) body->SetIsKinematic(false);
        PlayerState::currentState = PlayerState::State::Landing;
        StartShortPause(sleepwalkerPauseDuration);
    }
}

void PlayerSpawnController::StartShortPause(float seconds) { SleepwalkerState::SetPause(seconds); }

void PlayerSpawnController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerSpawnController, Script>("PlayerSpawnController")
        .Field("spawnDuration", &PlayerSpawnController::spawnDuration)
        .Field("rirHeadHeightOfset", &PlayerSpawnController::rirHeadHeightOfset)
        .Field("jumpHeight", &PlayerSpawnController::jumpHeight)
        .Field("spawnSound", &PlayerSpawnController::spawnSound)
        .Field("sleepwalkerPauseDuration", &PlayerSpawnController::sleepwalkerPauseDuration);
}
