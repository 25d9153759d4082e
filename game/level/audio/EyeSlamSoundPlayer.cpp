/*
 * Keeps one slam-sound object across scene loads and plays it on request. The first to awake
 * claims the static reference, and later ones destroy their own object.
 */
#include "game/level/audio/EyeSlamSoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/tutorials/TutorialManager.h"

void eyeSlamSoundPlayer::Awake() {
    if (eyeSlamSoundPlayer* kept = instance.Get(); kept && kept != this) {
        engine::Object::Destroy(GetGameObject());
        // Leaving here keeps a duplicate from replacing the instance or being carried across
        // scenes.
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void eyeSlamSoundPlayer::OnDestroy() {
    // A duplicate also passes through here when destroyed and must not clear the reference to the
    // kept object.
    if (instance.Get() == this) instance = nullptr;
}

void eyeSlamSoundPlayer::playSlamSound() {
    // The slam cuts the level short: no tutorial is to start or speak over it.
    if (engine::GameObject* tutorials = engine::GameObject::Find("TutorialManager"))
        if (TutorialManager* manager = tutorials->GetComponent<TutorialManager>()) manager->StopAndSkipAll();
    // Plays even if no tutorial manager was found.
    if (engine::AudioSource* source = GetGameObject()->GetComponent<engine::AudioSource>()) source->Play();
}

void eyeSlamSoundPlayer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<eyeSlamSoundPlayer, Behaviour>("eyeSlamSoundPlayer")
        .Method("playSlamSound", &eyeSlamSoundPlayer::playSlamSound);
}
