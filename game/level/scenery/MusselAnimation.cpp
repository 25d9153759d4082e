/*
 * Plays a fixed clip for a preset mussel, or a random one from the list at random times. Start
 * plays the first clip and sets the first wait; Update acts only for preset None and blends into
 * each further clip.
 */
#include "game/level/scenery/MusselAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/registry/TypeBuilder.h"

engine::Animation* MusselAnimation::Player() const {
    // An animation on the object itself wins over one on a child. It is looked up at each call and
    // not kept.
    engine::Animation* own = GameObject()->GetComponent<engine::Animation>();
    return own ? own : GameObject()->GetComponentInChildren<engine::Animation>();
}

const std::string* MusselAnimation::RandomClip() const {
    if (clipNames.empty()) return nullptr;
    // The upper bound is left out of the draw, so five names give 0 to 4. The pointer leads into
    // clipNames and holds only while that list is unchanged.
    return &clipNames[engine::Random::Range(0, static_cast<int>(clipNames.size()))];
}

float MusselAnimation::NextWait() const {
    // The draw is between integers: the defaults 4 and 8 give 4, 5, 6 or 7 seconds.
    return static_cast<float>(engine::Random::Range(minAnimationTime, maxAnimationTime));
}

void MusselAnimation::Start() {
    nextAnimation = engine::Time::Now() + NextWait();
    engine::Animation* player = Player();
    if (!player) return;
    switch (preset) {
        case Preset::None:
            if (const std::string* clip = RandomClip()) player->Play(*clip);
            break;
        case Preset::Opened: player->Play("OpenMussel"); break;
        case Preset::Closed: player->Play("ClosedMussel"); break;
    }
}

void MusselAnimation::Update() {
    if (preset != Preset::None) return;
    const float now = engine::Time::Now();
    if (now <= nextAnimation) return;
    // The draw does not exclude the clip already playing, so the same one may come twice in a row.
    if (engine::Animation* player = Player())
        if (const std::string* clip = RandomClip()) player->CrossFade(*clip);
    // The time moves on even when nothing could be played, so the next try comes after a full wait
    // and not in the next frame.
    nextAnimation = now + NextWait();
}

void MusselAnimation::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<Preset>("MusselAnimation.Preset", PRESET_NAMES);
    registry.Register<MusselAnimation, Script>("MusselAnimation")
        .Field("preset", &MusselAnimation::preset)
        .Field("maxAnimationTime", &MusselAnimation::maxAnimationTime)
        .Field("minAnimationTime", &MusselAnimation::minAnimationTime)
        .Field("clipNames", &MusselAnimation::clipNames);
}
