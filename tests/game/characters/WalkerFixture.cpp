/*
 * Turns a text map into a playable test scene and writes down, as short text, the path a
 * sleepwalker takes through it. Load registers a level's builder under a scene name and loads it;
 * Build then lays out floors, blocks, the bed and the walker cell by cell and hands over to the
 * scenario's extras for the mechanisms. Walk advances the runtime frame by frame and logs cells
 * and turns. Layers tie the parts together: the walker's feeler meets the mechanism triggers,
 * while the capsule he stands on ignores them.
 */
#include "game/characters/WalkerFixture.h"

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
#include "engine/registry/TypeInfo.h"
#include "game/GameTypes.h"
#include "game/characters/sleepwalker/GoalTrigger.h"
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

// '^' has no case of its own: it falls to the default, as does any unknown character, and gives
// +z.
Vector3 Facing(char c) {
    switch (c) {
        case '>': return {1, 0, 0};
        case '<': return {-1, 0, 0};
        case 'v': return {0, 0, -1};
        default: return {0, 0, 1};
    }
}

engine::Quaternion LookAlong(const Vector3& d) { return engine::Quaternion::LookRotation(d, Vector3::Up()); }

engine::GameObject* WalkerLevel::Box(engine::Scene& s, const std::string& name, const Vector3& centre,
                                     const Vector3& size, bool trigger, int layer, const std::string& tag,
                                     engine::GameObject* parent) {
    engine::GameObject* o = testsupport::BuildObject(s, name, parent);
    o->tag = tag;
    o->SetLayer(layer);
    // A child's centre is local to its parent.
    if (parent) o->GetTransform()->SetLocalPosition(centre);
    else o->GetTransform()->SetPosition(centre);
    auto* box = o->AddComponent<engine::BoxCollider>();
    // The size goes on the collider and the object's scale is left alone, so children placed in
    // local units are not stretched.
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

// The cube hangs below its cell, so the walking surface lies at y 0. The heights in the other
// builders are measured from there.
void WalkerLevel::Floor(engine::Scene& s, const Vector3& cell) {
    Box(s, "Floor", cell + Vector3(0, -0.5f, 0), {1, 1, 1}, false, FLOOR_LAYER, "Floor");
}

// Fills the cell from y 0 to 1.2, which crosses the height of the walker's feeler (0.3 to 1.3).
engine::GameObject* WalkerLevel::Block(engine::Scene& s, const Vector3& cell) {
    return Box(s, "Block", cell + Vector3(0, 0.6f, 0), {1, 1.2f, 1}, false, SOLID_LAYER, "SolidObject");
}

// The root rides 1.5 above the floor and the children hang from it. The capsule's lower end is at
// 1.5 - 0.75 - 0.75 = 0, so he starts exactly on the surface, neither falling nor sunk in.
engine::GameObject* WalkerLevel::Sleepwalker(engine::Scene& s, const Vector3& cell, const Vector3& facing) {
    engine::GameObject* o = testsupport::BuildObject(s, "Sleepwalker");
    o->tag = "Sleepwalker";
    o->GetTransform()->SetPositionAndRotation(cell + Vector3(0, 1.5f, 0), LookAlong(facing));
    auto* body = o->AddComponent<engine::Rigidbody>();
    // Without this, contacts could tip the capsule over or twist him off his heading.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    engine::GameObject* ground = testsupport::BuildObject(s, "Body", o);
    ground->SetLayer(EntityMovement::WATER_LAYER);
    auto* capsule = ground->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.5f);
    capsule->SetCenter({0, -0.75f, 0});
    // With a half width of 0.45 it touches a block's face, 0.5 from the cell centre, once he is
    // 0.05 past that centre. Its bottom is at 1.5 - 0.7 - 0.5 = 0.3, clear of the floors.
    engine::GameObject* feeler = Box(s, "Feeler", {}, {0.9f, 1.0f, 0.9f}, true, FEELER_LAYER, "Sleepwalker", o);
    feeler->GetTransform()->SetLocalPosition({0, -0.7f, 0});
    // The fall controller's ground marker: its bottom 0.48 above the floor he stands on.
    testsupport::BuildObject(s, "GroundCollider", o)->GetTransform()->SetLocalPosition({0, -1.02f, 0});
    testsupport::BuildObject(s, "Model", o);
    EntityMovement* walker =
        creditsWalker ? o->AddComponent<EndSceneEntityMovement>() : o->AddComponent<EntityMovement>();
    // The credits walker converts to EntityMovement, so both kinds are set up through the same
    // pointer.
    walker->pausesOnRespawn = true;
    o->AddComponent<SleepwalkerState>();
    return o;
}

