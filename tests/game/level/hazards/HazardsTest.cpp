#include <gtest/gtest.h>

#include <functional>

#include "HazardsFixture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/characters/sleepwalker/SleepwalkerAnimations.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/flow/director/TimeManager.h"
#include "game/level/hazards/ClockAnimation.h"
#include "game/level/hazards/ClockRirCollider.h"
#include "game/level/hazards/ClockSounds.h"
#include "game/level/hazards/DogAnimation.h"
#include "game/level/hazards/DogIdleAndFallSound.h"
#include "game/level/hazards/DogRirCollider.h"
#include "game/level/hazards/DogSoundHandler.h"
#include "support/RunUntil.h"

using testsupport::Seconds;

namespace walkertest {
namespace {

using A = PlayRirAnimationEventArgs::AnimationType;
using S = SleepwalkerState::State;
using W = WorldState::State;

// Every sleepwalker state against a world that plays or not: a dog wakes him in any world state, a clock only
// during play, and neither while he is not out walking.
TEST_F(Hazards, DogsAndClocksWakeHimOnlyWhileHeIsExposed) {
    engine::GameObject* dog = nullptr;
    engine::GameObject* clock = nullptr;
    engine::GameObject* rir = LoadStill({"^..."}, [&](WalkerLevel& l, engine::Scene& s) {
        dog = Dog(l, s, l.Cell(2, 0));
        clock = Clock(l, s, l.Cell(3, 0) + Vector3(0, 0.5f, 0));
    });
    Walker(rir)->moves = false;
    engine::Collider* feeler = rir->GetTransform()->Find("Feeler")->GetGameObject()->GetComponent<engine::Collider>();
    int dogWakes = 0, clockWakes = 0;
    dog->GetComponent<DogRirCollider>()->PlayRirAnimation.Subscribe(
        engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
            [&](engine::Object*, const PlayRirAnimationEventArgs& a) { dogWakes += a.AniToPlay == A::DeathByDog; }));
    auto* clockTrigger = clock->GetComponentInChildren<ClockRirCollider>();
    clockTrigger->PlayRirAnimation.Subscribe(
        engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
            [&](engine::Object*, const PlayRirAnimationEventArgs& a) { clockWakes += a.AniToPlay == A::DeathByDog; }));
    // Someone else's collider never counts.
    engine::GameObject* other = testsupport::BuildObject(*level.scene, "Player");
    other->tag = "Player";
    engine::Collider* stranger = other->AddComponent<engine::BoxCollider>();

    const std::vector<S> all = {S::Spawning, S::Idle,       S::Walking, S::Falling,         S::FallingToDeath,
                                S::Dead,     S::BeingBlown, S::Jumping, S::WaitingForTrain, S::Landing};
    for (S state : all) {
        const bool exposed =
            state == S::Walking || state == S::BeingBlown || state == S::Jumping || state == S::Landing;
        for (W world : {W::Playing, W::ShortPause, W::Losing}) {
            for (bool isDog : {true, false}) {
                SleepwalkerState::CurrentState = state;
                WorldState::CurrentState = world;
                const int before = isDog ? dogWakes : clockWakes;
                if (isDog) dog->GetComponent<DogRirCollider>()->OnTriggerEnter(stranger);
                else clockTrigger->OnTriggerEnter(stranger);
                ASSERT_EQ(isDog ? dogWakes : clockWakes, before);
                if (isDog) dog->GetComponent<DogRirCollider>()->OnTriggerEnter(feeler);
                else clockTrigger->OnTriggerEnter(feeler);
                const bool woken = exposed && (isDog || world == W::Playing);
                EXPECT_EQ((isDog ? dogWakes : clockWakes) - before, woken ? 1 : 0)
                    << (isDog ? "dog" : "clock") << " state " << static_cast<int>(state) << " world "
                    << static_cast<int>(world);
                EXPECT_EQ(SleepwalkerState::CurrentState, woken ? S::Dead : state);
            }
        }
    }
}

