#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/rendering/frame/Camera.h"
#include "game/characters/CreatureFixture.h"
#include "game/characters/creature/PlayerAnimationHandler.h"
#include "game/characters/creature/PlayerDespawnController.h"
#include "game/characters/creature/PlayerSpawnController.h"
#include "game/characters/creature/PlayerSpawnpoint.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/LengthenSleepAnimation.h"
#include "game/characters/sleepwalker/SleepwalkerSpawnpoint.h"
#include "game/level/camera/CameraScript.h"

namespace creaturetest {
namespace {

using BodyState = PlayerState::State;
using Interacting = PlayerState::InteractingState;

// The creature with its animation object (shadow caster first, then the clip player), its spawn marker and
// the sleepwalker's marker.
class CreatureAnimation : public CreatureTest {
protected:
    // The scene name matters: the default one gives the jump out of the sleepwalker's head, while
    // "W1 01 - Basic intro" gives the drop from above the marker. `creature` and `cameraScript`
    // are filled in while the scene loads, so nothing may use them before this call.
    engine::GameObject* LoadAnimated(const std::string& scene = "W1 02 - filler") {
        level.map = {"....."};
        level.extras = [this](WalkerLevel& l, engine::Scene& s) {
            engine::GameObject* camera = testsupport::BuildObject(s, "Main Camera");
            camera->tag = "MainCamera";
            camera->AddComponent<engine::Camera>();
            cameraScript = camera->AddComponent<CameraScript>();
            cameraScript->SetEnabled(false);  // the test says when the camera is done
            creature = testsupport::BuildObject(s, "Player");
            creature->tag = "Player";
            creature->GetTransform()->SetPosition({0, 0.5f, 0});
            // With gravity off, the creature does not sink between the moves its controllers make,
            // so positions can be compared closely.
            creature->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
            creature->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
            creature->AddComponent<PlayerState>();
            creature->AddComponent<PlayerInteraction>();
            engine::GameObject* model = testsupport::BuildObject(s, "Model", creature);
            testsupport::BuildObject(s, "Shadow", model)->GetTransform()->SetLocalPosition({0, 0.1f, 0});
            // The clip player sits two levels below the creature, which is why Player() searches
            // the children.
            auto* animation = testsupport::BuildObject(s, "Body", model)->AddComponent<engine::Animation>();
            for (const char* loop : {"Subobidle4legs", "DerizLongIdle", "Subobwalk4legs", "Subobidle2legsFish",
                                     "Subobidle2legsApple", "Subobwalk2legsFish", "Subobwalk2legsApple"})
                animation->clips.push_back(walkertest::MakeClip(loop, 1.0f, engine::WrapMode::Loop));
            for (const char* once : {"DerizLongIdleStart", "DerizSpawn", "DerizFallLong", "DerizFallShort",
                                     "DerizLandLong", "DerizLandShort", "SubobjumpIntoFace", "Subobdropping"})
                animation->clips.push_back(walkertest::MakeClip(once, 1.0f, engine::WrapMode::Once));
            animation->playAutomatically = false;
            model->AddComponent<PlayerAnimationHandler>();
            auto* spawn = creature->AddComponent<PlayerSpawnController>();
            // The values are picked to give easy sums: a jump of 2 s, a start at 1.5 + 1 = 2.5 and
            // a peak 3 above that.
            spawn->spawnDuration = 2.0f;
            spawn->rirHeadHeightOfset = 1.0f;
            spawn->jumpHeight = 3.0f;
            creature->AddComponent<PlayerDespawnController>()->spawAniSpeed = 1.0f;
            engine::GameObject* marker = testsupport::BuildObject(s, "PlayerSpawnpoint");
            marker->GetTransform()->SetPosition(l.Cell(3, 0) + Vector3(0, 0.5f, 0));
            marker->AddComponent<PlayerSpawnpoint>();
            engine::GameObject* rirMarker = testsupport::BuildObject(s, "SleepwalkerSpawnpoint");
            rirMarker->GetTransform()->SetPosition(l.Cell(0, 0) + Vector3(0, 1.5f, 0));
            rirMarker->AddComponent<SleepwalkerSpawnpoint>();
        };
        Load(level, scene);
        Frames(1);  // first frames: the spawn controller puts the world into FadeIn
        // EXPECT rather than ASSERT, since gtest's fatal checks only work in functions that return
        // void.
        EXPECT_EQ(WorldState::CurrentState, WorldState::State::FadeIn);
        return creature;
    }
    engine::Animation* Player() const { return creature->GetComponentInChildren<engine::Animation>(); }
    // Sets the creature's states and lets one frame hand them to the animation.
    void Enter(BodyState body, Interacting interacting = Interacting::Idle) {
        PlayerState::currentState = body;
        PlayerState::currentInteractingState = interacting;
        // The frame is needed because writing the states alone plays nothing; the animation picks
        // them up during its update.
        Frames(1);
    }
    CameraScript* cameraScript = nullptr;
};

// The steps run in order on one creature, so each starts from the clip the previous one left
// playing. Reordering them changes what is tested: Idle after Landing must wait for the landing
// clip, while the next step, Idle with the fish, starts its clip at once.
TEST_F(CreatureAnimation, BodyAndCarryingClips) {
    LoadAnimated();
    Frames(1);
    struct Step {
        BodyState body;
        Interacting interacting;
        const char* playing;
        const char* notYet;  // queued behind it
    };
    const Step steps[] = {
        {BodyState::Idle, Interacting::Idle, "Subobidle4legs", nullptr},
        {BodyState::Walking, Interacting::Idle, "Subobwalk4legs", nullptr},
        {BodyState::FallingLong, Interacting::Idle, "DerizFallLong", nullptr},
        {BodyState::Landing, Interacting::Idle, "DerizLandLong", nullptr},
        {BodyState::Idle, Interacting::Idle, "DerizLandLong", "Subobidle4legs"},  // waits behind the landing
        {BodyState::Idle, Interacting::PickedUpFish, "Subobidle2legsFish", nullptr},
        {BodyState::Walking, Interacting::PickedUpApple, "Subobwalk2legsApple", nullptr},
        {BodyState::LongIdle, Interacting::Idle, "DerizLongIdleStart", "DerizLongIdle"},
    };
    for (const Step& s : steps) {
        Enter(s.body, s.interacting);
        EXPECT_TRUE(Player()->IsPlaying(s.playing)) << s.playing;
        // A null `notYet` means that nothing is expected to be waiting behind the clip.
        if (s.notYet) {
            EXPECT_FALSE(Player()->IsPlaying(s.notYet)) << s.notYet;
        }
    }
    // Read one step after that walk ended: the speed stays on the clip's state when another clip
    // takes over.
    EXPECT_FLOAT_EQ(Player()->GetState("Subobwalk2legsApple")->speed, 2.5f);
    // Leaving out the second argument also resets the interaction to Idle, which brings back the
    // four-legged walk.
    Enter(BodyState::Walking);
    EXPECT_FLOAT_EQ(Player()->GetState("Subobwalk4legs")->speed, 3.1f);
}

TEST_F(CreatureAnimation, TheSpawnJumpWaitsForTheCameraAndLastsItsDuration) {
    LoadAnimated();
    // The world is already in PrePlay here, so the unfinished zoom is all that can hold the jump
    // back during the 30 frames.
    cameraScript->DoneZooming = false;
    WorldState::CurrentState = WorldState::State::PrePlay;
    Frames(30);
    EXPECT_NE(PlayerState::currentState, BodyState::Spawning);  // the zoom is not done
    // The body is kinematic even while waiting, so physics does not move the creature before its
    // jump.
    EXPECT_TRUE(creature->GetComponent<engine::Rigidbody>()->IsKinematic());
    cameraScript->DoneZooming = true;
    // Taken before the two frames below, so the measured 2 s cover the jump from its first frame.
    const float start = engine::Time::Now();
    float highest = -100;
    Frames(2);  // the creature's state reaches its animation in the frame after the jump began
    EXPECT_EQ(PlayerState::currentState, BodyState::Spawning);
    EXPECT_FLOAT_EQ(Player()->GetState("DerizSpawn")->speed, 1.0f / 2.0f);  // the clip lasts the jump
    // The limit of 5 s keeps a jump that never ends from hanging the test; the checks after the
    // loop then fail instead.
    while (WorldState::CurrentState == WorldState::State::PrePlay && engine::Time::Now() < start + 5) {
        highest = std::max(highest, creature->GetTransform()->Position().y);
        Frames(1);
    }
    EXPECT_NEAR(engine::Time::Now() - start, 2.0f, 0.05f);
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::ShortPause);
    EXPECT_NEAR(highest, 2.5f + 3.0f, 0.05f);  // out of Rir's head (1.5 + 1) and up by the jump height
    // The jump ends on the spawn marker at cell 3, and the body is handed back to physics.
    EXPECT_NEAR((creature->GetTransform()->Position() - Vector3(3, 0.5f, 0)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_FALSE(creature->GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(CreatureAnimation, InTheFirstLevelTheCreatureDropsFromAboveItsMarker) {
    LoadAnimated("W1 01 - Basic intro");
    cameraScript->DoneZooming = true;
    WorldState::CurrentState = WorldState::State::PrePlay;
    Frames(2);
    // The marker is at y 0.5, so the drop starts at 10.5. The bound of 10.4 leaves a little slack
    // and still shows that the creature has not begun to sink.
    EXPECT_GT(creature->GetTransform()->Position().y, 10.4f);  // starts ten above the marker and arcs up first
    EXPECT_TRUE(Player()->IsPlaying("DerizFallLong"));
    // Taken two frames into the drop; at 60 frames a second that is about 0.03 s, within the
    // tolerance of 0.05.
    const float start = engine::Time::Now();
    while (WorldState::CurrentState == WorldState::State::PrePlay && engine::Time::Now() < start + 5) Frames(1);
    EXPECT_NEAR(engine::Time::Now() - start, 3.0f, 0.05f);  // 1.5 x the spawn duration
}

// The jump starts from the Despawning state alone. The carried object is the one in the
// interaction's `objectInFront`, so the test sets that field directly instead of playing a
// pick-up.
TEST_F(CreatureAnimation, TheDespawnJumpLandsOnTheHeadAndLeavesTheCarriedObject) {
    LoadAnimated();
    engine::GameObject* head = engine::GameObject::Create("FallOnBedHead");
    head->GetTransform()->SetPosition({4, 2, 0});
    creature->GetComponent<PlayerDespawnController>()->Awake();  // finds the head made after the scene
    engine::GameObject* carried = engine::GameObject::Create("Pillow");
    carried->GetTransform()->SetParent(creature->GetTransform(), false);
    creature->GetComponent<PlayerInteraction>()->objectInFront = carried;
    PlayerState::currentState = BodyState::Despawning;
    // At 60 frames a second this is about 1.17 s, enough for the jump to be over.
    Frames(70);
    EXPECT_TRUE(creature->GetComponent<PlayerDespawnController>()->playerDespawned);
    // The landing point is one below the head object: 2 - 1 = 1.
    EXPECT_NEAR((creature->GetTransform()->Position() - Vector3(4, 1, 0)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(carried->GetTransform()->Parent(), nullptr);
    // The head is higher than the creature's start, so aiming straight at it would tilt the
    // creature upwards.
    EXPECT_NEAR(creature->GetTransform()->Forward().y, 0.0f, 1e-4f);  // it faces the head level
}

// The speed is the clip's length divided by the wanted time: 5 / 12.5 = 0.4, so five seconds of
// clip take 12.5 to play.
TEST_F(CreatureAnimation, TheSleepyClipIsStretchedToTwelveAndAHalfSeconds) {
    LoadAnimated();
    engine::GameObject* o = engine::GameObject::Create("Sleeper");
    auto* animation = o->AddComponent<engine::Animation>();
    animation->clips.push_back(walkertest::MakeClip("Sleepy", 5.0f, engine::WrapMode::Loop));
    o->AddComponent<LengthenSleepAnimation>();
    Frames(1);
    EXPECT_FLOAT_EQ(animation->GetState("Sleepy")->speed, 5.0f / 12.5f);
}

}  // namespace
}  // namespace creaturetest
