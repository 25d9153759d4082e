#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/sleepwalker/SleepwalkerAnimations.h"
#include "game/flow/director/TimeManager.h"
#include "game/level/hazards/ClockAnimation.h"
#include "game/level/hazards/ClockRirCollider.h"
#include "game/level/hazards/ClockSounds.h"
#include "game/level/hazards/DogAnimation.h"
#include "game/level/hazards/DogIdleAndFallSound.h"
#include "game/level/hazards/DogRirCollider.h"
#include "game/level/hazards/DogSoundHandler.h"
#include "game/level/hazards/LightRirCollider.h"
#include "game/level/hazards/ManHoleAnimationHandler.h"
#include "game/level/hazards/ManholeHideRir.h"
#include "game/level/hazards/RailRirCollider.h"
#include "game/level/hazards/Train.h"
#include "game/level/mechanisms/CollisionNotify.h"
#include "support/RunUntil.h"

using testsupport::Seconds;

namespace walkertest {
namespace {

using A = PlayRirAnimationEventArgs::AnimationType;
using S = SleepwalkerState::State;
using W = WorldState::State;

engine::Animation* AddPlayer(engine::GameObject* o, const std::vector<std::pair<const char*, float>>& loops,
                             const std::vector<const char*>& once = {}) {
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
    engine::AudioClip* raw = clip.get();
    engine::Runtime::Get().Own(std::move(clip));
    return raw;
}

// The sleepwalker's animation hub with the clips it asks for, so that wake-ups end the level as they do in play.
void AddHub(engine::Scene& s, engine::GameObject* rir) {
    AddPlayer(testsupport::BuildObject(s, "rir-animated", rir), {{"RirIdle", 1}, {"RirWalk", 1}},
              {"RirColliding", "RirWakeUpDog", "RirTrainStopLeft", "RirTrainStopRight", "RirTrainHitLeft",
               "RirTrainHitRight", "RirLand"});
    rir->AddComponent<SleepwalkerAnimations>();
}

// A dog standing on a cell: its trigger, and its animated model at the path its animation player expects.
engine::GameObject* Dog(WalkerLevel& l, engine::Scene& s, const Vector3& cell) {
    engine::GameObject* dog = l.Box(s, "Dog", cell + Vector3(0, 0.5f, 0), {0.8f, 1, 0.8f}, true, TRIGGER_LAYER, "Dog");
    dog->AddComponent<engine::AudioSource>()->playOnAwake = false;
    dog->AddComponent<DogRirCollider>();
    engine::GameObject* model = testsupport::BuildObject(s, "Model", dog);
    engine::GameObject* controller = testsupport::BuildObject(s, "Controller", model);
    AddPlayer(testsupport::BuildObject(s, "Dog-animated", controller), {{"DogIdle", 1}, {"DogWalk", 1}, {"DogBark", 1}},
              {"DogFall"});
    dog->AddComponent<DogAnimation>()->runSpeedFactor = 1.5f;
    return dog;
}

// An alarm clock with its trigger on the child "Detectbob" and its clips below it.
engine::GameObject* Clock(WalkerLevel& l, engine::Scene& s, const Vector3& position) {
    engine::GameObject* clock = testsupport::BuildObject(s, "WheelClock");
    clock->tag = "WheelClock";
    clock->GetTransform()->SetPosition(position);
    l.Box(s, "Detectbob", {}, {0.8f, 1, 0.8f}, true, TRIGGER_LAYER, "WheelClock", clock)
        ->AddComponent<ClockRirCollider>();
    AddPlayer(testsupport::BuildObject(s, "Model", clock), {{"Start", 1}, {"Run", 2}, {"AlarmLoop", 1}}, {"Fall"});
    clock->AddComponent<ClockAnimation>();
    return clock;
}

class Hazards : public WalkerTest {
protected:
    // A level whose sleepwalker stands still until the test lets him walk.
    engine::GameObject* LoadStill(const std::vector<std::string>& map,
                                  const std::function<void(WalkerLevel&, engine::Scene&)>& more) {
        level.map = map;
        level.extras = more;
        engine::GameObject* rir = Load(level);
        WorldState::CurrentState = W::FadeIn;
        Frames(2);
        return rir;
    }
    // Follows the sleepwalker's state changes with the world state at each.
    void Trace() {
        SleepwalkerState::StateChanged.Subscribe(
            engine::Delegate<engine::Object*, const SleepwalkerStateChangedEventArgs&>::Callable(
                [this](engine::Object*, const SleepwalkerStateChangedEventArgs& a) {
                    changes.push_back({a.CurrentState, WorldState::CurrentState});
                }));
    }
    WalkerLevel level;
    std::vector<std::pair<S, W>> changes;
};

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

// A manhole in the floor: the trigger sits in the hole, the one that takes him away below it.
engine::GameObject* Manhole(WalkerLevel& l, engine::Scene& s, const Vector3& cell) {
    engine::GameObject* hole =
        l.Box(s, "ManHole", cell + Vector3(0, -0.375f, 0), {0.9f, 1.25f, 0.9f}, true, TRIGGER_LAYER, "ManHole");
    auto* sound = hole->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = Sound("manhole", 0.5f);
    AddPlayer(testsupport::BuildObject(s, "Mouth", hole), {}, {"ManholeChew"})->clip =
        MakeClip("ManholeChewDefault", 0.5f, engine::WrapMode::Once);
    hole->AddComponent<ManHoleAnimationHandler>();
    l.Box(s, "HideRir", {0, -2.1f, 0}, {0.9f, 1, 0.9f}, true, TRIGGER_LAYER, "ManHole", hole)
        ->AddComponent<ManholeHideRir>();
    return hole;
}

TEST_F(Hazards, AManholeLosesTheLevelOnEntryAndEndsItWhenHeDropsThrough) {
    engine::GameObject* hole = nullptr;
    level.map = {">.. ."};
    level.extras = [&](WalkerLevel& l, engine::Scene& s) {
        AddHub(s, l.rir);
        hole = Manhole(l, s, l.Cell(3, 0));
    };
    engine::GameObject* rir = Load(level);
    Frames(2);
    Trace();
    SleepwalkerState::SetState(S::Walking);
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == W::Losing; }, Seconds(5)));
    EXPECT_GT(rir->GetTransform()->Position().x, 2.5f);  // already over the hole
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == W::GameOver; }, Seconds(3)));
    EXPECT_EQ(SleepwalkerState::CurrentState, S::Dead);
    Frames(30);
    EXPECT_LT(rir->GetTransform()->Position().y, -90.0f);  // taken away below
    EXPECT_TRUE(rir->GetComponent<SleepwalkerAnimations>()->manHoleDeath);
    // The mouth chews with its sound, again and again.
    auto* mouth = hole->GetComponentInChildren<engine::Animation>();
    int replays = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (!mouth->IsPlaying()) ++replays;
        EXPECT_TRUE(hole->GetComponent<engine::AudioSource>()->IsPlaying() || !mouth->IsPlaying());
    }
    EXPECT_TRUE(mouth->IsPlaying());
    EXPECT_EQ(WorldState::CurrentState, W::GameOver);
}

