#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "game/characters/CreatureFixture.h"
#include "game/characters/creature/PlayerSanityCheck.h"
#include "game/characters/creature/PlayerState.h"
#include "game/common/Extensions.h"

namespace creaturetest {
namespace {

using BodyState = PlayerState::State;
using Interacting = PlayerState::InteractingState;

TEST_F(CreatureTest, BodyStateBookkeepingSeesOnlyTheLastWriteOfAFrame) {
    LoadCreature({"..."});
    Frames(1);
    PlayerState::currentState = BodyState::Walking;
    PlayerState::currentState = BodyState::FallingShort;
    EXPECT_TRUE(PlayerState::StateChanged());
    creature->GetComponent<PlayerState>()->HandleState();
    EXPECT_EQ(PlayerState::PreviousState(), BodyState::FallingShort);
    EXPECT_FALSE(PlayerState::StateChanged());
    PlayerState::currentState = BodyState::Walking;
    creature->GetComponent<PlayerState>()->HandleState();
    PlayerState::Reset();
    EXPECT_EQ(PlayerState::PreviousState(), BodyState::Walking);  // Reset leaves the previous value
    EXPECT_TRUE(PlayerState::StateChanged());
    PlayerState::SetState(Interacting::PickedUpFish);
    PlayerState::SetState(Interacting::PickedUpFish);
    EXPECT_EQ(PlayerState::PreviousInteractingState(), Interacting::PickedUpFish);
}

TEST_F(CreatureTest, ATouchOnTheCarryingCreatureInteractsWhenReleasedWithinHalfASecond) {
    // The interaction zone: a dead-zone collider under the whole screen.
    LoadCreature({"..."}, true, [](WalkerLevel& l, engine::Scene& s) {
        l.Box(s, "DeadZone", {2, 5, 0}, {40, 0.1f, 40}, true, 25);
    });
    WorldState::CurrentState = WorldState::State::Playing;
    Frames(2);
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Touch;
    PlayerInteraction* interaction = creature->GetComponent<PlayerInteraction>();
    struct Case {
        bool carrying;
        float heldSeconds;
        InputState onRelease;
        int framesAfter;
    };
    const Case cases[] = {{true, 0.4f, InputState::Interact, 50},
                          {true, 0.6f, InputState::Interact, 50},
                          {false, 0.2f, InputState::Idle, 2},
                          {true, 0.1f, InputState::Interact, 2},
                          // released within 0.5 s of the interaction touch before it
                          {false, 0.1f, InputState::Interact, 2}};
    for (const Case& c : cases) {
        interaction->objectInFront = c.carrying ? engine::GameObject::Find("HUD") : nullptr;
        engine::Input::QueueTouch(0, {100, 100}, true);
        Frames(1);
        EXPECT_EQ(Movement()->GetInputState(), c.carrying ? InputState::Idle : InputState::FreeMovement);
        for (float t = 0; t < c.heldSeconds; t += 0.02f) Frames(1);
        engine::Input::QueueTouch(0, {100, 100}, false);
        Frames(1);
        // A held touch on the carrying creature keeps renewing its start, so the release still interacts; one
        // that began on empty ground became a movement touch.
        EXPECT_EQ(Movement()->GetInputState(), c.onRelease) << c.carrying << " " << c.heldSeconds;
        Frames(c.framesAfter);
    }
}

TEST_F(CreatureTest, AHeldTouchSteersTheCreatureTowardTheTouchedPoint) {
    LoadCreature({"......"});
    WorldState::CurrentState = WorldState::State::Playing;
    Frames(2);
    const float x0 = creature->GetTransform()->Position().x;
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Touch;
    // The camera looks straight down on (2, 0); 60 pixels a unit: this point lies about 4 units to the right.
    engine::Input::QueueTouch(0, {640, 300}, true);
    Frames(1);
    EXPECT_EQ(Movement()->GetInputState(), InputState::FreeMovement);
    for (int i = 0; i < 25; ++i) {
        engine::Input::QueueTouch(0, {640, 300}, true);
        Frames(1);
    }
    const float moved = creature->GetTransform()->Position().x - x0;
    EXPECT_NEAR(moved, 1.25f, 0.15f);  // 1 rising to 4 units a second over the first half second
    EXPECT_EQ(PlayerState::currentState, BodyState::Walking);
    EXPECT_GT(creature->GetTransform()->Forward().x, 0.9f);
    engine::Input::QueueTouch(0, {640, 300}, false);
    Frames(2);
    const float stopped = creature->GetTransform()->Position().x;
    Frames(10);
    EXPECT_NEAR(creature->GetTransform()->Position().x, stopped, 0.05f);
}

TEST_F(CreatureTest, TheMouseButtonStartsAndStopsTheCreature) {
    LoadCreature({"......"});
    WorldState::CurrentState = WorldState::State::Playing;
    Frames(2);
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Mouse;
    engine::Input::QueueMousePosition({640, 300});
    engine::Input::QueueMouseButton(0, true);
    Frames(1);
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Mouse;
    EXPECT_EQ(Movement()->GetInputState(), InputState::FreeMovement);
    const float x0 = creature->GetTransform()->Position().x;
    Frames(20);
    EXPECT_GT(creature->GetTransform()->Position().x, x0 + 0.5f);
    engine::Input::QueueMouseButton(0, false);
    Frames(2);  // the frame's physics steps come before its input step
    EXPECT_EQ(Movement()->GetInputState(), InputState::Idle);
    EXPECT_FALSE(Movement()->IsMoving());
}

TEST_F(CreatureTest, ThePadMovesTheCreatureAtFullSpeedWithoutARamp) {
    engine::Gamepad::QueueConnect("Test Pad");
    LoadCreature({"......", "......", "......"});
    WorldState::CurrentState = WorldState::State::Playing;
    Frames(2);
    engine::Gamepad::QueueStick(engine::GamepadSide::Left, {1, 0});
    Frames(40);  // the hub's smoothed movement settles on the stick
    EXPECT_TRUE(ControllerHandler::ControllerEnabled());
    EXPECT_EQ(Movement()->GetInputState(), InputState::FreeMovement);
    const Vector3 before = creature->GetTransform()->Position();
    Frames(1);
    const Vector3 step = creature->GetTransform()->Position() - before;
    EXPECT_NEAR(Extensions::XZMagnitude(Vector3::Zero(), step), 4.0f * 0.02f, 0.01f);
    engine::Gamepad::QueueStick(engine::GamepadSide::Left, {0, 0});
    Frames(3);
    EXPECT_EQ(Movement()->GetInputState(), InputState::Idle);
}

TEST_F(CreatureTest, TheDeadDiscAroundTheCreaturesSpotBlocksThePointer) {
    LoadCreature({"..."});
    Frames(1);
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Mouse;
    struct Case {
        float x, y;
        bool allowed;
    };
    // The disc is centred 24 pixels (0.04 of 600) below where the creature shows, with a radius of about 44.7
    // pixels.
    const engine::Vector3 shown =
        engine::Camera::Main()->WorldToScreenPoint(Movement()->GetGameObject()->GetTransform()->Position());
    for (const Case& c : {Case{0, -24, false}, Case{40, -24, false}, Case{45, -24, true}, Case{0, 100, true}}) {
        engine::Input::QueueMousePosition({shown.x + c.x, shown.y + c.y});
        Frames(1);
        EXPECT_EQ(Movement()->InputAllowed(), c.allowed) << c.x << "," << c.y;
    }
}

TEST_F(CreatureTest, PointerSpeedRisesFromOneToFourOverHalfASecond) {
    LoadCreature({"..."});
    PlayerRaycastMovement* m = Movement();
    Frames(1);
    m->accelerationStartTime = engine::Time::Now();
    EXPECT_FLOAT_EQ(m->AccelerationFactor(), 0.25f);
    Frames(13);  // 0.26 s
    EXPECT_NEAR(m->AccelerationFactor(), 0.25f + 0.75f * 0.52f, 1e-3f);
    Frames(20);
    EXPECT_FLOAT_EQ(m->AccelerationFactor(), 1.0f);
    m->accelerationDuration = 0.0f;
    m->accelerationStartTime = engine::Time::Now();
    EXPECT_FLOAT_EQ(m->AccelerationFactor(), 1.0f);  // 0 / 0 counts as done
}

TEST_F(CreatureTest, FallsAndLandingsFollowTheFallSpeed) {
    // High above the floor, no gravity of its own: the test sets the fall speed each step.
    LoadCreature({"..."}, false);
    WorldState::CurrentState = WorldState::State::Playing;
    Body()->SetPosition({0, 30, 0});
    Frames(2);
    struct Step {
        float fallSpeed;
        int steps;
        BodyState expected;
    };
    const Step steps[] = {
        {-2.0f, 3, BodyState::Idle},                                           // not fast enough
        {-2.2f, 1, BodyState::FallingShort},                                   // past 2.1
        {-9.0f, 15, BodyState::FallingShort},                                  // fast, but not yet 0.31 s in the air
        {-9.0f, 2, BodyState::FallingLong},   {-0.5f, 1, BodyState::Landing},  // slowed by more than 2.08 in one step
        {0.0f, 1, BodyState::Idle},                                            // landing lasts one step
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.steps; ++i) {
            Body()->SetPosition({0, 30, 0});
            Body()->SetVelocity({0, s.fallSpeed, 0});
            Frames(1);
        }
        EXPECT_EQ(PlayerState::currentState, s.expected) << s.fallSpeed;
    }
    // While carrying, a fall is not recorded.
    PlayerState::currentInteractingState = Interacting::PickedUpApple;
    Body()->SetVelocity({0, -5, 0});
    Frames(1);
    EXPECT_EQ(PlayerState::currentState, BodyState::Idle);
}

TEST_F(CreatureTest, PushingIntoAnInvisibleWallSlidesAlongADiagonal) {
    LoadCreature({"..."});
    PlayerRaycastMovement* m = Movement();
    Frames(1);
    m->wallNormal = {-1, 0, 0};  // a wall on the +x side
    const Vector3 first = m->WallSlideDirection({1, 0, 0.2f});
    EXPECT_EQ(first, Vector3(1, 0, 1).Normalized());
    m->accelerationStartTime = -5;
    EXPECT_EQ(m->WallSlideDirection({1, 0, 0.1f}), first);  // kept while within 0.68
    EXPECT_FLOAT_EQ(m->accelerationStartTime, -5.0f);
    EXPECT_EQ(m->WallSlideDirection({1, 0, -0.6f}), Vector3(1, 0, -1).Normalized());  // a new one restarts
    EXPECT_FLOAT_EQ(m->accelerationStartTime, engine::Time::Now());
    EXPECT_EQ(m->WallSlideDirection({-1, 0, 0.3f}), Vector3(-1, 0, 0.3f).Normalized());  // away from the wall
}

TEST_F(CreatureTest, LeavingTheLevelsFarSidesRestartsIt) {
    for (auto [position, reloads] : {std::pair{Vector3(-60, 0.5f, -60), false},
                                     {Vector3(0, -51, 0), true},
                                     {Vector3(51, 0.5f, 0), true},
                                     {Vector3(0, 0.5f, 51), true}}) {
        LoadCreature({"..."});
        creature->AddComponent<PlayerSanityCheck>();
        log.Clear();
        Body()->SetPosition(position);
        Frames(1);
        // The test scene is no level, so the director refuses the reload with a warning naming it.
        EXPECT_EQ(log.Contains("ReloadCurrentLevel"), reloads) << position.x << "," << position.y << "," << position.z;
    }
}

// ---- Gravity volumes ----

class CreatureGravity : public CreatureTest {
protected:
    engine::GameObject* Volume(engine::Scene& s, const std::string& tag, const Vector3& position, const Vector3& scale,
                               const Vector3& forward) {
        engine::GameObject* o = level.Box(s, tag, position, {1, 1, 1}, true, 12, tag);
        o->GetTransform()->SetRotation(engine::Quaternion::LookRotation(forward));
        o->GetTransform()->SetLocalScale(scale);
        return o;
    }
};

TEST_F(CreatureGravity, ASlopeBlendsGravityInAndOutAtItsEnds) {
    engine::GameObject* slope = nullptr;
    LoadCreature({"..."}, true, [&](WalkerLevel&, engine::Scene& s) {
        slope = Volume(s, "Slope", {0, 0, 10}, {1, 1, 2}, {0, 0, 1});
        slope->AddComponent<SlopeGravity>();
    });
    Frames(1);
    auto info = slope->GetComponent<SlopeGravity>()->GetSlopeInformation(0);
    Gravity()->slopes.push_back(info);
    const Vector3 down{0, -1, 0}, slopeDown = Vector3(0, -1, 1).Normalized();
    struct Case {
        float t;
        Vector3 direction;
    };
    for (const Case& c : {Case{0, down}, Case{0.055f, Vector3::Slerp(down, slopeDown, 0.5f)}, Case{0.5f, slopeDown},
                          Case{1, down}, Case{-3, down}}) {
        const Vector3 at = info->StartPosition + (info->EndPosition - info->StartPosition) * c.t;
        Body()->SetPosition(at);
        Gravity()->FixedUpdate();  // the step alone: the body standing in the volume would also enter it
        EXPECT_NEAR((Gravity()->gravityDirection - c.direction).Magnitude(), 0.0f, 1e-3f) << c.t;
        EXPECT_NEAR(Gravity()->gravity.Magnitude(), 9.81f, 1e-3f);
    }
}

TEST_F(CreatureGravity, ASlopePressesIntoItsSurfaceAndTiltsMovesUphillWhicheverWayItRises) {
    const std::vector<Vector3> rises = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    std::vector<engine::GameObject*> slopes;
    LoadCreature({"..."}, true, [&](WalkerLevel&, engine::Scene& s) {
        for (size_t i = 0; i < rises.size(); ++i)
            slopes.push_back(Volume(s, "Slope", {10.0f * static_cast<float>(i), 0, 10}, {1, 1, 1}, rises[i]));
        for (engine::GameObject* o : slopes) o->AddComponent<SlopeGravity>();
    });
    Frames(1);
    for (size_t i = 0; i < rises.size(); ++i) {
        const SlopeGravity* g = slopes[i]->GetComponent<SlopeGravity>();
        const Vector3 rise = rises[i], up{0, 1, 0};
        SCOPED_TRACE(std::to_string(rise.x) + "," + std::to_string(rise.z));
        // Down and along the way it rises: into the 45-degree surface.
        EXPECT_NEAR((g->Gravity - (rise - up).Normalized()).Magnitude(), 0.0f, 1e-5f);
        // A move toward the top goes up the surface; the frame's up is the surface's normal.
        EXPECT_NEAR((g->Rotation * rise - (rise + up).Normalized()).Magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR((g->Rotation * up - (up - rise).Normalized()).Magnitude(), 0.0f, 1e-5f);
        // Its line runs from the near bottom edge to the far top edge (0.34 on past both).
        EXPECT_GT(Vector3::Dot(g->EndPosition - g->StartPosition, rise), 1.0f);
        EXPECT_NEAR(g->EndPosition.y - g->StartPosition.y, 1.0f, 1e-5f);
    }
}

TEST_F(CreatureGravity, LeavingStairsRoundsToTheSideLeftBy) {
    engine::GameObject* stairs = nullptr;
    LoadCreature({"..."}, true, [&](WalkerLevel&, engine::Scene& s) {
        stairs = Volume(s, "Stairs", {0, 0, 10}, {1, 1, 2}, {0, 0, 1});
        auto* g = stairs->AddComponent<StairsGravity>();
        g->from = StairsGravity::Gravity::PullY;
        g->to = StairsGravity::Gravity::PushZ;
    });
    WorldState::CurrentState = WorldState::State::Playing;
    Frames(1);
    struct Case {
        float t;
        Vector3 gravity;
    };
    for (const Case& c : {Case{0.5f, {0, -1, 0}}, Case{0.51f, {0, 0, 1}}}) {
        auto info = stairs->GetComponent<StairsGravity>()->GetStairsInformation(Gravity()->entityHeight);
        Gravity()->stairs = info;
        Body()->SetPosition(info->StartPosition + (info->EndPosition - info->StartPosition) * c.t);
        Gravity()->OnTriggerExit(stairs->GetComponent<engine::Collider>());
        EXPECT_EQ(Gravity()->gravityDirection, c.gravity) << c.t;
        EXPECT_EQ(Movement()->GetGroundState(), GroundState::Floor);
        EXPECT_FALSE(Gravity()->InGravityChanger());
    }
}

TEST_F(CreatureGravity, VolumesAreIgnoredInTheIntroAndBeforeTheFirstFrame) {
    engine::GameObject* slope = nullptr;
    LoadCreature({"..."}, true, [&](WalkerLevel&, engine::Scene& s) {
        slope = Volume(s, "Slope", {0, 0, 10}, {1, 1, 2}, {0, 0, 1});
        slope->AddComponent<SlopeGravity>();
    });
    engine::Collider* trigger = slope->GetComponent<engine::Collider>();
    Gravity()->OnTriggerEnter(trigger);  // before the first frame
    EXPECT_FALSE(Gravity()->OnSlope());
    Frames(1);
    for (auto world : {WorldState::State::Intro, WorldState::State::PrePlay}) {
        WorldState::CurrentState = world;
        Gravity()->OnTriggerEnter(trigger);
        EXPECT_FALSE(Gravity()->OnSlope());
    }
    WorldState::CurrentState = WorldState::State::Playing;
    Gravity()->OnTriggerEnter(trigger);
    Gravity()->OnTriggerEnter(trigger);
    EXPECT_EQ(Gravity()->slopes.size(), 2u);  // entered twice without leaving
    EXPECT_EQ(Movement()->GetGroundState(), GroundState::Slope);
    Gravity()->OnTriggerExit(trigger);
    EXPECT_TRUE(Gravity()->slopes.empty());  // one exit removes both
    EXPECT_EQ(Movement()->AddedRotation, engine::Quaternion::Identity());
}

TEST_F(CreatureGravity, OfTwoOverlappingSlopesTheOneNearerItsMiddleDrives) {
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    LoadCreature({"..."}, true, [&](WalkerLevel&, engine::Scene& s) {
        a = Volume(s, "Slope", {0, 0, 10}, {1, 1, 2}, {0, 0, 1});
        a->AddComponent<SlopeGravity>();
        b = Volume(s, "Slope", {0, 0, 10}, {1, 1, 2}, {0, 0, 1});
        b->AddComponent<SlopeGravity>();
    });
    Frames(1);
    auto first = a->GetComponent<SlopeGravity>()->GetSlopeInformation(0);
    auto second = b->GetComponent<SlopeGravity>()->GetSlopeInformation(0);
    const Vector3 middle = (first->StartPosition + first->EndPosition) * 0.5f;
    EXPECT_EQ(GravityVolume::ClosestSlope({first, second}, middle), first);  // a tie: the earlier
    second->StartPosition = second->StartPosition + Vector3(0, 0, 0.5f);
    EXPECT_EQ(GravityVolume::ClosestSlope({first, second}, middle + Vector3(0, 0, 0.25f)), second);
}


// ---- Climbing ----

// Deriz walks east along a row: a piece rising from x 2 onto two raised cells (x 3 and 4, their tops one unit up),
// the same piece turned round at x 5 leading down again, then floor. The pieces are the level tool's templates.
// The game's frames are 60 a second against a physics step of 0.02 s, so some frames have no step; a fast screen's
// have fewer, a slow machine's several steps a frame; the other creature tests run one step a frame.
class CreatureClimb : public CreatureTest {
protected:
    void StartAt(double frameSeconds) {
        engine::RuntimeOptions options;
        options.frameSeconds = frameSeconds;
        engine::Runtime::Create(options);
        IgnoreTheLevelsLayerPairs();
        engine::Scenes::SetSource(source);
        engine::Runtime::Get().frameStarted +=
            engine::Delegate<>::Callable([] { engine::Input::BeginFrame(engine::Time::UnscaledDeltaTime()); });
        engine::Screen::SetResolution(800, 600, false);
        ControllerHandler::ControlMode = ControllerHandler::ControlType::Touch;
    }
    void Piece(const std::string& name, int x, float turn) {
        engine::GameObject* original = engine::Resources::Load<engine::GameObject>(name);
        ASSERT_NE(original, nullptr) << name;
        engine::Instantiate(original)->GetTransform()->SetPositionAndRotation({static_cast<float>(x), 0, 0},
                                                                             engine::Quaternion::Euler(0, turn, 0));
    }
};

TEST_F(CreatureClimb, DerizWalksUpAndDownEachPieceAndStaysOnItAtEveryFrameRate) {
    enum class Hand { Pad, Touch };
    struct Case {
        const char* piece;
        double frameSeconds;
        Hand hand;
    };
    std::vector<Case> cases;
    for (const char* piece : {"Mechanisms/Slope", "Mechanisms/Stairs"})
        for (double frame : {1.0 / 144.0, 1.0 / 60.0, 0.02, 0.1})
            for (Hand hand : {Hand::Pad, Hand::Touch}) cases.push_back({piece, frame, hand});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + " at " + std::to_string(1.0 / c.frameSeconds) + " frames a second" +
                     (c.hand == Hand::Pad ? " by the pad" : " by touch"));
        StartAt(c.frameSeconds);
        ASSERT_TRUE(engine::ProjectSettings::Load(std::string(ULORRA_ASSETS_DIR) + "/project.yaml"));
        if (c.hand == Hand::Pad) engine::Gamepad::QueueConnect("Test Pad");
        LoadCreature({"..    ...."}, true, [](WalkerLevel& l, engine::Scene& s) {
            for (int x : {2, 5}) l.Floor(s, l.Cell(x, 0));
            for (int x : {3, 4}) l.Box(s, "Floor", {static_cast<float>(x), 0, 0}, {1, 2, 1}, false, 0, "Floor");
        });
        Piece(c.piece, 2, 90);
        Piece(c.piece, 5, -90);
        WorldState::CurrentState = WorldState::State::Playing;
        Frames(2);
        if (c.hand == Hand::Pad) engine::Gamepad::QueueStick(engine::GamepadSide::Left, {0.7071f, 0.7071f});  // +x
        float top = 0, lowest = 10;
        bool fell = false;
        for (float t = 0; t < 6.0f && creature->GetTransform()->Position().x < 7.6f; t += c.frameSeconds) {
            // The camera looks straight down on (2, 0), 60 pixels a unit: the finger on the point (8.5, 0).
            if (c.hand == Hand::Touch) engine::Input::QueueTouch(0, {790, 300}, true);
            Frames(1);
            const Vector3 p = creature->GetTransform()->Position();
            if (p.x > 3.2f && p.x < 4.8f) {
                top = std::max(top, p.y);
                lowest = std::min(lowest, p.y);
            }
            fell = fell || PlayerState::currentState == BodyState::FallingShort ||
                   PlayerState::currentState == BodyState::FallingLong;
        }
        const Vector3 end = creature->GetTransform()->Position();
        EXPECT_GT(end.x, 7.5f);           // up, over the raised cells and down the far side
        EXPECT_NEAR(top, 1.5f, 0.1f);     // on top of the raised cells, never above them
        EXPECT_NEAR(lowest, 1.5f, 0.1f);  // nor sunk into them
        EXPECT_NEAR(end.y, 0.5f, 0.1f);   // back on the floor
        EXPECT_FALSE(fell);
        EXPECT_FALSE(Gravity()->InGravityChanger());
    }
}

}  // namespace
}  // namespace creaturetest
