#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeRegistry.h"
#include "game/GameFixture.h"
#include "game/GameTypes.h"
#include "game/characters/sleepwalker/GoalTrigger.h"
#include "game/characters/sleepwalker/SleepwalkerSpawnpoint.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/characters/walker/GloveDirectionChanger.h"
#include "game/characters/walker/JumpTarget.h"
#include "game/flow/director/WorldState.h"
#include "game/level/credits/EndSceneEntityMovement.h"
#include "game/level/mechanisms/FanBlower.h"
#include "game/level/mechanisms/PortalScript.h"
#include "game/level/mechanisms/Trampoline.h"

namespace walkertest {

using engine::Vector3;

// The layers of a walker level: floors on 0, blocks on 9, mechanism triggers on 12 (never touched by a walker's
// ground collider, which stands on 4), the walker's feeler on 2 so rays pass it.
constexpr int FLOOR_LAYER = 0;
constexpr int SOLID_LAYER = 9;
constexpr int TRIGGER_LAYER = 12;
constexpr int FEELER_LAYER = 2;

inline Vector3 Facing(char c) {
    switch (c) {
        case '>': return {1, 0, 0};
        case '<': return {-1, 0, 0};
        case 'v': return {0, 0, -1};
        default: return {0, 0, 1};
    }
}

inline engine::Quaternion LookAlong(const Vector3& d) { return engine::Quaternion::LookRotation(d, Vector3::Up()); }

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
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* o = testsupport::BuildObject(s, name, parent);
        o->tag = tag;
        o->SetLayer(layer);
        // A child's centre is local to its parent.
        if (parent) o->GetTransform()->SetLocalPosition(centre);
        else o->GetTransform()->SetPosition(centre);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }

    void Floor(engine::Scene& s, const Vector3& cell) {
        Box(s, "Floor", cell + Vector3(0, -0.5f, 0), {1, 1, 1}, false, FLOOR_LAYER, "Floor");
    }

    engine::GameObject* Block(engine::Scene& s, const Vector3& cell) {
        return Box(s, "Block", cell + Vector3(0, 0.6f, 0), {1, 1.2f, 1}, false, SOLID_LAYER, "SolidObject");
    }

    // The sleepwalker: a body with a narrow ground collider standing on the floor and a wider feeler trigger that
    // meets what stands in the next cell a little past the cell centre.
    engine::GameObject* Sleepwalker(engine::Scene& s, const Vector3& cell, const Vector3& facing) {
        engine::GameObject* o = testsupport::BuildObject(s, "Sleepwalker");
        o->tag = "Sleepwalker";
        o->GetTransform()->SetPositionAndRotation(cell + Vector3(0, 1.5f, 0), LookAlong(facing));
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        engine::GameObject* ground = testsupport::BuildObject(s, "Body", o);
        ground->SetLayer(EntityMovement::WATER_LAYER);
        auto* capsule = ground->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.25f);
        capsule->SetHeight(1.5f);
        capsule->SetCenter({0, -0.75f, 0});
        engine::GameObject* feeler = Box(s, "Feeler", {}, {0.9f, 1.0f, 0.9f}, true, FEELER_LAYER, "Sleepwalker", o);
        feeler->GetTransform()->SetLocalPosition({0, -0.7f, 0});
        // The fall controller's ground marker: its bottom 0.48 above the floor he stands on.
        testsupport::BuildObject(s, "GroundCollider", o)->GetTransform()->SetLocalPosition({0, -1.02f, 0});
        testsupport::BuildObject(s, "Model", o);
        EntityMovement* walker =
            creditsWalker ? o->AddComponent<EndSceneEntityMovement>() : o->AddComponent<EntityMovement>();
        walker->pausesOnRespawn = true;
        o->AddComponent<SleepwalkerState>();
        return o;
    }

    engine::GameObject* Glove(engine::Scene& s, const Vector3& cell, const Vector3& facing) {
        engine::GameObject* o = Box(s, "Glove", cell + Vector3(0, 0.25f, 0), {0.8f, 0.5f, 0.8f}, true, TRIGGER_LAYER);
        o->GetTransform()->SetRotation(LookAlong(facing));
        o->AddComponent<GloveDirectionChanger>();
        return o;
    }

    engine::GameObject* Pillow(engine::Scene& s, const Vector3& cell) {
        return Box(s, "Pillow", cell + Vector3(0, 0.4f, 0), {0.8f, 0.8f, 0.8f}, true, TRIGGER_LAYER);
    }

    // A fan block on a floor cell blowing along `facing`, with its air trigger and outer collider as children.
    engine::GameObject* Fan(engine::Scene& s, const Vector3& cell, const Vector3& facing, int range = 2) {
        engine::GameObject* o =
            Box(s, "Fan", cell + Vector3(0, 0.5f, 0), {0.9f, 0.9f, 0.9f}, false, SOLID_LAYER, "SolidObject");
        o->GetTransform()->SetRotation(LookAlong(facing));
        Box(s, "AirCollider", {}, {1, 1, 1}, true, TRIGGER_LAYER, "FanBlower", o);
        Box(s, "FanCollider", {}, {1, 1, 1}, true, TRIGGER_LAYER, "Untagged", o);
        testsupport::BuildObject(s, "blower_wind", o);
        auto* fan = o->AddComponent<FanBlower>();
        fan->range = range;
        fan->solidObjectLayer = 1 << SOLID_LAYER;
        fan->otherFanLayer = 1 << SOLID_LAYER;
        return o;
    }

    // A trampoline pad on a floor cell and its landing marker.
    engine::GameObject* TrampolineTo(engine::Scene& s, const Vector3& cell, const Vector3& target) {
        engine::GameObject* marker = testsupport::BuildObject(s, "JumpTarget");
        marker->GetTransform()->SetPosition(target);
        auto* jumpTarget = marker->AddComponent<JumpTarget>();
        // Tall enough that a walker coming down from a jump meets it before the jump ends.
        engine::GameObject* o =
            Box(s, "Trampoline", cell + Vector3(0, 1.0f, 0), {0.8f, 2.0f, 0.8f}, true, TRIGGER_LAYER, "Trampoline");
        o->AddComponent<Trampoline>()->target = jumpTarget;
        return o;
    }

    // A portal whose blocking wall stands in `cell`, facing `facing`; walkers that touch the wall come out in
    // front of it.
    engine::GameObject* PortalWall(engine::Scene& s, const Vector3& cell, const Vector3& facing) {
        engine::GameObject* root = testsupport::BuildObject(s, "PortalRoot");
        root->GetTransform()->SetPositionAndRotation(cell + Vector3(0, 1.5f, 0), LookAlong(facing));
        engine::GameObject* holder = testsupport::BuildObject(s, "Portal", root);
        engine::GameObject* inner = testsupport::BuildObject(s, "PortalPlane", holder);
        inner->AddComponent<PortalScript>();
        Box(s, "Entry", {0, -0.9f, 0}, {1, 1.2f, 0.2f}, false, SOLID_LAYER, "PortalEntry", root);
        return root;
    }

    void Build(engine::Scene& s) {
        scene = &s;
        for (int row = 0; row < static_cast<int>(map.size()); ++row) {
            for (int column = 0; column < static_cast<int>(map[row].size()); ++column) {
                const char c = map[row][column];
                const Vector3 cell = Cell(column, row);
                if (c == ' ') continue;
                Floor(s, cell);
                if (c == '#') Block(s, cell);
                if (c == 'B') {
                    engine::GameObject* bed =
                        Box(s, "Bed", cell + Vector3(0, 0.5f, 0), {0.9f, 1, 0.9f}, true, TRIGGER_LAYER, "Bed");
                    bed->AddComponent<GoalTrigger>();
                }
                if (c == '^' || c == '>' || c == 'v' || c == '<') rir = Sleepwalker(s, cell, Facing(c));
            }
        }
        if (extras) extras(*this, s);
    }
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

