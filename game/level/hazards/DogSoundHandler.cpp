/*
 * Plays the dog's barks through the audio source on its top-level object, looked up once in Start.
 * A plain bark waits its turn, while a growling bark replaces whatever that source is playing.
 */
#include "game/level/hazards/DogSoundHandler.h"

#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"

void DogSoundHandler::Start() {
    engine::Transform* top = Extensions::GetTopLevelTransform(this);
    audioSource = top ? top->GetGameObject()->GetComponent<engine::AudioSource>() : nullptr;
}

void DogSoundHandler::PlayBarkSound() {
    if (!audioSource || audioSource->IsPlaying() || !dogBarkSound) return;
    audioSource->clip = dogBarkSound;
    audioSource->Play();
}

void DogSoundHandler::PlayGurrBarkSound() {
    const int n = static_cast<int>(dogGurrBarkSounds.size());
    // With three clips the draw is 0 to 3 and 3 means silence. With none it can only be 0, which
    // equals n, so the empty list is never indexed.
    if (engine::Random::Range(0, n + 1) == n || !audioSource) return;
    audioSource->clip = dogGurrBarkSounds[static_cast<size_t>(engine::Random::Range(0, n))];
    audioSource->Play();
}

void DogSoundHandler::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<DogSoundHandler, Script>("DogSoundHandler")
        .Field("dogBarkSound", &DogSoundHandler::dogBarkSound)
        .Field("dogGurrBarkSounds", &DogSoundHandler::dogGurrBarkSounds)
        .Method("PlayBarkSound", &DogSoundHandler::PlayBarkSound)
        .Method("PlayGurrBarkSound", &DogSoundHandler::PlayGurrBarkSound);
}
