/*
 * Fades level sounds in while their objects are on screen and out while they are not. Start
 * registers the scene's sources in a static list and silences them; Update moves each entry's
 * volumePercent and scales its startingVolume by it. SetAudioVolume changes that starting level
 * from outside.
 */
#include "game/level/audio/SoundHandler2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Extensions.h"
#include "game/level/audio/LevelAudio.h"

std::vector<SoundHandler2D::AudioContainer> SoundHandler2D::audioContainers;

void SoundHandler2D::SetAudioVolume(engine::AudioSource* source, float volume) {
    for (AudioContainer& c : audioContainers)
        if (c.audioSource.Get() == source && source) {
            // Changes the full level, not the source itself, which picks it up when volumePercent
            // next moves.
            c.startingVolume = volume;
            return;
        }
}

void SoundHandler2D::Start() {
    camera1 = engine::Camera::Main();
    // The list outlives the levels: what the levels before registered is gone.
    std::erase_if(audioContainers, [](const AudioContainer& c) { return !c.audioSource; });
    for (const auto& ref : LevelAudioSources(this)) {
        engine::AudioSource* source = ref.Get();
        engine::Transform* top = Extensions::GetTopLevelTransform(source);
        // The conditional yields a temporary string, and the reference extends its life to the end
        // of the loop body.
        const std::string& name = top ? top->GetGameObject()->name : std::string();
        auto listed = [&](const std::vector<std::string>& list) {
            return std::find(list.begin(), list.end(), name) != list.end();
        };
        // Checked first, so a name in both lists keeps its full sound and is not registered.
        if (listed(fullsoundGameObjects)) continue;
        AudioContainer c;
        c.audioSource = source;
        // Saved before the source is silenced below; the other way round 0 would be stored as the
        // full level.
        c.startingVolume = source->volume;
        c.fadeType = listed(reducedsoundGameObjects) ? FadeType::Reduced : FadeType::Complete;
        source->volume = 0.0f;
        audioContainers.push_back(c);
    }
}

void SoundHandler2D::Update() {
    engine::Camera* camera = camera1.Get();
    if (!camera) return;
    const float dt = engine::Time::DeltaTime();
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    for (AudioContainer& c : audioContainers) {
        engine::AudioSource* source = c.audioSource.Get();
        // A source destroyed during the level is skipped here and leaves the list at the next
        // Start.
        if (!source) continue;
        const engine::Vector3 p = camera->WorldToScreenPoint(source->GetTransform()->Position());
        // Tests the object's position alone, edges included, not the extent of its picture.
        const bool onScreen = p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h;
        const float before = c.volumePercent;
        // The speeds are shares per second: a fade-in speed of 2 takes half a second from 0 to 1.
        // Off screen, a Reduced source heads for REDUCED_FLOOR, even upward if it is below it.
        c.volumePercent =
            onScreen ? engine::Mathf::MoveTowards(c.volumePercent, 1.0f, fadeinSpeed * dt)
                     : engine::Mathf::MoveTowards(
                           c.volumePercent, c.fadeType == FadeType::Reduced ? REDUCED_FLOOR : 0.0f, fadeoutSpeed * dt);
        // With a starting volume of 0.8 and a percentage of 0.5 the source gets 0.4. At rest
        // nothing is written, so a volume set elsewhere stays until the next fade.
        if (c.volumePercent != before) source->volume = c.volumePercent * c.startingVolume;
    }
}

// The list is static and would otherwise carry its entries into a new runtime.
void SoundHandler2D::ResetStatics() { audioContainers.clear(); }

void SoundHandler2D::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SoundHandler2D, Script>("SoundHandler2D")
        .Field("fullsoundGameObjects", &SoundHandler2D::fullsoundGameObjects)
        .Field("reducedsoundGameObjects", &SoundHandler2D::reducedsoundGameObjects)
        .Field("fadeoutSpeed", &SoundHandler2D::fadeoutSpeed)
        .Field("fadeinSpeed", &SoundHandler2D::fadeinSpeed);
}