inline char DirectionLetter(const Vector3& d) {
    if (d.x > 0.5f) return '>';
    if (d.x < -0.5f) return '<';
    if (d.z < -0.5f) return 'v';
    return '^';
}

// A clip of that length owned by the runtime, for the characters' clip players.
inline engine::AnimationClip* MakeClip(const std::string& name, float length, engine::WrapMode wrap) {
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = wrap;
    engine::AnimationClip* raw = clip.get();
    engine::Runtime::Get().Own(std::move(clip));
    return raw;
}

class WalkerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        IgnoreTheLevelsLayerPairs();
        // Copies of templates (the creature's movement plane) need the engine's component types too.
        engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
        RegisterGameTypes(engine::TypeRegistry::Get());
        source = std::make_shared<testsupport::CodeSceneSource>();
        engine::Scenes::SetSource(source);
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::Physics::ResetSettings();
    }

    // The level's layer pairs that never touch; a new runtime starts from the physics defaults.
    static void IgnoreTheLevelsLayerPairs() {
        engine::Physics::ResetSettings();
        engine::Physics::IgnoreLayerCollision(EntityMovement::WATER_LAYER, TRIGGER_LAYER);
        engine::Physics::IgnoreLayerCollision(EntityMovement::DOG_LAYER, TRIGGER_LAYER);
    }

    // A fresh runtime whose frames are exactly one physics step each, on the same scenes and layer pairs.
    void OnePhysicsStepPerFrame() {
        engine::RuntimeOptions options;
        options.frameSeconds = 0.02;
        engine::Runtime::Create(options);
        IgnoreTheLevelsLayerPairs();
        engine::Scenes::SetSource(source);
    }

    // Loads the level as the scene `name` and lets the sleepwalker walk (world state Playing).
    engine::GameObject* Load(WalkerLevel& level, const std::string& name = "Walker Level") {
        source->scenes[name] = [&level](engine::Scene& s) { level.Build(s); };
        engine::Runtime::Get().LoadSceneNow(name);
        WorldState::CurrentState = WorldState::State::Playing;
        return level.rir;
    }

    static EntityMovement* Walker(engine::GameObject* o) { return o->GetComponent<EntityMovement>(); }

    static std::string CellText(const Vector3& p) {
        return std::to_string(engine::Mathf::RoundToInt(p.x)) + "," + std::to_string(engine::Mathf::RoundToInt(p.z));
    }

    // Runs frames for `seconds` of game time (or until `until` holds) and traces the sleepwalker's cells and
    // turns.
    WalkTrace Walk(engine::GameObject* o, float seconds, const std::function<bool()>& until = nullptr) {
        WalkTrace trace;
        EntityMovement* walker = Walker(o);
        std::string lastCell;
        Vector3 lastDirection = walker->MoveDirection();
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            engine::Runtime::Get().Frame();
            if (!o) break;
            const std::string cell = CellText(o->GetTransform()->Position());
            const Vector3 direction = walker->MoveDirection();
            if (!(direction == lastDirection) && lastDirection.SqrMagnitude() > 0.0f) {
                trace.steps.push_back(std::string(1, DirectionLetter(direction)));
                trace.steps.push_back(cell);
            } else if (cell != lastCell) {
                trace.steps.push_back(cell);
            }
            lastCell = cell;
            lastDirection = direction;
            if (until && until()) break;
        }
        return trace;
    }

    std::shared_ptr<testsupport::CodeSceneSource> source;
};

}  // namespace walkertest