// A plank laid over the manhole switches it off: its colliders go, and the contact that ends with them is no
// drop through the hole. Lifting the plank switches it on again.
TEST_F(Hazards, ACoveredManholeTakesNobody) {
    engine::GameObject* hole = nullptr;
    engine::GameObject* rir =
        LoadStill({">.. ."}, [&](WalkerLevel& l, engine::Scene& s) { hole = Manhole(l, s, l.Cell(3, 0)); });
    auto* manhole = hole->GetComponent<ManHoleAnimationHandler>();
    // He stands in the hole's trigger: the level is being lost.
    rir->GetTransform()->SetPosition(level.Cell(3, 0) + Vector3(0, 0.2f, 0));
    Walker(rir)->moves = false;
    rir->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    WorldState::CurrentState = W::Playing;
    Frames(3);
    ASSERT_EQ(WorldState::CurrentState, W::Losing);
    manhole->SwitchOff();
    Frames(3);
    EXPECT_FALSE(manhole->IsSwitchedOn());
    for (auto* box : hole->GetComponentsInChildren<engine::BoxCollider>(true)) EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(WorldState::CurrentState, W::Losing);  // not GameOver
    EXPECT_NE(SleepwalkerState::CurrentState, S::Dead);
    manhole->SwitchOn();
    for (auto* box : hole->GetComponentsInChildren<engine::BoxCollider>(true)) EXPECT_TRUE(box->Enabled());
}

// A rail system: the line along x through `row`, its trigger over that row, and a train with its hit trigger and a
// front light that whistles.
struct Rails {
    engine::GameObject* root = nullptr;
    Train* train = nullptr;
    RailRirCollider* trigger = nullptr;
};

