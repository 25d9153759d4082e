#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/level/MechanismFixture.h"

namespace mechanismtest {
namespace {

using walkertest::WalkTrace;

struct Scenario {
    const char* name;
    std::vector<std::string> map;
    std::function<void(WalkerLevel&, engine::Scene&)> extras;
    const char* trace;
    WorldState::State world;
    Vector3 finalDirection;
    // The walker states he went through on the way, in the order they first came.
    const char* states;
};

void PrintTo(const Scenario& c, std::ostream* os) { *os << c.name; }

const Vector3 RIGHT{1, 0, 0}, LEFT{-1, 0, 0}, FORWARD{0, 0, 1}, BACK{0, 0, -1};

// Rir walks a small level with fans, trampolines and portals until he is in bed or wakes up.
class MechanismLevels : public walkertest::WalkerTest, public ::testing::WithParamInterface<Scenario> {
protected:
    void SetUp() override {
        WalkerTest::SetUp();
        NameTheSolidLayer();
    }
    void TearDown() override {
        WalkerTest::TearDown();
        engine::ProjectSettings::Reset();
    }
};

TEST_P(MechanismLevels, RirReachesTheEndTheMechanismsLeadTo) {
    const Scenario& s = GetParam();
    WalkerLevel level;
    level.map = s.map;
    level.extras = s.extras;
    engine::GameObject* rir = Load(level);
    ASSERT_NE(rir, nullptr);
    std::string states;
    const WalkTrace trace = Walk(rir, 12, [&] {
        const char* name = "";
        switch (Walker(rir)->state->CurrentState()) {
            case EntityMovementStates::State::Walking: name = "W"; break;
            case EntityMovementStates::State::BeingBlown: name = "B"; break;
            case EntityMovementStates::State::Jumping: name = "J"; break;
            default: break;
        }
        if (*name && states.find(name) == std::string::npos) states += name;
        return WorldState::CurrentState == WorldState::State::YouWin ||
               WorldState::CurrentState == WorldState::State::Losing;
    });
    EXPECT_EQ(states, s.states);
    EXPECT_EQ(trace.Text(), s.trace);
    EXPECT_EQ(WorldState::CurrentState, s.world);
    EXPECT_TRUE(Walker(rir)->MoveDirection() == s.finalDirection);
    // He is still on his feet: his height never strays from the floor's.
    EXPECT_NEAR(rir->GetTransform()->Position().y, 1.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Mechanisms, MechanismLevels,
    ::testing::Values(
        // The fan above the gap's column carries him over it; he walks on the way he was going.
        Scenario{"BlownAcrossAGap",
                 {"  . ", ">.. ", "    ", "  .B"},
                 [](WalkerLevel& l, engine::Scene& s) { l.Fan(s, l.Cell(2, 0), BACK); },
                 "0,2 1,2 2,2 2,1 2,0",
                 WorldState::State::YouWin,
                 RIGHT,
                 "WB"},
        Scenario{"LaunchedOntoAPillow",
                 {">.   .B"},
                 [](WalkerLevel& l, engine::Scene& s) {
                     l.TrampolineTo(s, l.Cell(1, 0), l.Cell(5, 0));
                     l.Pillow(s, l.Cell(5, 0));
                 },
                 "0,0 1,0 2,0 3,0 4,0 5,0",
                 WorldState::State::YouWin,
                 RIGHT,
                 "WJ"},
        // In at the portal on the far side of his floor, out of the other beyond the gap.
        Scenario{"ThroughAPortal",
                 {">..    ...B", "           "},
                 [](WalkerLevel& l, engine::Scene& s) {
                     Link(Portal(l, s, l.Cell(3, 0) + Vector3(-0.5f, PORTAL_HEIGHT, 0), LEFT),
                          Portal(l, s, l.Cell(6, 0) + Vector3(0.5f, PORTAL_HEIGHT, 0), RIGHT));
                 },
                 "0,1 1,1 2,1 3,1 6,1 7,1 8,1 9,1",
                 WorldState::State::YouWin,
                 RIGHT,
                 "W"},
        // The same portals with a block in front of the exit: the entrance is a wall and turns him aside.
        Scenario{"TurnedAsideByAShutPortal",
                 {">..    #..B", "  B        "},
                 [](WalkerLevel& l, engine::Scene& s) {
                     Link(Portal(l, s, l.Cell(3, 0) + Vector3(-0.5f, PORTAL_HEIGHT, 0), LEFT),
                          Portal(l, s, l.Cell(6, 0) + Vector3(0.5f, PORTAL_HEIGHT, 0), RIGHT));
                 },
                 "0,1 1,1 2,1 v 2,1",
                 WorldState::State::YouWin,
                 BACK,
                 "W"},
        // Out of a portal straight into a fan's air, half way between two of its cells: the farther catches him
        // and the fan blows him the rest of the way.
        Scenario{"OutOfAPortalIntoTheWind",
                 {"      .  ", "      .  ", "      .  ", ">..   .  ", "      .  ", "      B  "},
                 [](WalkerLevel& l, engine::Scene& s) {
                     Link(Portal(l, s, l.Cell(3, 3) + Vector3(-0.5f, PORTAL_HEIGHT, 0), LEFT),
                          Portal(l, s, l.Cell(6, 2) + Vector3(0, PORTAL_HEIGHT, 0.5f), BACK));
                     l.Fan(s, l.Cell(6, 0), BACK, 3);
                 },
                 "0,2 1,2 2,2 3,2 v 6,4 6,3 6,2 6,1",
                 WorldState::State::YouWin,
                 BACK,
                 "WB"}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The developers' level of the mechanisms, from its scene file and the object templates, played to the bed.
class MechanismsTestLevel : public gametest::SceneFileTest {
protected:
};

TEST_F(MechanismsTestLevel, RirIsBlownLaunchedTurnedAndSentThroughToTheBed) {
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Test Level - Mechanisms"));
    engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
    ASSERT_NE(rir, nullptr);
    EntityMovement* walker = rir->GetComponent<EntityMovement>();
    bool blown = false, jumped = false, teleported = false;
    for (int i = 0; i < 60 * 30 && WorldState::CurrentState != WorldState::State::YouWin; ++i) {
        engine::Runtime::Get().Frame();
        blown |= walker->state->CurrentState() == EntityMovementStates::State::BeingBlown;
        jumped |= walker->state->CurrentState() == EntityMovementStates::State::Jumping;
        // Nothing but the portals takes him from the glove's column to the bed's.
        teleported |= rir->GetTransform()->Position().x > 10.5f;
    }
    EXPECT_EQ(WorldState::CurrentState, WorldState::State::YouWin);
    EXPECT_TRUE(blown);
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(teleported);
    EXPECT_NEAR(rir->GetTransform()->Position().x, 11.0f, 0.1f);
    EXPECT_NEAR(rir->GetTransform()->Position().y, 1.5f, 0.05f);
    // Both halves show their picture, and the fan's pipe runs.
    const std::vector<PortalScript*> portals = engine::FindObjectsOfType<PortalScript>();
    EXPECT_EQ(portals.size(), 2u);
    for (PortalScript* portal : portals) EXPECT_TRUE(portal->textureSet);
    EXPECT_TRUE(engine::GameObject::Find("Fan")->GetComponentInChildren<engine::Animation>()->IsPlaying());
}

// A block put in front of the exit: the entrance's wall (the template's mesh) turns him aside, and he never
// comes out on the bed's row.
TEST_F(MechanismsTestLevel, AShutPortalTurnsRirAsideAtItsWall) {
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Test Level - Mechanisms"));
    engine::GameObject* block = engine::GameObject::Create("Block");
    block->tag = "SolidObject";
    block->SetLayer(engine::ProjectSettings::NameToLayer("Solid Object"));
    block->GetTransform()->SetPosition({11, 0.6f, -2});
    block->AddComponent<engine::BoxCollider>()->SetSize({1, 1.2f, 1});
    engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
    EntityMovement* walker = rir->GetComponent<EntityMovement>();
    bool teleported = false, turnedAtTheWall = false;
    Vector3 last = walker->MoveDirection();
    for (int i = 0; i < 60 * 20 && WorldState::CurrentState != WorldState::State::YouWin; ++i) {
        engine::Runtime::Get().Frame();
        const Vector3 p = rir->GetTransform()->Position();
        teleported |= p.x > 10.5f;
        const Vector3 d = walker->MoveDirection();
        // The wall puts him on the cell in front of the portal, facing away from its right side.
        if (!(d == last) && d == Vector3(1, 0, 0) && std::abs(p.x - 8) < 0.1f && std::abs(p.z + 1) < 0.1f)
            turnedAtTheWall = true;
        last = d;
    }
    EXPECT_TRUE(turnedAtTheWall);
    EXPECT_FALSE(teleported);
    EXPECT_NE(WorldState::CurrentState, WorldState::State::YouWin);
}

}  // namespace
}  // namespace mechanismtest
