/*
 * Hands a new clip to the world music player the first time the player enters the trigger.
 */
#include "game/level/audio/MusicSwitcher.h"

#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"

void MusicSwitcher::Start() {
    if (engine::GameObject* o = engine::GameObject::Find("WorldMusic")) music = o->GetComponent<WorldMusicPlayer>();
}

void MusicSwitcher::OnTriggerEnter(engine::Collider* other) {
    // Testing the root's name lets a collider anywhere in the Player hierarchy count.
    if (hasBeenTriggered || !newMusic || !other || other->GetTransform()->Root()->GetGameObject()->name != "Player")
        return;
    // Set even when no music player was found, so the trigger is used up either way.
    hasBeenTriggered = true;
    if (music) music->SwitchMusic(newMusic.Get());
}

void MusicSwitcher::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MusicSwitcher, Behaviour>("MusicSwitcher").Field("newMusic", &MusicSwitcher::newMusic);
}
