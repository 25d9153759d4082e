#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/GameFixture.h"

namespace engine {
class AnimationClip;
class GameObject;
class Scene;
}  // namespace engine
class EntityMovement;

namespace walkertest {

using engine::Vector3;

// The layers of a walker level: floors on 0, blocks on 9, mechanism triggers on 12 (never touched by a walker's
// ground collider, which stands on 4), the walker's feeler on 2 so rays pass it.
constexpr int FLOOR_LAYER = 0;
constexpr int SOLID_LAYER = 9;
constexpr int TRIGGER_LAYER = 12;
constexpr int FEELER_LAYER = 2;

Vector3 Facing(char c);

engine::Quaternion LookAlong(const Vector3& d);

// A small level on the grid, built in a code scene. Rows of the map run from far (+z) to near; columns from left
// (x 0) to the right. '.' floor, ' ' gap, '#' a block on a floor, 'B' the bed on a floor, and '^', '>', 'v', '<' the
// sleepwalker's start cell and facing. Mechanisms are added by the scenario's builder.
class WalkerLevel {
public:
    std::vector<std::string> map;
    std::function<void(WalkerLevel&, engine::Scene&)> extras;
    engine::Scene* scene = nullptr;
    engine::GameObject* rir = nullptr;
    // The credits scene's walker in place of the game's.
    bool creditsWalker = false;

    Vector3 Cell(int column, int row) const {
        return {static_cast<float>(column), 0.0f, static_cast<float>(static_cast<int>(map.size()) - 1 - row)};
    }

    engine::GameObject* Box(engine::Scene& s, const std::string& name, const Vector3& centre, const Vector3& size,
                            bool trigger, int layer, const std::string& tag = "Untagged",
                            engine::GameObject* parent = nullptr);

    void Floor(engine::Scene& s, const Vector3& cell);

    engine::GameObject* Block(engine::Scene& s, const Vector3& cell);

    // The sleepwalker: a body with a narrow ground collider standing on the floor and a wider feeler trigger that
    // meets what stands in the next cell a little past the cell centre.
    engine::GameObject* Sleepwalker(engine::Scene& s, const Vector3& cell, const Vector3& facing);

    engine::GameObject* Glove(engine::Scene& s, const Vector3& cell, const Vector3& facing);

    engine::GameObject* Pillow(engine::Scene& s, const Vector3& cell);

    // A fan block on a floor cell blowing along `facing`, with its air trigger and outer collider as children.
    engine::GameObject* Fan(engine::Scene& s, const Vector3& cell, const Vector3& facing, int range = 2);

    // A trampoline pad on a floor cell and its landing marker.
    engine::GameObject* TrampolineTo(engine::Scene& s, const Vector3& cell, const Vector3& target);

    // A portal whose blocking wall stands in `cell`, facing `facing`; walkers that touch the wall come out in
    // front of it.
    engine::GameObject* PortalWall(engine::Scene& s, const Vector3& cell, const Vector3& facing);

    void Build(engine::Scene& s);
};

// One scenario's trace: the cells the sleepwalker passed, in order, with a turn written as the new direction
// before the cell it starts from ("0,0 1,0 v 1,0 1,-1").
struct WalkTrace {
    std::vector<std::string> steps;
    std::string Text() const {
        std::string out;
        for (const std::string& s : steps) out += (out.empty() ? "" : " ") + s;
        return out;
    }
};

char DirectionLetter(const Vector3& d);

// A clip of that length owned by the runtime, for the characters' clip players.
engine::AnimationClip* MakeClip(const std::string& name, float length, engine::WrapMode wrap);

class WalkerTest : public gametest::GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The level's layer pairs that never touch; a new runtime starts from the physics defaults.
    static void IgnoreTheLevelsLayerPairs();

    // A fresh runtime whose frames are exactly one physics step each, on the same scenes and layer pairs.
    void OnePhysicsStepPerFrame();

    // Loads the level as the scene `name` and lets the sleepwalker walk (world state Playing).
    engine::GameObject* Load(WalkerLevel& level, const std::string& name = "Walker Level");

    static EntityMovement* Walker(engine::GameObject* o);

    static std::string CellText(const Vector3& p);

    // Runs frames for `seconds` of game time (or until `until` holds) and traces the sleepwalker's cells and
    // turns.
    WalkTrace Walk(engine::GameObject* o, float seconds, const std::function<bool()>& until = nullptr);

    std::shared_ptr<testsupport::CodeSceneSource> source;
};

}  // namespace walkertest