TEST_F(Hazards, TheClockTurnsHimTowardItAndStartsItsAlarmPartWayIn) {
    engine::GameObject* clock = nullptr;
    engine::GameObject* rir = LoadStill(
        {"^.."}, [&](WalkerLevel& l, engine::Scene& s) { clock = Clock(l, s, l.Cell(1, 0) + Vector3(0, 0.5f, 0.2f)); });
    Walker(rir)->SetEnabled(false);
    engine::Animation* clip = clock->GetComponentInChildren<engine::Animation>();
    auto* animation = clock->GetComponent<ClockAnimation>();

    // The clips follow the level: standing before play, rolling from the short pause on.
    WorldState::SetState(W::PrePlay);
    Frames(60);
    EXPECT_TRUE(clip->IsPlaying("Start"));
    WorldState::SetState(W::ShortPause);
    Frames(90);
    EXPECT_TRUE(clip->IsPlaying("Run"));

    // The alarm's start time: (1 - run time / run length) x 0.5 x alarm length, the run taken within its pass.
    struct Case {
        float runTime, alarmTime;
    };
    for (const Case c : {Case{0.0f, 0.5f}, Case{0.5f, 0.375f}, Case{2.5f, 0.375f}, Case{1.0f, 0.25f}}) {
        clip->GetState("Run")->SetTime(c.runTime);
        animation->AnimationEventHandler(
            nullptr, PlayClockAnimationEventArgs(PlayClockAnimationEventArgs::ClockAnimation::Alarm));
        EXPECT_NEAR(clip->GetState("AlarmLoop")->Time(), c.alarmTime, 1e-4f) << "run at " << c.runTime;
        clip->CrossFade("Run", 0.0f);
    }

    // The touch: he was facing away (north); the clock lies to his east, a little north.
    WorldState::SetState(W::Playing);
    SleepwalkerState::CurrentState = S::Walking;
    clock->GetComponentInChildren<ClockRirCollider>()->OnTriggerEnter(
        rir->GetTransform()->Find("Feeler")->GetGameObject()->GetComponent<engine::Collider>());
    EXPECT_EQ(Walker(rir)->MoveDirection(), Vector3(1, 0, 0));
    EXPECT_EQ(SleepwalkerState::CurrentState, S::Dead);
    EXPECT_EQ(WorldState::CurrentState, W::Losing);
    Frames(10);
    EXPECT_TRUE(clip->IsPlaying("AlarmLoop"));
}

// End to end: the sleepwalker walks into a dog. He stops where it caught him, the dog barks, and the level is
// over once his wake-up has played.
TEST_F(Hazards, ADogStopsHimAndTheLevelIsLost) {
    engine::GameObject* dog = nullptr;
    level.map = {">....."};
    level.extras = [&](WalkerLevel& l, engine::Scene& s) {
        AddHub(s, l.rir);
        dog = Dog(l, s, l.Cell(4, 0));
    };
    engine::GameObject* rir = Load(level);
    WorldState::CurrentState = W::FadeIn;
    Frames(2);
    engine::Animation* dogClips = dog->GetComponentInChildren<engine::Animation>();
    WorldState::SetState(W::PrePlay);
    Frames(10);
    EXPECT_TRUE(dogClips->IsPlaying("DogIdle"));
    WorldState::SetState(W::Playing);
    SleepwalkerState::SetState(S::Walking);
    Frames(10);
    EXPECT_TRUE(dogClips->IsPlaying("DogWalk"));
    EXPECT_FLOAT_EQ(dogClips->GetState("DogWalk")->speed, 1.5f);

    ASSERT_TRUE(RunUntil([] { return SleepwalkerState::CurrentState == S::Dead; }, Seconds(5)));
    const float caught = engine::Time::Now();
    EXPECT_EQ(WorldState::CurrentState, W::Losing);
    Frames(2);
    EXPECT_TRUE(rir->GetComponentInChildren<engine::Animation>()->IsPlaying("RirWakeUpDog"));
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == W::GameOver; }, Seconds(5)));
    EXPECT_NEAR(engine::Time::Now() - caught, 3.0f, 0.1f);  // the hub's wake-up delay after a dog
    EXPECT_LT(rir->GetTransform()->Position().x, 3.5f);     // he never reached the dog's cell
    EXPECT_TRUE(dogClips->IsPlaying("DogBark"));
}