// The box is 0.5 high, so the feeler overlaps its upper 0.2. The desired direction is carried by
// the object's rotation.
engine::GameObject* WalkerLevel::Glove(engine::Scene& s, const Vector3& cell, const Vector3& facing) {
    engine::GameObject* o = Box(s, "Glove", cell + Vector3(0, 0.25f, 0), {0.8f, 0.5f, 0.8f}, true, TRIGGER_LAYER);
    o->GetTransform()->SetRotation(LookAlong(facing));
    o->AddComponent<GloveDirectionChanger>();
    return o;
}

engine::GameObject* WalkerLevel::Pillow(engine::Scene& s, const Vector3& cell) {
    return Box(s, "Pillow", cell + Vector3(0, 0.4f, 0), {0.8f, 0.8f, 0.8f}, true, TRIGGER_LAYER);
}

engine::GameObject* WalkerLevel::Fan(engine::Scene& s, const Vector3& cell, const Vector3& facing, int range) {
    engine::GameObject* o =
        Box(s, "Fan", cell + Vector3(0, 0.5f, 0), {0.9f, 0.9f, 0.9f}, false, SOLID_LAYER, "SolidObject");
    o->GetTransform()->SetRotation(LookAlong(facing));
    Box(s, "AirCollider", {}, {1, 1, 1}, true, TRIGGER_LAYER, "FanBlower", o);
    Box(s, "FanCollider", {}, {1, 1, 1}, true, TRIGGER_LAYER, "Untagged", o);
    testsupport::BuildObject(s, "blower_wind", o);
    auto* fan = o->AddComponent<FanBlower>();
    fan->range = range;
    // These are bit masks, not layer numbers: layer 9 becomes 1 << 9 = 512. A plain 9 would select
    // layers 0 and 3.
    fan->solidObjectLayer = 1 << SOLID_LAYER;
    fan->otherFanLayer = 1 << SOLID_LAYER;
    return o;
}

engine::GameObject* WalkerLevel::TrampolineTo(engine::Scene& s, const Vector3& cell, const Vector3& target) {
    // The marker is a separate object, not a child of the pad, so `target` is a world position.
    engine::GameObject* marker = testsupport::BuildObject(s, "JumpTarget");
    marker->GetTransform()->SetPosition(target);
    auto* jumpTarget = marker->AddComponent<JumpTarget>();
    // Tall enough that a walker coming down from a jump meets it before the jump ends.
    engine::GameObject* o =
        Box(s, "Trampoline", cell + Vector3(0, 1.0f, 0), {0.8f, 2.0f, 0.8f}, true, TRIGGER_LAYER, "Trampoline");
    o->AddComponent<Trampoline>()->target = jumpTarget;
    return o;
}

engine::GameObject* WalkerLevel::PortalWall(engine::Scene& s, const Vector3& cell, const Vector3& facing) {
    engine::GameObject* root = testsupport::BuildObject(s, "PortalRoot");
    root->GetTransform()->SetPositionAndRotation(cell + Vector3(0, 1.5f, 0), LookAlong(facing));
    engine::GameObject* holder = testsupport::BuildObject(s, "Portal", root);
    engine::GameObject* inner = testsupport::BuildObject(s, "PortalPlane", holder);
    inner->AddComponent<PortalScript>();
    Box(s, "Entry", {0, -0.9f, 0}, {1, 1.2f, 0.2f}, false, SOLID_LAYER, "PortalEntry", root);
    return root;
}

