/*
 * Builds the objects that hazard tests place in a level: the sleepwalker's animation child, dogs,
 * clocks and manholes. AddPlayer and Sound make the clips, and the other builders arrange them
 * with triggers and the game's own components in small object trees. Child names, tags and clip
 * names are part of the setup, since scripts and tests look things up by them. Animation players
 * and audio sources are created without automatic start, so what a test sees playing was started
 * by a script or by the test.
 */
#include "HazardsFixture.h"

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/characters/sleepwalker/SleepwalkerAnimations.h"
#include "game/level/hazards/ClockAnimation.h"
#include "game/level/hazards/ClockRirCollider.h"
#include "game/level/hazards/DogAnimation.h"
#include "game/level/hazards/DogRirCollider.h"
#include "game/level/hazards/ManHoleAnimationHandler.h"
#include "game/level/hazards/ManholeHideRir.h"

namespace walkertest {

// Looping clips bring their own lengths, while those played once all last 1 s. The player is
// returned so that a caller can also give it a default clip, as Manhole does.
engine::Animation* AddPlayer(engine::GameObject* o, const std::vector<std::pair<const char*, float>>& loops,
                             const std::vector<const char*>& once) {
    auto* player = o->AddComponent<engine::Animation>();
    player->playAutomatically = false;
    for (const auto& [name, length] : loops) player->clips.push_back(MakeClip(name, length, engine::WrapMode::Loop));
    for (const char* name : once) player->clips.push_back(MakeClip(name, 1.0f, engine::WrapMode::Once));
    return player;
}

engine::AudioClip* Sound(const char* name, float length) {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = name;
    clip->length = length;
    // Taken before the move, which empties the unique_ptr. The runtime owns the clip from then on,
    // so callers must not delete it.
    engine::AudioClip* raw = clip.get();
    engine::Runtime::Get().Own(std::move(clip));
    return raw;
}

void AddHub(engine::Scene& s, engine::GameObject* rir) {
    AddPlayer(testsupport::BuildObject(s, "rir-animated", rir), {{"RirIdle", 1}, {"RirWalk", 1}},
              {"RirColliding", "RirWakeUpDog", "RirTrainStopLeft", "RirTrainStopRight", "RirTrainHitLeft",
               "RirTrainHitRight", "RirLand"});
    rir->AddComponent<SleepwalkerAnimations>();
}

engine::GameObject* Dog(WalkerLevel& l, engine::Scene& s, const Vector3& cell) {
    // The box is 1 high and centred 0.5 above the cell, so its underside is level with the cell's
    // position.
    engine::GameObject* dog = l.Box(s, "Dog", cell + Vector3(0, 0.5f, 0), {0.8f, 1, 0.8f}, true, TRIGGER_LAYER, "Dog");
    dog->AddComponent<engine::AudioSource>()->playOnAwake = false;
    dog->AddComponent<DogRirCollider>();
    engine::GameObject* model = testsupport::BuildObject(s, "Model", dog);
    engine::GameObject* controller = testsupport::BuildObject(s, "Controller", model);
    AddPlayer(testsupport::BuildObject(s, "Dog-animated", controller), {{"DogIdle", 1}, {"DogWalk", 1}, {"DogBark", 1}},
              {"DogFall"});
    // A factor other than 1, so that a test can see it arrive as the speed of the walk clip.
    dog->AddComponent<DogAnimation>()->runSpeedFactor = 1.5f;
    return dog;
}

engine::GameObject* Clock(WalkerLevel& l, engine::Scene& s, const Vector3& position) {
    engine::GameObject* clock = testsupport::BuildObject(s, "WheelClock");
    clock->tag = "WheelClock";
    clock->GetTransform()->SetPosition(position);
    l.Box(s, "Detectbob", {}, {0.8f, 1, 0.8f}, true, TRIGGER_LAYER, "WheelClock", clock)
        ->AddComponent<ClockRirCollider>();
    // Run is twice as long as AlarmLoop, so mixing up the two lengths gives a wrong alarm start.
    // With Run at 0.5 s the alarm starts at (1 - 0.5 / 2) x 0.5 x 1 = 0.375 s.
    AddPlayer(testsupport::BuildObject(s, "Model", clock), {{"Start", 1}, {"Run", 2}, {"AlarmLoop", 1}}, {"Fall"});
    clock->AddComponent<ClockAnimation>();
    return clock;
}

engine::GameObject* Manhole(WalkerLevel& l, engine::Scene& s, const Vector3& cell) {
    // Centred 0.375 below the cell and 1.25 high, the trigger reaches from 1 below it to 0.25
    // above, so it also touches someone walking over the hole.
    engine::GameObject* hole =
        l.Box(s, "ManHole", cell + Vector3(0, -0.375f, 0), {0.9f, 1.25f, 0.9f}, true, TRIGGER_LAYER, "ManHole");
    auto* sound = hole->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = Sound("manhole", 0.5f);
    // The default clip is separate from the listed one and has a different name and length, so the
    // two can be told apart.
    AddPlayer(testsupport::BuildObject(s, "Mouth", hole), {}, {"ManholeChew"})->clip =
        MakeClip("ManholeChewDefault", 0.5f, engine::WrapMode::Once);
    hole->AddComponent<ManHoleAnimationHandler>();
    // Lies wholly beneath the upper trigger, so a falling body leaves that one before it meets
    // this one.
    l.Box(s, "HideRir", {0, -2.1f, 0}, {0.9f, 1, 0.9f}, true, TRIGGER_LAYER, "ManHole", hole)
        ->AddComponent<ManholeHideRir>();
    return hole;
}

}  // namespace walkertest
