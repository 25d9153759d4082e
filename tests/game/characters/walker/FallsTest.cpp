/*
 * Tests what becomes of the sleepwalker when he falls or is woken: landing on a lower floor,
 * dropping into the void and coming back, and the animation requests that end a level. LoadFalls
 * extends the plain walker level with the fall controller, a model with clips, the animation hub
 * and a spawn marker, and sets him walking. The fall tests then only run frames and note when
 * states change, while the animation tests hold him still and call the hub's handler directly. All
 * clips last one second, which the waiting times rely on.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/sleepwalker/SleepwalkerAnimations.h"
#include "game/characters/sleepwalker/SleepwalkerSpawnpoint.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/characters/walker/FallController.h"

namespace walkertest {
namespace {

using A = PlayRirAnimationEventArgs::AnimationType;
using S = SleepwalkerState::State;

// The sleepwalker with his fall controller, animation hub, model clips and spawn marker.
class Falls : public WalkerTest {
protected:
    // Builds the level and returns the sleepwalker in state Walking after two frames. The optional
    // callback runs last, when his parts and the marker exist, and can add more to the scene.
    engine::GameObject* LoadFalls(const std::vector<std::string>& map,
                                  const std::function<void(WalkerLevel&, engine::Scene&)>& more = nullptr) {
        level.map = map;
        // The callback is captured by value because the lambda is stored in the level and outlives
        // this call's parameter.
        level.extras = [more](WalkerLevel& l, engine::Scene& s) {
            engine::GameObject* rir = l.rir;
            rir->AddComponent<FallController>();
            engine::GameObject* model = testsupport::BuildObject(s, "rir-animated", rir);
            auto* animation = model->AddComponent<engine::Animation>();
            // Nothing plays by itself, so a clip found playing was started by the game code.
            animation->playAutomatically = false;
            for (const char* loop : {"RirIdle", "RirWalk", "RirWakeUpFallRepeat"})
                animation->clips.push_back(MakeClip(loop, 1.0f, engine::WrapMode::Loop));
            for (const char* once : {"RirColliding", "RirWakeUpFall", "RirWakeUpDog", "RirFallOnBed", "RirRespawnLand",
                                     "RirRespawnFall", "RirLand", "RirTrainHitLeft"})
                animation->clips.push_back(MakeClip(once, 1.0f, engine::WrapMode::Once));
            rir->AddComponent<SleepwalkerAnimations>();
            engine::GameObject* marker = testsupport::BuildObject(s, "SleepwalkerSpawnpoint");
            // The marker copies his pose while he still stands on his start cell; this is where he
            // has to reappear after a fatal fall.
            marker->GetTransform()->SetPositionAndRotation(rir->GetTransform()->Position(),
                                                           rir->GetTransform()->Rotation());
            marker->AddComponent<SleepwalkerSpawnpoint>();
            if (more) more(l, s);
        };
        engine::GameObject* rir = Load(level);
        Frames(2);
        SleepwalkerState::SetState(S::Walking);
        return rir;
    }
    SleepwalkerAnimations* Hub(engine::GameObject* rir) { return rir->GetComponent<SleepwalkerAnimations>(); }
    engine::Animation* Model(engine::GameObject* rir) { return rir->GetComponentInChildren<engine::Animation>(); }
    WalkerLevel level;
};

TEST_F(Falls, AGapOverAFarLowerFloorIsAFallThatEndsWalking) {
    // Past the ten units the walking check looks down, but with ground below all the same.
    engine::GameObject* rir = LoadFalls({">.."}, [](WalkerLevel& l, engine::Scene& s) {
        // The map ends at cell 2, and the floor under cells 3 and 4 lies 12 units lower, out of
        // reach of the ten-unit check but still there to land on.
        l.Floor(s, l.Cell(3, 0) + Vector3(0, -12, 0));
        l.Floor(s, l.Cell(4, 0) + Vector3(0, -12, 0));
    });
    std::vector<S> seen;
    for (int i = 0; i < 60 * 6 && rir->GetTransform()->Position().x < 3.6f; ++i) {
        Frames(1);
        // Adds a state only when it differs from the last one, so the list is the sequence of
        // states however many frames each lasted.
        if (seen.empty() || seen.back() != SleepwalkerState::CurrentState)
            seen.push_back(SleepwalkerState::CurrentState);
    }
    EXPECT_EQ(seen, (std::vector<S>{S::Walking, S::Falling, S::Walking}));
    // He stands at about y 1.5 on the upper floor, and 12 units lower makes -10.5.
    EXPECT_NEAR(rir->GetTransform()->Position().y, -10.5f, 0.1f);  // on the lower floor
    EXPECT_GT(rir->GetTransform()->Position().x, 3.5f);            // and walking on
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::Playing);
}

TEST_F(Falls, AFallIntoTheVoidWakesHimAndHeComesBackAtTheStart) {
    engine::GameObject* rir = LoadFalls({">. "});
    // -1 means not reached yet, and each time is taken once, at the first frame that meets its
    // condition.
    float fatal = -1, dropped = -1, back = -1;
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(1);
        const float now = engine::Time::Now();
        if (fatal < 0 && SleepwalkerState::CurrentState == S::FallingToDeath) fatal = now;
        if (dropped < 0 && Hub(rir)->fallInitiated) dropped = now;
        // Only a pause after the drop counts as his return. The loop then goes on until play
        // resumes, so the checks see him after the whole sequence.
        if (back < 0 && dropped > 0 && WorldState::CurrentState == WorldState::State::ShortPause) back = now;
        if (back > 0 && WorldState::CurrentState == WorldState::State::Playing) break;
    }
    Frames(3);  // his walker leaves Spawning at its next physics step
    ASSERT_GT(fatal, 0);
    // His body is under physics again, no longer held as kinematic.
    EXPECT_TRUE(rir->GetComponent<engine::Rigidbody>()->IsKinematic() == false);
    EXPECT_GE(dropped - fatal, 3.0f - 0.05f);                         // at least fallDelay, and the wake-up clip ended
    EXPECT_NEAR(back - dropped, 3.0f, 0.05f);                         // timeToRespawn
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::Playing);  // 4 s of pause later he walks again
    EXPECT_EQ(SleepwalkerState::CurrentState, S::Walking);
    EXPECT_NEAR(rir->GetTransform()->Position().x, 0.0f, 0.1f);   // back on his start cell
    EXPECT_LT(rir->GetTransform()->Position().y, 2.0f);           // and landed on it from above
    EXPECT_FALSE(rir->GetComponent<FallController>()->FreeFall);  // the landing was reported
}

TEST_F(Falls, RequestsPlayTheirClipsOnce) {
    engine::GameObject* rir = LoadFalls({">...."});
    SleepwalkerAnimations* hub = Hub(rir);
    Walker(rir)->stopWhenFalling = false;  // else the fall check lets him walk again
    Walker(rir)->moves = false;
    // The requests go straight to the handler with no sender, so the test alone decides their
    // order and timing.
    hub->AnimationEventHandler(nullptr, PlayRirAnimationEventArgs(A::Idle));
    Frames(90);  // the idle has faded in, the walk out
    hub->AnimationEventHandler(nullptr, PlayRirAnimationEventArgs(A::Colliding));
    EXPECT_TRUE(Model(rir)->IsPlaying("RirColliding"));
    hub->AnimationEventHandler(nullptr, PlayRirAnimationEventArgs(A::Walking));  // ignored: the walk is queued
    EXPECT_FALSE(Model(rir)->IsPlaying("RirWalk"));
    // Long enough for the one-second collision clip to end, after which the queued walk starts
    // without another request.
    Frames(70);
    EXPECT_TRUE(Model(rir)->IsPlaying("RirWalk"));
}

TEST_F(Falls, WakeUpsEndTheLevelAfterTheirDelay) {
    // Each wake-up gets a freshly loaded level, since the one before has already ended in
    // GameOver.
    for (A wakeUp : {A::DeathByDog, A::JumpedToDeath, A::TrainHitLeft}) {
        engine::GameObject* rir = LoadFalls({">...."});
        // Both are needed to keep him in place: with the fall check active he would be set walking
        // again.
        Walker(rir)->stopWhenFalling = false;
        Walker(rir)->moves = false;
        const float start = engine::Time::Now();
        Hub(rir)->AnimationEventHandler(nullptr, PlayRirAnimationEventArgs(wakeUp));
        Frames(30);
        // If the repeat restarted the delay, GameOver would come 30 frames late, well outside the
        // 0.05 s allowed below.
        Hub(rir)->AnimationEventHandler(nullptr, PlayRirAnimationEventArgs(wakeUp));  // a repeat changes nothing
        while (WorldState::CurrentState != WorldState::State::GameOver && engine::Time::Now() < start + 6) Frames(1);
        // The wait gives up after 6 s, so a wake-up that never ends the level fails here, with the
        // number of its animation in the message.
        EXPECT_EQ(WorldState::CurrentState, WorldState::State::GameOver) << static_cast<int>(wakeUp);
        EXPECT_NEAR(engine::Time::Now() - start, 3.0f, 0.05f) << static_cast<int>(wakeUp);
    }
}

}  // namespace
}  // namespace walkertest
