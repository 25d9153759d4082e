#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/walker/EntityMovement.h"

namespace walkertest {
namespace {

constexpr int WALL_LAYER = 19;

class PlankWalls : public WalkerTest {};

// A walker that has crossed a plank (left its "IgnoreWalls" trigger) treats the floors' invisible walls as it did
// before it: the sleepwalker, for whom they never count, walks past the edge's wall and falls; a walker for whom
// they count (a dog) turns at it.
TEST_F(PlankWalls, LeavingAPlankGivesBackTheWalkersOwnWallSetting) {
    struct Case {
        const char* name;
        bool affected;
        bool turns;
    };
    for (const Case& c : {Case{"sleepwalker", false, false}, Case{"dog", true, true}}) {
        SCOPED_TRACE(c.name);
        engine::Physics::IgnoreLayerCollision(EntityMovement::WATER_LAYER, WALL_LAYER);
        WalkerLevel level;
        level.map = {">..."};
        level.extras = [&c](WalkerLevel& l, engine::Scene& s) {
            l.Box(s, "IgnoreWallsTrigger", l.Cell(1, 0) + Vector3(0, 0.5f, 0), {1, 1, 1}, true, TRIGGER_LAYER,
                  "IgnoreWalls");
            l.Box(s, "Wall", l.Cell(3, 0) + Vector3(0.55f, 0.5f, 0), {0.1f, 1, 1}, false, WALL_LAYER, "InvisibleWall");
            l.rir->GetComponent<EntityMovement>()->affectedByInvisibleWalls = c.affected;
        };
        engine::GameObject* rir = Load(level, std::string("Plank walls ") + c.name);
        const WalkTrace trace = Walk(rir, 2.5f);
        EXPECT_EQ(trace.Text().find('v') != std::string::npos, c.turns) << trace.Text();
        EXPECT_EQ(Walker(rir)->affectedByInvisibleWalls, c.affected);
        if (!c.turns) {
            EXPECT_GT(rir->GetTransform()->Position().x, 3.5f) << trace.Text();
        }
    }
}

}  // namespace
}  // namespace walkertest
