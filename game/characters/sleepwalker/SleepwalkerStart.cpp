/*
 * Writes `move` into the walker's `moves` each frame, so he stands until the player's trigger
 * contact sets it; the trigger then destroys its own object.
 */
#include "game/characters/sleepwalker/SleepwalkerStart.h"

#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"

void SleepwalkerStart::Start() {
    sleepwalkerMovement = nullptr;
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Sleepwalker"))
        sleepwalkerMovement = tagged->GetTransform()->Root()->GetGameObject()->GetComponent<EntityMovement>();
    move = false;
    // While he is Walking, EntityMovement::FixedUpdate would otherwise set `moves` from his fall
    // speed and release him early.
    if (sleepwalkerMovement) sleepwalkerMovement->stopWhenFalling = false;
}

void SleepwalkerStart::Update() {
    if (sleepwalkerMovement) sleepwalkerMovement->moves = move;
}

void SleepwalkerStart::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->GetTransform()->Root()->GetGameObject()->tag != "Player") return;
    move = true;
    // Set before SetState, which in the first level requests the walking animation only if the
    // walker already moves.
    if (sleepwalkerMovement) sleepwalkerMovement->moves = true;
    SleepwalkerState::SetState(SleepwalkerState::State::Walking);
    engine::Object::Destroy(GameObject());
}

void SleepwalkerStart::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SleepwalkerStart, Script>("SleepwalkerStart");
}