// A clock and a dog that run off the floor: each plays its fall once. The clock's rattle stops while the level is
// lost or the menu pauses it, and the fallen clock removes itself once its fall has sounded.
TEST_F(Hazards, OffTheFloorTheyFallOnceAndTheClockGoes) {
    engine::GameObject* clock = nullptr;
    engine::GameObject* dog = nullptr;
    engine::AudioSource* rattle = nullptr;
    LoadStill({"^...."}, [&](WalkerLevel& l, engine::Scene& s) {
        clock = Clock(l, s, l.Cell(2, 0) + Vector3(0, 0.5f, 0));
        clock->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* walker = clock->AddComponent<EntityMovement>();
        walker->moves = false;
        auto* sounds = clock->AddComponent<ClockSounds>();
        sounds->fallSound = Sound("fall", 0.5f);
        sounds->brokenSounds = {Sound("tick", 1.0f)};
        rattle = testsupport::BuildObject(s, "Walking", clock)->AddComponent<engine::AudioSource>();
        rattle->playOnAwake = false;
        rattle->loop = true;
        sounds->audioSources = {rattle};  // one source: the second walking slot has none to fill
        dog = Dog(l, s, l.Cell(4, 0));
        auto* growls = dog->AddComponent<DogIdleAndFallSound>();
        growls->fallSound = Sound("yelp", 0.5f);  // no growls: it stays quiet until it falls
    });
    auto* sounds = clock->GetComponent<ClockSounds>();
    ASSERT_EQ(rattle->clip.Get(), sounds->brokenSounds[0].Get());
    clock->GetComponent<EntityMovement>()->state->SetCurrentState(EntityMovementStates::State::Walking);
    WorldState::CurrentState = W::Playing;
    Frames(2);
    EXPECT_TRUE(rattle->IsPlaying());
    TimeManager::SetMenuPause(true);
    Frames(2);
    EXPECT_FALSE(rattle->IsPlaying());
    TimeManager::SetMenuPause(false);
    Frames(2);
    EXPECT_TRUE(rattle->IsPlaying());
    WorldState::CurrentState = W::Losing;
    Frames(2);
    EXPECT_FALSE(rattle->IsPlaying());
    EXPECT_FALSE(sounds->fallSoundPlayed);
    EXPECT_FALSE(dog->GetComponent<DogIdleAndFallSound>()->fallSoundPlayed);

    // The floor goes from under both.
    for (engine::GameObject* floor : engine::GameObject::FindGameObjectsWithTag("Floor"))
        engine::Object::Destroy(floor);
    Frames(2);
    EXPECT_TRUE(sounds->fallSoundPlayed);
    EXPECT_TRUE(clock->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_TRUE(dog->GetComponent<DogIdleAndFallSound>()->fallSoundPlayed);
    EXPECT_EQ(dog->GetComponent<engine::AudioSource>()->clip->name, "yelp");
    const engine::Ref<engine::GameObject> fallen = clock;
    EXPECT_TRUE(dog->GetComponentInChildren<engine::Animation>()->IsPlaying("DogFall"));
    Frames(60);
    EXPECT_FALSE(fallen);  // its fall has sounded: the clock is gone
}

// A clock standing as the scenes place it, its body a capsule from its root down to the floor: its own body below
// its root is no floor, so it still notices the floor going and removes itself once its fall has sounded.
TEST_F(Hazards, AClockOnItsOwnBodyStillFallsAndGoes) {
    engine::GameObject* clock = nullptr;
    LoadStill({"^...."}, [&](WalkerLevel& l, engine::Scene& s) {
        clock = Clock(l, s, l.Cell(2, 0) + Vector3(0, 1.5f, 0));
        auto* body = testsupport::BuildObject(s, "Body", clock)->AddComponent<engine::CapsuleCollider>();
        body->SetRadius(0.25f);
        body->SetHeight(1.5f);
        body->SetCenter({0, -0.75f, 0});
        clock->AddComponent<engine::AudioSource>()->playOnAwake = false;
        clock->AddComponent<EntityMovement>()->moves = false;
        clock->AddComponent<ClockSounds>()->fallSound = Sound("fall", 0.5f);
    });
    WorldState::CurrentState = W::Playing;
    Frames(2);
    EXPECT_FALSE(clock->GetComponent<ClockSounds>()->fallSoundPlayed);
    for (engine::GameObject* floor : engine::GameObject::FindGameObjectsWithTag("Floor"))
        engine::Object::Destroy(floor);
    Frames(2);
    const engine::Ref<engine::GameObject> fallen = clock;
    ASSERT_TRUE(fallen);
    EXPECT_TRUE(clock->GetComponent<ClockSounds>()->fallSoundPlayed);
    Frames(60);
    EXPECT_FALSE(fallen);
}

// A dog standing still looks for the floor again whenever what it found there could have changed: each way of the
// floor's cell going from under it (or of it going from over the cell) makes it fall; a cell left as it was does not.
TEST_F(Hazards, AStandingDogFallsHoweverTheFloorGoesFromUnderIt) {
    struct Case {
        const char* name;
        std::function<void(engine::BoxCollider& floor, engine::GameObject& dog)> change;
        bool falls;
    };
    const std::vector<Case> cases = {
        {"left as it was", [](engine::BoxCollider&, engine::GameObject&) {}, false},
        {"moved away",
         [](engine::BoxCollider& f, engine::GameObject&) {
             f.GetTransform()->SetPosition({50, 0, 0});
         },
         true},
        {"switched off", [](engine::BoxCollider& f, engine::GameObject&) { f.SetEnabled(false); }, true},
        {"its object deactivated",
         [](engine::BoxCollider& f, engine::GameObject&) { f.GetGameObject()->SetActive(false); }, true},
        {"out of the rays' layers",
         [](engine::BoxCollider& f, engine::GameObject&) {
             f.GetGameObject()->SetLayer(engine::Physics::IGNORE_RAYCAST_LAYER);
         },
         true},
        {"its box moved aside",
         [](engine::BoxCollider& f, engine::GameObject&) {
             f.SetCenter({0, 0, 40});
         },
         true},
        {"its box narrowed",
         [](engine::BoxCollider& f, engine::GameObject&) {
             f.SetSize({0.01f, 1, 0.01f});
             f.SetCenter({0.3f, 0, 0});
         },
         true},
        {"the dog walked off",
         [](engine::BoxCollider&, engine::GameObject& d) {
             d.GetTransform()->SetPosition({0, 0.5f, 60});
         },
         true},
    };
    for (const Case& c : cases) {
        engine::GameObject* dog = nullptr;
        LoadStill({"^...."}, [&](WalkerLevel& l, engine::Scene& s) {
            dog = Dog(l, s, l.Cell(4, 0));
            dog->AddComponent<DogIdleAndFallSound>()->fallSound = Sound("yelp", 0.5f);
        });
        WorldState::CurrentState = W::Playing;
        Frames(3);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(dog->GetTransform()->Position(), Vector3::Down(), hit)) << c.name;
        auto* floor = engine::ComponentCast<engine::BoxCollider>(hit.collider);
        ASSERT_NE(floor, nullptr) << c.name;
        ASSERT_FALSE(dog->GetComponent<DogIdleAndFallSound>()->fallSoundPlayed) << c.name;
        c.change(*floor, *dog);
        Frames(3);
        EXPECT_EQ(dog->GetComponent<DogIdleAndFallSound>()->fallSoundPlayed, c.falls) << c.name;
    }
}

