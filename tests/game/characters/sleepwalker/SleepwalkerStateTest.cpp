/*
 * Drives the sleepwalker's static state machine by direct calls, by his walker and by level
 * objects, and checks which events it raises and how the world state follows. The fixture loads a
 * small level, then subscribes two recorders that append state changes and animation requests to
 * vectors in the order they arrive. Subscribing has to follow the load, because a new sleepwalker
 * clears the events. The later tests add the bed, the start trigger and the snoring, and measure
 * their delays in engine time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/GoalTrigger.h"
#include "game/characters/sleepwalker/SleepWalkerSnoreSound.h"
#include "game/characters/sleepwalker/SleepwalkerStart.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/flow/director/SceneManager.h"

namespace walkertest {
namespace {

using S = SleepwalkerState::State;
using A = PlayRirAnimationEventArgs::AnimationType;

// Records both of the state machine's events.
class SleepwalkerEvents : public WalkerTest {
protected:
    // The callbacks capture the fixture and write to its vectors. Call this after each load:
    // handlers subscribed earlier are dropped when the new sleepwalker is created.
    void Listen() {
        SleepwalkerState::StateChanged.Subscribe(
            engine::Delegate<engine::Object*, const SleepwalkerStateChangedEventArgs&>::Callable(
                [this](engine::Object*, const SleepwalkerStateChangedEventArgs& a) {
                    changes.push_back({a.PreviousState, a.CurrentState});
                }));
        SleepwalkerState::PlayAnimation.Subscribe(
            engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
                [this](engine::Object*, const PlayRirAnimationEventArgs& a) { requests.push_back(a.AniToPlay); }));
    }
    // Events raised during the load are not recorded, since Listen comes last. The world is left
    // in PrePlay, so a test that needs the level running sets Playing itself.
    engine::GameObject* LoadRow(const std::string& scene, const std::string& row = ">..") {
        level.map = {row};
        engine::GameObject* rir = Load(level, scene);
        WorldState::CurrentState = WorldState::State::PrePlay;
        Listen();
        return rir;
    }
    WalkerLevel level;
    // Pairs of previous and current state, oldest first. Like the requests, they are kept across
    // loads until a test clears them.
    std::vector<std::pair<S, S>> changes;
    std::vector<A> requests;
};

TEST_F(SleepwalkerEvents, RepeatsCountOnlyInTheFirstLevel) {
    struct Case {
        const char* scene;
        int changes, walkRequests;
    };
    // In the filler level the second SetState(Walking) is dropped, giving one change and one
    // request. In the first level, HARD variant included, both calls count, giving two of each.
    for (const Case& c :
         {Case{"W1 02 - filler", 1, 1}, Case{"W1 01 - Basic intro", 2, 2}, Case{"W1 01 - Basic intro HARD", 2, 2}}) {
        // The vectors outlive the scene, so without this the counts of one case would add to the
        // next.
        changes.clear();
        requests.clear();
        LoadRow(c.scene);
        SleepwalkerState::SetState(S::Walking);
        SleepwalkerState::SetState(S::Walking);
        EXPECT_EQ(static_cast<int>(changes.size()), c.changes) << c.scene;
        EXPECT_EQ(std::count(requests.begin(), requests.end(), A::Walking), c.walkRequests) << c.scene;
        if (c.changes == 2) {
            // The repeat is reported with Walking as its previous state too, not with the state
            // before the first call.
            EXPECT_EQ(changes[1].first, S::Walking);
            EXPECT_EQ(changes[1].second, S::Walking);
        }
    }
}

TEST_F(SleepwalkerEvents, FirstLevelHeldWalkerAsksForTheWalkOnlyWhenReleased) {
    engine::GameObject* rir = LoadRow("W1 01 - Basic intro");
    // A held walker still enters Walking, but no walk animation is requested for him.
    Walker(rir)->moves = false;
    SleepwalkerState::SetState(S::Walking);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), A::Walking), 0);
    Walker(rir)->moves = true;
    // This repeats the current state, so it gets through only because the scene is the first
    // level. In the filler level it would be ignored and the request would never come.
    SleepwalkerState::SetState(S::Walking);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), A::Walking), 1);
}

TEST_F(SleepwalkerEvents, DeadLosesTheLevelOnceWithoutAnAnimation) {
    LoadRow("W1 02 - filler");
    WorldState::CurrentState = WorldState::State::Playing;
    std::vector<WorldState::State> seen;
    SleepwalkerState::SetState(S::Dead);
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::Losing);
    EXPECT_TRUE(requests.empty());
    // Moved on by hand so that a second loss would show: if the repeated Dead acted, the state
    // would go back to Losing.
    WorldState::CurrentState = WorldState::State::GameOver;
    SleepwalkerState::SetState(S::Dead);  // no change outside the first level
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::GameOver);
    EXPECT_EQ(changes.size(), 1u);
    // Reset returns CurrentState to Idle without raising StateChanged, which is why the count
    // below is still 1.
    SleepwalkerState::Reset();
    EXPECT_EQ(SleepwalkerState::CurrentState, S::Idle);
    EXPECT_EQ(SleepwalkerState::PreviousState, S::Idle);  // the state before Dead, untouched by Reset
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SleepwalkerEvents, ShortPauseThenPlayingAndTheWalkerSpawnsAgain) {
    engine::GameObject* rir = LoadRow("W1 02 - filler");
    EntityMovement* w = Walker(rir);
    WorldState::CurrentState = WorldState::State::Playing;
    Frames(3);
    ASSERT_EQ(SleepwalkerState::CurrentState, S::Walking);
    // Drops the changes of the first steps, so the list compared at the end starts with the pause.
    changes.clear();
    const float start = engine::Time::Now();
    SleepwalkerState::SetPause(4);
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::ShortPause);
    EXPECT_EQ(SleepwalkerState::CurrentState, S::Idle);
    // Held by hand during the pause, so that finding moves true afterwards proves the end of the
    // pause released him.
    w->moves = false;
    // The limit of 600 frames makes a pause that never ends fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 600 && WorldState::CurrentState == WorldState::State::ShortPause; ++i) Frames(1);
    EXPECT_GE(engine::Time::Now(), start + 4.0f);
    // The pause may overrun its 4 s by less than 1/30 s, so it has to end within the first frames
    // after the deadline.
    EXPECT_LT(engine::Time::Now(), start + 4.0f + 1.0f / 30.0f);
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::Playing);
    EXPECT_TRUE(w->moves);
    Frames(3);  // the walker leaves Spawning at its next physics step
    // Idle comes from SetPause itself, the rest from the end of the pause and the new spawn. The
    // whole list is compared, so one extra change during the four seconds would fail.
    const std::vector<std::pair<S, S>> expected = {
        {S::Walking, S::Idle}, {S::Idle, S::Walking}, {S::Walking, S::Spawning}, {S::Spawning, S::Walking}};
    EXPECT_EQ(changes, expected);
}

TEST_F(SleepwalkerEvents, WalkerStatesAreFollowedButFallingIsLeftToTheFallController) {
    engine::GameObject* rir = LoadRow("W1 02 - filler");
    EntityMovement* w = Walker(rir);
    // The walker's own state is set here and no frame is run, so whatever is passed on to
    // SleepwalkerState is passed on at once.
    w->state->SetCurrentState(EntityMovementStates::State::Falling);
    EXPECT_TRUE(changes.empty());
    w->state->SetCurrentState(EntityMovementStates::State::Landing);
    EXPECT_EQ(SleepwalkerState::CurrentState, S::Landing);
    EXPECT_EQ(requests.back(), A::Landing);
}

TEST_F(SleepwalkerEvents, HandlersOfAnEarlierSceneAreDropped) {
    LoadRow("W1 02 - filler");
    LoadRow("W1 03 - filler");  // the new sleepwalker clears the events at its creation; Listen subscribes again
    // Both Listen calls write to the same vector, so a surviving first subscription would record
    // this one change twice.
    SleepwalkerState::SetState(S::Walking);
    EXPECT_EQ(changes.size(), 1u);  // the first scene's subscription went with its sleepwalker
}

TEST_F(SleepwalkerEvents, TheBedWinsOnceAndTheCreatureLeavesTwoSecondsLater) {
    // The scene is registered and loaded by hand so that SceneManager can be asked for first; the
    // test later reads the current level and its save flag from it.
    source->scenes["W1 02 - filler"] = [this](engine::Scene& s) { level.Build(s); };
    level.map = {">..B"};
    SceneManager::Instance();
    engine::Runtime::Get().LoadSceneNow("W1 02 - filler");
    WorldState::CurrentState = WorldState::State::Playing;
    engine::GameObject* rir = level.rir;
    GoalTrigger* goal = engine::GameObject::Find("Bed")->GetComponent<GoalTrigger>();
    int fallOnBed = 0;
    // This is the goal's own event, not the static one of SleepwalkerState, so Listen would not
    // record its requests.
    goal->PlayAnimation.Subscribe(engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
        [&](engine::Object* sender, const PlayRirAnimationEventArgs& a) {
            EXPECT_EQ(sender, goal);
            if (a.AniToPlay == A::FallOnBed) ++fallOnBed;
        }));
    // The door has let him out: the level is complete before he reaches the bed.
    WorldState::SetState(WorldState::State::Outro);
    // Entering Outro is enough to complete the level and mark the save as dirty; no frame has run
    // since.
    EXPECT_TRUE(SceneManager::Instance()->CurrentLevel()->IsComplete());
    EXPECT_TRUE(SceneManager::Instance()->SaveDirty());
    // Gives the creature a known state, so that Despawning in the loop is a change made during the
    // run.
    PlayerState::currentState = PlayerState::State::Idle;
    int wins = 0;
    // -1 means not seen yet. If either moment never comes, the difference checked below is not 2.
    float wonAt = -1, despawnAt = -1;
    for (int i = 0; i < 600 && despawnAt < 0; ++i) {
        const WorldState::State before = WorldState::CurrentState;
        Frames(1);
        // Compares the state before and after the frame, so it counts entries into YouWin and not
        // the frames spent there.
        if (before != WorldState::State::YouWin && WorldState::CurrentState == WorldState::State::YouWin) {
            ++wins;
            wonAt = engine::Time::Now();
        }
        if (PlayerState::currentState == PlayerState::State::Despawning) despawnAt = engine::Time::Now();
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(fallOnBed, 1);
    EXPECT_NEAR(despawnAt - wonAt, 2.0f, 1.0f / 30.0f);
    EXPECT_NE(rir, nullptr);
}

TEST_F(SleepwalkerEvents, StartTriggerHoldsHimUntilTheCreatureTouchesIt) {
    level.map = {">..."};
    engine::GameObject* start = nullptr;
    engine::GameObject* creature = nullptr;
    engine::GameObject* stranger = nullptr;
    level.extras = [&](WalkerLevel& l, engine::Scene& s) {
        start = l.Box(s, "Start", l.Cell(3, 0) + Vector3(0, 1, 0), {0.5f, 0.5f, 0.5f}, true, TRIGGER_LAYER);
        start->AddComponent<SleepwalkerStart>();
        // The stranger and the creature wait 5 and 9 units above the floor, clear of the trigger.
        // Their bodies are kinematic, so they stay up there until the test moves them.
        stranger = l.Box(s, "Stranger", l.Cell(3, 0) + Vector3(0, 5, 0), {0.4f, 0.4f, 0.4f}, false, 0);
        stranger->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        creature = testsupport::BuildObject(s, "Player");
        creature->tag = "Player";
        creature->GetTransform()->SetPosition(l.Cell(3, 0) + Vector3(0, 9, 0));
        creature->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // The collider sits on an untagged child, while the tag and the rigidbody are on the
        // creature itself. The trigger therefore has to recognise the creature by more than the
        // tag of the collider that touches it.
        l.Box(s, "Body", {}, {0.4f, 0.4f, 0.4f}, false, 0, "Untagged", creature);
    };
    engine::GameObject* rir = Load(level, "W1 01 - Basic intro");
    Listen();
    const float x = rir->GetTransform()->Position().x;
    Frames(30);
    EXPECT_NEAR(rir->GetTransform()->Position().x, x, 1e-3f);
    EXPECT_FALSE(Walker(rir)->stopWhenFalling);
    // The stranger has a collider and a body as well, but no Player tag, so putting him in the
    // trigger must not release the walker.
    stranger->GetComponent<engine::Rigidbody>()->SetPosition(start->GetTransform()->Position());
    Frames(10);
    EXPECT_NEAR(rir->GetTransform()->Position().x, x, 1e-3f);
    // The trigger is still there after the stranger's touch, so its position can be read below.
    // Once the creature has touched it, it is gone, as the last check shows.
    ASSERT_TRUE(engine::Ref<engine::GameObject>(start));
    creature->GetComponent<engine::Rigidbody>()->SetPosition(start->GetTransform()->Position());
    Frames(10);
    EXPECT_GT(rir->GetTransform()->Position().x, x + 0.1f);
    EXPECT_EQ(SleepwalkerState::CurrentState, S::Walking);
    // Counted since Listen, so the time he was held added no request of its own.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), A::Walking), 1);
    EXPECT_EQ(engine::GameObject::Find("Start"), nullptr);
}

TEST_F(SleepwalkerEvents, SnoresComeCalmOrStressedAndACollisionSilencesThem) {
    engine::GameObject* rir = LoadRow("W1 02 - filler", ">...");
    auto* source = rir->AddComponent<engine::AudioSource>();
    // Keeps the source silent until the snore script plays it, so each start counted below is a
    // snore.
    source->playOnAwake = false;
    auto* snore = rir->AddComponent<SleepWalkerSnoreSound>();
    // Makes an empty clip of the given length. The runtime takes ownership, so the script's lists
    // hold only references to it.
    auto clip = [](float length) {
        auto* c = new engine::AudioClip();
        c->length = length;
        engine::Runtime::Get().Own(std::unique_ptr<engine::Object>(c));
        return engine::Ref<engine::AudioClip>(c);
    };
    snore->calmSnoreSounds = {clip(0.5f)};
    snore->stressedSnoreSounds = {clip(0.5f)};
    snore->snoreSource = source;
    WorldState::CurrentState = WorldState::State::Playing;
    // Assigned directly rather than through SetState, so no event is raised and no animation
    // requested.
    SleepwalkerState::CurrentState = S::Walking;
    SleepwalkerState::endPauseAt = 1e9f;
    std::vector<float> starts;
    // Runs frames for the given time and notes each moment the source goes from silent to playing.
    // A snore already sounding on entry is not counted. The clips last 0.5 s, far less than either
    // interval, so there is silence between two snores and each start is seen.
    auto run = [&](float seconds) {
        const float until = engine::Time::Now() + seconds;
        bool was = source->IsPlaying();
        while (engine::Time::Now() < until) {
            Frames(1);
            if (source->IsPlaying() && !was) starts.push_back(engine::Time::TimeSinceLevelLoad());
            was = source->IsPlaying();
        }
    };
    Walker(rir)->moves = false;
    // With starts 5 s apart, a third would fit into 11.5 s only if the first came within 1.5 s.
    run(11.5f);
    ASSERT_EQ(starts.size(), 2u);  // every 5 s
    EXPECT_NEAR(starts[1] - starts[0], 5.0f, 0.05f);
    starts.clear();
    WorldState::CurrentSubState = WorldState::SubState::OnTheWayToDestruction;
    // Only a lower bound is checked for the count; the interval is measured between the first two
    // starts.
    run(6.1f);
    ASSERT_GE(starts.size(), 2u);  // every 2 s
    EXPECT_NEAR(starts[1] - starts[0], 2.0f, 0.05f);
    starts.clear();
    snore->Silence(3.0f);
    // Stops just short of the 3 s of silence. At one snore every 2 s, at least one would otherwise
    // fall into this stretch.
    run(2.9f);
    EXPECT_TRUE(starts.empty());
}

}  // namespace
}  // namespace walkertest
