/*
 * Plays the door's opening clip when the DoorOpener on the same object asks for it. Awake finds
 * the Animation under Model/DoorModel and sets its clip speeds, and Start makes the subscription.
 * If a link in that path is missing, requests are ignored.
 */
#include "game/level/mechanisms/DoorAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"

void DoorAnimationHandler::Awake() {
    engine::Transform* model = Extensions::GetChild(Transform(), "Model");
    engine::Transform* doorModel = model ? Extensions::GetChild(model, "DoorModel") : nullptr;
    cachedDoorAni = doorModel ? doorModel->GetGameObject()->GetComponent<engine::Animation>() : nullptr;
    // The speed is set once on every clip state, so later cross-fades need not set it.
    if (cachedDoorAni)
        for (engine::AnimationState* state : cachedDoorAni->States()) state->speed = CLIP_SPEED;
}

void DoorAnimationHandler::Start() {
    if (auto* door = GameObject()->GetComponent<DoorOpener>())
        door->PlayAnimation.Subscribe(
            engine::Delegate<engine::Object*, const PlayDoorAnimationEventArgs&>(this, &DoorAnimationHandler::Play));
}

void DoorAnimationHandler::Play(engine::Object*, const PlayDoorAnimationEventArgs& args) {
    // Requests other than Open are ignored and leave the current pose alone.
    if (cachedDoorAni && args.AniToPlay() == PlayDoorAnimationEventArgs::AnimationType::Open)
        cachedDoorAni->CrossFade("DoorOpen", fadeLengthOpen);
}

void DoorAnimationHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DoorAnimationHandler, Script>("DoorAnimationHandler")
        .Field("fadeLengthOpen", &DoorAnimationHandler::fadeLengthOpen);
}