// Row 0 is the farthest: in a map of two rows it gets z 1 and the last row z 0.
void WalkerLevel::Build(engine::Scene& s) {
    scene = &s;
    for (int row = 0; row < static_cast<int>(map.size()); ++row) {
        for (int column = 0; column < static_cast<int>(map[row].size()); ++column) {
            const char c = map[row][column];
            const Vector3 cell = Cell(column, row);
            if (c == ' ') continue;
            // Characters the loop does not know still get a floor, so a scenario can give further
            // letters a meaning in its extras.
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
    // Runs last, so the extras find `rir` set and the map's cells already built.
    if (extras) extras(*this, s);
}

// The inverse of Facing for the four unit directions. x is tested before z, and a zero vector also
// gives '^'.
char DirectionLetter(const Vector3& d) {
    if (d.x > 0.5f) return '>';
    if (d.x < -0.5f) return '<';
    if (d.z < -0.5f) return 'v';
    return '^';
}

engine::AnimationClip* MakeClip(const std::string& name, float length, engine::WrapMode wrap) {
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = wrap;
    // Taken before the move, after which `clip` can no longer supply the pointer.
    engine::AnimationClip* raw = clip.get();
    engine::Runtime::Get().Own(std::move(clip));
    return raw;
}

void WalkerTest::SetUp() {
    GameTest::SetUp();
    IgnoreTheLevelsLayerPairs();
    // Copies of templates (the creature's movement plane) need the engine's component types too.
    engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
    RegisterGameTypes(engine::TypeRegistry::Get());
    // Kept in a member so that OnePhysicsStepPerFrame can give the same scenes to its new runtime.
    source = std::make_shared<testsupport::CodeSceneSource>();
    engine::Scenes::SetSource(source);
}

void WalkerTest::TearDown() {
    GameTest::TearDown();
    engine::Physics::ResetSettings();
}

void WalkerTest::IgnoreTheLevelsLayerPairs() {
    // Starting from the defaults leaves exactly these two pairs ignored, however often this is
    // called.
    engine::Physics::ResetSettings();
    engine::Physics::IgnoreLayerCollision(EntityMovement::WATER_LAYER, TRIGGER_LAYER);
    engine::Physics::IgnoreLayerCollision(EntityMovement::DOG_LAYER, TRIGGER_LAYER);
}

// Call it before Load, because Load puts the scene into the runtime that is current at that
// moment.
void WalkerTest::OnePhysicsStepPerFrame() {
    engine::RuntimeOptions options;
    options.frameSeconds = 0.02;
    engine::Runtime::Create(options);
    IgnoreTheLevelsLayerPairs();
    engine::Scenes::SetSource(source);
}

// The builder holds `level` by reference, so the level must stay alive for as long as the scene
// can be loaded again. The result is null for a map without a start letter.
engine::GameObject* WalkerTest::Load(WalkerLevel& level, const std::string& name) {
    source->scenes[name] = [&level](engine::Scene& s) { level.Build(s); };
    engine::Runtime::Get().LoadSceneNow(name);
    // Set after the load, so it replaces any state chosen while the scene was being built.
    WorldState::CurrentState = WorldState::State::Playing;
    return level.rir;
}

EntityMovement* WalkerTest::Walker(engine::GameObject* o) { return o->GetComponent<EntityMovement>(); }

// Height is left out, so cells crossed in mid-jump count like walked ones: x 1.6, z 0.3 gives
// "2,0".
std::string WalkerTest::CellText(const Vector3& p) {
    return std::to_string(engine::Mathf::RoundToInt(p.x)) + "," + std::to_string(engine::Mathf::RoundToInt(p.z));
}

// Each frame logs at most one event. A turn writes its letter and then the cell, even if that cell
// was just logged, which gives "2,1 v 2,1"; otherwise the cell is logged only when it changes. A
// limit of 5 seconds means 300 frames.
WalkTrace WalkerTest::Walk(engine::GameObject* o, float seconds, const std::function<bool()>& until) {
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
        // Setting off from a zero direction is a start, not a turn, so no letter is written for
        // it.
        if (!(direction == lastDirection) && lastDirection.SqrMagnitude() > 0.0f) {
            trace.steps.push_back(std::string(1, DirectionLetter(direction)));
            trace.steps.push_back(cell);
        } else if (cell != lastCell) {
            trace.steps.push_back(cell);
        }
        lastCell = cell;
        lastDirection = direction;
        // Tested after logging, so the trace includes the frame in which the condition came true.
        if (until && until()) break;
    }
    return trace;
}

}  // namespace walkertest
