/*
 * Gathers the flyers of one kind at the start, then each frame lets their visibility decide both
 * whether a new call may start and which volume the source drifts toward. Flyers that appear after
 * Start are not added to the list.
 */
#include "game/level/scenery/BirdSounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "game/level/scenery/ObjectRandomFlying.h"

void BirdSounds::Start() {
    camera1 = engine::Camera::Main();
    // The root of each flyer's hierarchy is kept, so visibility is judged by the root's position
    // and not by the flyer component's own.
    for (ObjectRandomFlying* flyer : engine::FindObjectsOfType<ObjectRandomFlying>())
        if (flyer->fowlType == fowlType) birds.emplace_back(flyer->GetTransform()->Root());
    audioSource = GetGameObject()->GetComponent<engine::AudioSource>();
    // The starting volume is kept apart because Update overwrites the source's volume while
    // fading.
    if (audioSource) volume = audioSource->volume;
}

bool BirdSounds::AnyBirdOnScreen() const {
    engine::Camera* camera = camera1.Get();
    if (!camera) return false;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    for (const auto& bird : birds) {
        if (!bird) continue;
        const engine::Vector3 p = camera->WorldToScreenPoint(bird->Position());
        if (p.x >= 0.0f && p.x <= width && p.y >= 0.0f && p.y <= height) return true;
    }
    return false;
}

void BirdSounds::Update() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    const float now = engine::Time::Now();
    float goal = OFF_SCREEN_VOLUME * volume;
    if (AnyBirdOnScreen()) {
        // The wait is renewed only when a call starts. It runs out off screen too, so a bird that
        // returns after a long absence is heard at once, as is the first one seen.
        if (now > nextSound) {
            source->Play();
            nextSound = now + engine::Random::Range(minimumDelay, maximumDelay);
        }
        goal = volume;
    }
    // Moves by at most fadeSpeed per second: at speed 1, fading from 1 to 0.3 takes 0.7 seconds.
    source->volume = engine::Mathf::MoveTowards(source->volume, goal, fadeSpeed * engine::Time::DeltaTime());
}

void BirdSounds::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<BirdSounds, Behaviour>("BirdSounds")
        .Field("fowlType", &BirdSounds::fowlType)
        .Field("fadeSpeed", &BirdSounds::fadeSpeed)
        .Field("minimumDelay", &BirdSounds::minimumDelay)
        .Field("maximumDelay", &BirdSounds::maximumDelay);
}