Rails RailSystem(WalkerLevel& l, engine::Scene& s, float z, float fromX, float toX) {
    Rails r;
    r.root = testsupport::BuildObject(s, "TrainWhaleRailSystem");
    testsupport::BuildObject(s, "RailStartPoint", r.root)->GetTransform()->SetPosition({fromX, 0.5f, z});
    testsupport::BuildObject(s, "RailEndPoint", r.root)->GetTransform()->SetPosition({toX, 0.5f, z});
    engine::GameObject* rails = l.Box(s, "RailRirCollider", {}, {1, 1, 1}, true, TRIGGER_LAYER, "Rails", r.root);
    rails->GetTransform()->SetPosition({(fromX + toX) * 0.5f, 0.5f, z});
    rails->GetComponent<engine::BoxCollider>()->SetSize({toX - fromX, 1, 1});
    r.trigger = rails->AddComponent<RailRirCollider>();
    engine::GameObject* whale = testsupport::BuildObject(s, "Train", r.root);
    whale->tag = "Whale";
    whale->GetTransform()->SetPosition({fromX, 0.5f, z});
    whale->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    testsupport::BuildObject(s, "Body", whale)->AddComponent<engine::MeshRenderer>();
    engine::GameObject* hit = l.Box(s, "HitTrigger", {}, {3, 1.5f, 1.2f}, true, TRIGGER_LAYER, "Whale", whale);
    auto* notify = hit->AddComponent<CollisionNotify>();
    notify->message = "HitSleepwalker";
    notify->requiredTag = "Sleepwalker";
    engine::GameObject* light = l.Box(s, "FrontLight", {6, 0, 0}, {8, 1.5f, 1.2f}, true, TRIGGER_LAYER, "Whale", whale);
    light->AddComponent<LightRirCollider>();
    auto* whistle = whale->AddComponent<engine::AudioSource>();
    whistle->playOnAwake = false;
    whistle->clip = Sound("whistle", 1.0f);
    r.train = whale->AddComponent<Train>();
    r.train->whistleSoundSource = whistle;
    r.train->brakeLength = 6.0f;
    return r;
}

// The whole rails sequence with a sleepwalker walking north across a line that runs west to east.
TEST_F(Hazards, OnTheRailsHeStopsWaitsAndIsRunOverByTheTrain) {
    Rails rails;
    level.map = {".....", ".....", ".....", "..^.."};
    level.extras = [&](WalkerLevel& l, engine::Scene& s) {
        AddHub(s, l.rir);
        rails = RailSystem(l, s, l.Cell(2, 1).z, -300, 100);
        rails.train->presentationDelay = 0.5f;
    };
    engine::GameObject* rir = Load(level);
    Frames(2);
    Walker(rir)->movesWhenLosing = true;  // he walks on into the rails once woken
    std::vector<A> requests;
    auto record = engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
        [&](engine::Object*, const PlayRirAnimationEventArgs& a) { requests.push_back(a.AniToPlay); });
    RailRirCollider::PlayAnimation.Subscribe(record);
    Train::PlaySleepwalkerAnimation.Subscribe(record);
    Trace();
    const float railZ = level.Cell(2, 1).z;

    // The presentation run: across the line and hidden at its end.
    Walker(rir)->moves = false;
    WorldState::CurrentState = W::PrePlay;
    ASSERT_TRUE(RunUntil([&] { return !rails.train->running; }, Seconds(10)));
    EXPECT_EQ(rails.train->Transform()->Position(), Vector3(100, 0.5f, railZ));
    EXPECT_FALSE(rails.train->renderers.front()->Enabled());

    Walker(rir)->moves = true;
    WorldState::CurrentState = W::Playing;
    SleepwalkerState::SetState(S::Walking);
    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == W::Losing; }, Seconds(5)));
    EXPECT_EQ(requests, std::vector<A>{A::TrainStopLeft});  // the train comes from his left (the west)
    EXPECT_EQ(SleepwalkerState::CurrentState, S::Walking);
    const float edge = rir->GetTransform()->Position().z;

    ASSERT_TRUE(RunUntil([] { return SleepwalkerState::CurrentState == S::WaitingForTrain; }, Seconds(3)));
    const float sent = engine::Time::Now();
    const Vector3 waiting = rir->GetTransform()->Position();
    EXPECT_NEAR(waiting.z - edge, std::sqrt(RailRirCollider::ENTER_SQUARE_DISTANCE), 0.1f);
    EXPECT_FALSE(Walker(rir)->moves);
    // Placed three seconds of travel (180 units) before him, and visible.
    EXPECT_NEAR(rails.train->Transform()->Position().x, waiting.x - 180.0f, 1.3f);
    EXPECT_TRUE(rails.train->renderers.front()->Enabled());

    ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == W::GameOver; }, Seconds(5)));
    EXPECT_NEAR(engine::Time::Now() - sent, 3.0f, 0.1f);
    EXPECT_EQ(requests, (std::vector<A>{A::TrainStopLeft, A::TrainHitLeft}));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), std::make_pair(S::Dead, W::Losing));  // Dead first, then GameOver
    EXPECT_TRUE(rails.train->GetComponent<engine::AudioSource>()->IsPlaying() ||
                rails.train->GetComponent<engine::AudioSource>()->Time() > 0.0f);  // it whistled at him

    // It brakes to rest within its brake length past the hit, and stays where it stopped.
    const Vector3 origin = rails.train->brakeOrigin;
    Frames(300);
    const Vector3 rest = rails.train->Transform()->Position();
    Frames(30);
    EXPECT_EQ(rails.train->Transform()->Position(), rest);
    EXPECT_GT(rest.x - origin.x, 1.0f);
    EXPECT_LE(rest.x - origin.x, rails.train->brakeLength + 0.01f);
    EXPECT_TRUE(rails.train->renderers.front()->Enabled());
    EXPECT_EQ(requests.size(), 2u);  // hit once
}

