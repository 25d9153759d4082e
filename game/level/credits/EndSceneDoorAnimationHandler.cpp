/*
 * Connects the door's opening event to the inherited Play, provided a door opener sits on the same
 * object. The link is made in Start, so an opening raised earlier would not be heard.
 */
#include "game/level/credits/EndSceneDoorAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "game/level/credits/EndSceneDoorOpener.h"

void EndSceneDoorAnimationHandler::Start() {
    if (auto* door = GameObject()->GetComponent<EndSceneDoorOpener>())
        door->PlayAnimation.Subscribe(
            engine::Delegate<engine::Object*, const PlayDoorAnimationEventArgs&>(this, &DoorAnimationHandler::Play));
}

void EndSceneDoorAnimationHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EndSceneDoorAnimationHandler, DoorAnimationHandler>("EndSceneDoorAnimationHandler");
}
