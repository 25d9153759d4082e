/*
 * Once the body state is Despawning, moves the creature along an arc from where it stands to the
 * target and hides its renderers on arrival. Update is idle before that state and after
 * playerDespawned is set, so one instance jumps once. The first step fixes the start and the arc
 * and lets go of what PlayerInteraction holds; later steps only advance t.
 */
#include "game/characters/creature/PlayerDespawnController.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/creature/PlayerInteraction.h"
#include "game/characters/creature/PlayerState.h"
#include "game/common/MarkerVisibility.h"

using engine::Vector3;

void PlayerDespawnController::Awake() {
    if (engine::GameObject* head = engine::GameObject::Find("FallOnBedHead")) target = head->GetTransform();
    playerInteraction = GameObject()->GetComponent<PlayerInteraction>();
}

void PlayerDespawnController::Update() {
    if (playerDespawned || PlayerState::currentState != PlayerState::State::Despawning) return;
    // Without the sleepwalker's head to land on, the creature jumps where it stands.
    end = (target ? target->Position() : Transform()->Position()) - Vector3::Up();
    // The start and the arc's heights are fixed here, while end is read again on each call: a
    // moving head bends the path sideways but not in height.
    if (!initJump) {
        initJump = true;
        start = Transform()->Position();
        arc = JumpParabola(end.y - start.y, jumpHeight);
        if (engine::Rigidbody* body = Rigidbody()) body->SetIsKinematic(true);
        // A carried object stays in the level where it is.
        if (playerInteraction && playerInteraction->objectInFront)
            playerInteraction->objectInFront->GetTransform()->SetParent(nullptr, true);
    }
    // The speed is in jumps per second: at 2 the jump takes half a second.
    t = engine::Mathf::Clamp01(t + spawAniSpeed * engine::Time::DeltaTime());
    // It faces the head it jumps to, level (it would pitch toward the ground at height 0).
    Transform()->LookAt({end.x, Transform()->Position().y, end.z}, Vector3::Up());
    const Vector3 flat = Vector3::Lerp(start, end, t);
    Transform()->SetPosition({flat.x, start.y + arc(t), flat.z});
    if (!despawnSoundPlayed) {
        despawnSoundPlayed = true;
        if (despawnSound) despawnSound->Play();
    }
    if (t >= 1.0f) {
        playerDespawned = true;
        HideRenderers(GameObject());
    }
}

void PlayerDespawnController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PlayerDespawnController, Script>("PlayerDespawnController")
        .Field("spawAniSpeed", &PlayerDespawnController::spawAniSpeed)
        .Field("jumpHeight", &PlayerDespawnController::jumpHeight)
        .Field("despawnSound", &PlayerDespawnController::despawnSound);
}