// The rails' trigger alone: nothing while he is within about 0.447 units of where he touched them, then the train
// is sent once per level.
TEST_F(Hazards, TheRailsSendTheTrainOnceAndOnlyAStepIn) {
    Rails rails;
    engine::GameObject* rir =
        LoadStill({"^.."}, [&](WalkerLevel& l, engine::Scene& s) { rails = RailSystem(l, s, 5, -10, 10); });
    Walker(rir)->moves = false;
    int sent = 0;
    rails.trigger->RailsEntered.Subscribe(engine::Delegate<engine::Object*, const RailsEnteredEventArgs&>::Callable(
        [&](engine::Object*, const RailsEnteredEventArgs&) { ++sent; }));
    engine::GameObject* probe = testsupport::BuildObject(*level.scene, "Feeler2", rir);
    probe->tag = "Sleepwalker";
    engine::Collider* c = probe->AddComponent<engine::BoxCollider>();
    c->SetIsTrigger(true);
    probe->GetTransform()->SetPosition({0, 0.5f, 4.5f});
    rails.trigger->OnTriggerEnter(c);
    EXPECT_EQ(WorldState::CurrentState, W::Losing);
    for (float z : {4.6f, 4.9f}) {  // 0.1 and 0.4 in
        probe->GetTransform()->SetPosition({0, 0.5f, z});
        rails.trigger->OnTriggerStay(c);
    }
    EXPECT_EQ(sent, 0);
    for (float z : {5.0f, 5.2f}) {
        probe->GetTransform()->SetPosition({0, 0.5f, z});
        rails.trigger->OnTriggerStay(c);
    }
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(SleepwalkerState::CurrentState, S::WaitingForTrain);
    // Off the end of the line: the train starts from the nearer end's point, 180 units back.
    EXPECT_EQ(rails.train->RestartPosition({-50, 0, 5}), Vector3(-190, 0.5f, 5));
    EXPECT_EQ(rails.train->RestartPosition({3, 0, 7}), Vector3(-177, 0.5f, 5));
}

// A train that reaches him from his left asks for the hit from the left, one from his right for the right, and one
// straight ahead of him counts as left. Left and right are his walking direction's: a block or a glove turns his
// way, not the object he is built on.
TEST_F(Hazards, TheHitSideFollowsWhereTheTrainIsSeenFromHim) {
    struct Case {
        Vector3 trainAt;
        Vector3 walking;
        A expected;
    };
    const Vector3 north{0, 0, 1}, east{1, 0, 0}, west{-1, 0, 0};
    const std::vector<Case> cases = {
        Case{{-3, 0.5f, 0}, north, A::TrainHitLeft}, Case{{3, 0.5f, 0}, north, A::TrainHitRight},
        Case{{0, 0.5f, 5}, north, A::TrainHitLeft},
        // Turned at a block while his object still faces north.
        Case{{-1, 0.5f, -5}, east, A::TrainHitRight}, Case{{0, 0.5f, 5}, west, A::TrainHitRight}};
    std::vector<Rails> trains;
    engine::GameObject* rir = LoadStill({"^.."}, [&](WalkerLevel& l, engine::Scene& s) {
        for (size_t i = 0; i < cases.size(); ++i) trains.push_back(RailSystem(l, s, 20.0f + 5.0f * i, -10, 10));
    });
    std::vector<A> requests;
    Train::PlaySleepwalkerAnimation.Subscribe(
        engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
            [&](engine::Object*, const PlayRirAnimationEventArgs& a) { requests.push_back(a.AniToPlay); }));
    EXPECT_NEAR(RailRirCollider::SignedAngle({0, 0, 1}, {-1, 0, 0}), 90.0f, 1e-3f);  // west of a north face: left
    engine::Collider* feeler = rir->GetTransform()->Find("Feeler")->GetGameObject()->GetComponent<engine::Collider>();
    for (size_t i = 0; i < cases.size(); ++i) {
        requests.clear();
        Train* train = trains[i].train;
        Walker(rir)->SetMoveDirection(cases[i].walking);
        train->Transform()->SetPosition(cases[i].trainAt);
        train->HitSleepwalker(feeler);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], cases[i].expected) << cases[i].trainAt.x << "," << cases[i].trainAt.z;
        train->HitSleepwalker(feeler);  // a second contact is no second hit
        EXPECT_EQ(requests.size(), 1u);
    }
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
