/*
 * Seeds a random generator when the object awakes and, on each request, puts one drawn clip on the
 * object's audio source and plays it. With no clips, or no enabled source, the request ends in a
 * warning and leaves the source untouched.
 */
#include "game/level/scenery/MusselSounds.h"

#include <chrono>

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

void MusselSounds::Awake() {
    random.seed(static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void MusselSounds::PlayRandomSound() {
    if (musselSounds.empty()) {
        engine::Logger::Warning("Mussel sounds not initialized");
        return;
    }
    engine::AudioSource* source = Audio();
    if (!source || !source->Enabled()) {
        engine::Logger::Warning("No audio source detected");
        return;
    }
    // Both ends of this range are inclusive, hence size - 1: four clips draw an index from 0 to 3.
    // The empty check has to come first, because 0 - 1 in size_t would wrap to a huge index.
    std::uniform_int_distribution<size_t> pick(0, musselSounds.size() - 1);
    source->clip = musselSounds[pick(random)];
    source->Play();
}

void MusselSounds::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MusselSounds, Script>("MusselSounds")
        .Field("musselSounds", &MusselSounds::musselSounds)
        .Method("PlayRandomSound", &MusselSounds::PlayRandomSound);
}
