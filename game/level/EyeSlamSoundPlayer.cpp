#include "game/level/EyeSlamSoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void eyeSlamSoundPlayer::Awake() {
    if (eyeSlamSoundPlayer* kept = instance.Get(); kept && kept != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void eyeSlamSoundPlayer::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void eyeSlamSoundPlayer::playSlamSound() {
    // The tutorials a slam cuts short are stopped by the tutorial manager once there is one.
    if (engine::AudioSource* source = GetGameObject()->GetComponent<engine::AudioSource>()) source->Play();
}
