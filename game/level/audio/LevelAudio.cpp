/*
 * Collects the audio sources that share a scene with the given component.
 */
#include "game/level/audio/LevelAudio.h"

#include "engine/core/Scene.h"

std::vector<engine::Ref<engine::AudioSource>> LevelAudioSources(const engine::Component* near) {
    std::vector<engine::Ref<engine::AudioSource>> out;
    // Without a component or object the scene is null, and a source in a real scene does not
    // match.
    const engine::Scene* scene = near && near->GetGameObject() ? near->GetGameObject()->GetScene() : nullptr;
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
        if (s->GetGameObject()->GetScene() == scene) out.push_back(s);
    return out;
}
