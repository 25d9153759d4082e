#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"

namespace walkertest {
namespace {

// Rir walks east over a hill: a piece rising from x 2 onto two raised cells (x 3 and 4, their tops one unit up)
// and the same piece turned round at x 5 leading down again, then on to the bed. The pieces are the level tool's
// templates (Mechanisms/Ramp, Slope and Stairs).
class Inclines : public WalkerTest {
protected:
    engine::GameObject* Piece(const std::string& name, int x, float turn) {
        engine::GameObject* original = engine::Resources::Load<engine::GameObject>(name);
        if (!original) {
            for (const std::string& e : engine::Resources::LastErrors()) ADD_FAILURE() << e;
            return nullptr;
        }
        engine::GameObject* o = engine::Instantiate(original);
        o->GetTransform()->SetPositionAndRotation({static_cast<float>(x), 0, 0}, engine::Quaternion::Euler(0, turn, 0));
        return o;
    }
    WalkerLevel level;
};

TEST_F(Inclines, RirWalksUpAndDownEachPieceWithoutFalling) {
    for (const char* piece : {"Mechanisms/Ramp", "Mechanisms/Slope", "Mechanisms/Stairs"}) {
        SCOPED_TRACE(piece);
        OnePhysicsStepPerFrame();
        // The templates name the project's tags and layers.
        ASSERT_TRUE(engine::ProjectSettings::Load(std::string(ULORRA_ASSETS_DIR) + "/project.yaml"));
        level.map = {">.    ..B"};
        level.extras = [](WalkerLevel& l, engine::Scene& s) {
            for (int x : {2, 5}) l.Floor(s, l.Cell(x, 0));
            for (int x : {3, 4})
                l.Box(s, "Floor", {static_cast<float>(x), 0, 0}, {1, 2, 1}, false, FLOOR_LAYER, "Floor");
        };
        engine::GameObject* rir = Load(level);
        ASSERT_TRUE(Piece(piece, 2, 90) && Piece(piece, 5, -90));
        engine::Rigidbody* body = rir->GetComponent<engine::Rigidbody>();
        float top = 0;
        bool fell = false, gravityWentOff = false;
        for (int i = 0; i < 50 * 8 && WorldState::CurrentState != WorldState::State::YouWin; ++i) {
            engine::Runtime::Get().Frame();
            const Vector3 p = rir->GetTransform()->Position();
            if (p.x > 3.2f && p.x < 4.8f) top = std::max(top, p.y);
            fell = fell || SleepwalkerState::CurrentState == SleepwalkerState::State::Falling;
            gravityWentOff = gravityWentOff || !body->UseGravity();
        }
        EXPECT_EQ(WorldState::CurrentState, WorldState::State::YouWin);
        EXPECT_NEAR(top, 2.5f, 0.1f);  // on the raised cells, one unit up
        EXPECT_FALSE(fell);
        EXPECT_TRUE(gravityWentOff);      // each surface is a ramp's, which takes his gravity while he touches it
        EXPECT_TRUE(body->UseGravity());  // back on the floor, gravity acts again
        EXPECT_NEAR(rir->GetTransform()->Position().y, 1.5f, 0.1f);
    }
}

}  // namespace
}  // namespace walkertest