// The gurr-bark stays silent in one draw out of one more than there are clips, and always without clips.
TEST_F(Hazards, TheGurrBarkIsSometimesSilent) {
    engine::GameObject* dog = nullptr;
    LoadStill({"^.."}, [&](WalkerLevel& l, engine::Scene& s) { dog = Dog(l, s, l.Cell(2, 0)); });
    auto* voice = dog->GetComponentInChildren<engine::Animation>()->GetGameObject()->AddComponent<DogSoundHandler>();
    Frames(1);
    engine::AudioSource* source = dog->GetComponent<engine::AudioSource>();
    ASSERT_EQ(voice->audioSource.Get(), source);
    for (int clips : {0, 2}) {
        voice->dogGurrBarkSounds.clear();
        for (int i = 0; i < clips; ++i) voice->dogGurrBarkSounds.push_back(Sound("gurr", 0.2f));
        int silent = 0;
        const int draws = 600;
        for (int i = 0; i < draws; ++i) {
            source->Stop();
            source->clip = nullptr;
            voice->PlayGurrBarkSound();
            silent += source->clip ? 0 : 1;
        }
        if (clips == 0) EXPECT_EQ(silent, draws);
        else EXPECT_NEAR(silent, draws / 3, draws / 10);
    }
    // A bark waits for whatever the dog is saying to end.
    voice->dogBarkSound = Sound("bark", 0.3f);
    source->clip = Sound("growl", 1.0f);
    source->Play();
    voice->PlayBarkSound();
    EXPECT_EQ(source->clip->name, "growl");
}

// The hazards' test level from its scene file, with the templates it places: the sleepwalker walks into the dog,
// which stops him, the level is lost and then over, and the alarm clock rings.
class HazardsLevel : public gametest::SceneFileTest {
protected:
};

TEST_F(HazardsLevel, TheDogStopsHimAndTheLevelIsOver) {
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Test Level - Hazards"));
    engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
    ASSERT_NE(rir, nullptr);
    float caught = -1;
    for (int i = 0; i < 60 * 15 && WorldState::CurrentState != W::GameOver; ++i) {
        engine::Runtime::Get().Frame();
        if (caught < 0 && SleepwalkerState::CurrentState == S::Dead) caught = engine::Time::Now();
    }
    ASSERT_GT(caught, 0);
    EXPECT_EQ(WorldState::CurrentState, W::GameOver);
    EXPECT_NEAR(engine::Time::Now() - caught, 3.0f, 0.1f);
    EXPECT_LT(rir->GetTransform()->Position().x, 2.5f);  // the dog stands on x 3
    engine::GameObject* clock = engine::GameObject::Find("WheelClock");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->GetComponentInChildren<engine::Animation>()->IsPlaying("AlarmLoop"));
    EXPECT_TRUE(engine::GameObject::Find("Dog")->GetComponentInChildren<engine::Animation>()->IsPlaying("DogBark"));
}

}  // namespace
}  // namespace walkertest
