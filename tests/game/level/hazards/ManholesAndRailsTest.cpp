#include <gtest/gtest.h>

#include "HazardsFixture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "game/characters/sleepwalker/SleepwalkerAnimations.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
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

}  // namespace
}  // namespace walkertest
