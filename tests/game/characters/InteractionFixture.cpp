/*
 * Sets up puzzles for the creature: a level with special cells read from its map, objects to
 * carry, and helpers that act as a player would. Loading a puzzle hands its own builder to the
 * creature fixture, which runs it after the creature exists. Objects made by the other helpers
 * join the scene that is already running. A test usually loads a puzzle, adds objects, stands the
 * creature beside one and then presses the button, with frames run between the steps so that each
 * takes effect.
 */
#include "game/characters/InteractionFixture.h"

#include "game/characters/creature/PlayerState.h"

namespace interactiontest {

// The base set-up comes first, since it creates the engine state the settings go into. The inner
// loop over the layers starts at the outer one's index, so each pair is visited once, a layer with
// itself included.
void InteractionTest::SetUp() {
    CreatureTest::SetUp();
    // The templates name the project's tags and layers.
    ASSERT_TRUE(engine::ProjectSettings::Load(std::string(ULORRA_ASSETS_DIR) + "/project.yaml"));
    // And its layer pairs: the movement plane and the touch zone touch nothing (or they would keep resting
    // planks awake).
    for (int a = 0; a < engine::ProjectSettings::LAYER_COUNT; ++a)
        for (int b = a; b < engine::ProjectSettings::LAYER_COUNT; ++b)
            if (!engine::ProjectSettings::LayerCollides(a, b)) engine::Physics::IgnoreLayerCollision(a, b, true);
    engine::PreferenceStore::SetInt(Log::DEBUG_KEY, 1);
}

// Adds what the map's letters stand for on top of the floor the level has already built; letters
// without a case are left alone. The objects are centred on their cell, raised by half their
// height so that they stand at height 0.
void InteractionTest::BuildSpecials(WalkerLevel& l, engine::Scene& s) {
    for (int row = 0; row < static_cast<int>(l.map.size()); ++row) {
        for (int column = 0; column < static_cast<int>(l.map[row].size()); ++column) {
            const Vector3 cell = l.Cell(column, row);
            switch (l.map[row][column]) {
                // A thin plate, from height 0 to 0.04 above the cell.
                case 'X':
                    l.Box(s, "BlockedTile", cell + Vector3(0, 0.02f, 0), {1, 0.04f, 1}, false, walkertest::FLOOR_LAYER,
                          "BlockedTile");
                    break;
                // With several of these in one map, the pointer keeps the last one in reading
                // order, while the dogs below are all collected.
                case 'M':
                    manHole = l.Box(s, "ManHole", cell + Vector3(0, 0.5f, 0), {0.9f, 1, 0.9f}, true,
                                    walkertest::FLOOR_LAYER, "ManHole");
                    break;
                case 'D': {
                    engine::GameObject* dog = l.Box(s, "Dog", cell + Vector3(0, 0.5f, 0), {0.6f, 1, 0.6f}, false,
                                                    walkertest::SOLID_LAYER, "Dog");
                    dogs.push_back(dog);
                    break;
                }
                // Lowers the cell's floor piece by 0.15, from a centre at -0.5 to one at -0.65.
                // The piece is found by its name and position among the root objects, so the floor
                // has to exist by now; without a match nothing changes.
                case 'L':
                    for (engine::GameObject* o : s.RootObjects())
                        if (o->name == "Floor" && o->GetTransform()->Position() == cell + Vector3(0, -0.5f, 0))
                            o->GetTransform()->SetPosition(cell + Vector3(0, -0.65f, 0));
                    break;
                default: break;
            }
        }
    }
}

PlayerInteraction* InteractionTest::Interaction() const { return creature->GetComponent<PlayerInteraction>(); }

// The plank's centre lies 1.5 ahead of the cell along the facing, which should have length one.
// For cell (2, 0, 3), facing (0, 0, 1) and height 0.1 it is (2, 0.1, 4.5). A kinematic body keeps
// it there, as physics does not move it.
engine::GameObject* InteractionTest::Plank(const Vector3& cell, const Vector3& facing, float height) {
    engine::GameObject* plank = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Art/Plank"));
    plank->GetTransform()->SetPositionAndRotation(cell + facing * 1.5f + Vector3(0, height, 0),
                                                  walkertest::LookAlong(facing));
    plank->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return plank;
}

// The visible model is a child with a scale of its own, slightly smaller than the block, so the
// collider on the block is not scaled with it.
engine::GameObject* InteractionTest::Block(const Vector3& cell) {
    engine::GameObject* block = engine::GameObject::Create("Proto_moveable box");
    block->tag = "UsableObject";
    block->GetTransform()->SetPosition(cell + Vector3(0, 0.5f, 0));
    block->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    block->AddComponent<engine::BoxCollider>();
    AddLook(block, {0.9f, 0.9f, 0.9f});
    return block;
}

// Has two colliders: a trigger on the glove itself, from height 0 to 0.5 above the cell, and a
// smaller solid one on a child, from 0.15 to 0.35. The child is needed to hold the solid shape
// apart from the trigger.
engine::GameObject* InteractionTest::Glove(const Vector3& cell, const Vector3& facing) {
    engine::GameObject* glove = engine::GameObject::Create("Glove");
    glove->tag = "UsableObject";
    glove->GetTransform()->SetPositionAndRotation(cell + Vector3(0, 0.25f, 0), walkertest::LookAlong(facing));
    glove->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* trigger = glove->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({0.8f, 0.5f, 0.8f});
    glove->AddComponent<GloveDirectionChanger>();
    AddLook(glove, {0.6f, 0.16f, 0.7f});
    engine::GameObject* solid = engine::GameObject::Create("Collider");
    // Passing false keeps the child's local pose, so it takes on the glove's position and turn
    // instead of staying at the world's origin.
    solid->GetTransform()->SetParent(glove->GetTransform(), false);
    solid->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.2f, 0.6f});
    return glove;
}

// The scale goes on a child, so the object's own colliders and other children keep their size.
void InteractionTest::AddLook(engine::GameObject* o, const Vector3& scale) {
    engine::GameObject* look = engine::GameObject::Create("Model");
    look->GetTransform()->SetParent(o->GetTransform(), false);
    look->GetTransform()->SetLocalScale(scale);
    look->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Resources::Load<engine::Material>("Materi"
                                                                                                            "als/"
                                                                                                            "Woo"
                                                                                                            "d"));
}

// Moves the creature at once instead of walking it there. Its velocity is cleared so that earlier
// movement does not carry it off the cell, and the frames let physics and its components take in
// the new place.
void InteractionTest::Stand(const Vector3& cell, const Vector3& facing, int frames) {
    creature->GetTransform()->SetPositionAndRotation(cell + Vector3(0, 0.5f, 0), walkertest::LookAlong(facing));
    Body()->SetVelocity(Vector3::Zero());
    Frames(frames);
}

// Press and release go into separate frames, so the game sees the button held for one frame and
// finds it up again afterwards. Input is read at the start of a frame, hence the queueing before
// each one.
void InteractionTest::PressInteract() {
    engine::Gamepad::QueueButton(engine::GamepadButton::South, true);
    Frames(1);
    engine::Gamepad::QueueButton(engine::GamepadButton::South, false);
    Frames(1);
}

// The creature must already stand where this object is the one highlighted. The first frame lets
// the highlight settle in controller mode, and the last gives the state time to change after the
// press. A failed assertion leaves this function but not the calling test.
void InteractionTest::PickUp(engine::GameObject* object) {
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    Frames(1);
    ASSERT_EQ(Interaction()->objectHighlighted.Get(), object);
    PressInteract();
    Frames(1);
    ASSERT_TRUE(PlayerStateUtility::IsPickedUp(PlayerState::CurrentInteractingState()));
}

// The log is emptied first, so the numbers come from this one frame. Each is the single character
// before the marker: a line starting with "3. Can place: " has the marker at index 1 and gives 3.
// A line with the marker at its very start has no number and is skipped.
std::vector<int> InteractionTest::RefusalsOfNextFrame() {
    log.Clear();
    Frames(1);
    std::vector<int> numbers;
    for (const std::string& line : log.AllTexts()) {
        const size_t at = line.find(". Can place: ");
        if (at != std::string::npos && at > 0) numbers.push_back(line[at - 1] - '0');
    }
    return numbers;
}

// The pad is connected before the level loads, so it is there when the components start.
engine::GameObject* InteractionTest::LoadPuzzle(const std::vector<std::string>& map, const Vector3& creatureCell,
                                                const std::function<void(WalkerLevel&, engine::Scene&)>& extras) {
    engine::Gamepad::QueueConnect("Test Pad");
    // The input hub first: it picks its control mode when it starts, which the tests then set.
    ControllerHandler::Instance();
    // Runs as the last step of the creature's builder, so the creature and its interaction
    // component can be changed here. The caller's function is copied into it, as the builder is
    // kept in the level.
    LoadCreature(map, true, [this, creatureCell, extras](WalkerLevel& l, engine::Scene& s) {
        creature->SetLayer(CREATURE_LAYER);
        creature->GetTransform()->SetPosition(creatureCell + Vector3(0, 0.5f, 0));
        // The carry bone sits in front of the creature's chest, as in its model.
        engine::GameObject* model = testsupport::BuildObject(s, "KatSubRirAnimation11", creature);
        // The bone is a grandchild of the creature, so a carried object's place follows the
        // creature's position and turn.
        engine::GameObject* bone = testsupport::BuildObject(s, "Dummy002", model);
        bone->GetTransform()->SetLocalPosition({0, 0.6f, 0.2f});
        // The touch zone on the creature.
        l.Box(s, "DeadZone", {}, {0.8f, 0.2f, 0.8f}, true, DEADZONE_LAYER, "Untagged", creature);
        creature->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* interaction = creature->GetComponent<PlayerInteraction>();
        // One bit per layer: floor and solid objects both block, and the same two layers count for
        // placing.
        interaction->blockingMask = (1 << walkertest::FLOOR_LAYER) | (1 << walkertest::SOLID_LAYER);
        interaction->placementMask = interaction->blockingMask;
        interaction->ghostPrefab = engine::Resources::Load<engine::GameObject>("Art/PlacementGhost");
        interaction->materials = {engine::Resources::Load<engine::Material>("Materials/GhostAccepted"),
                                  engine::Resources::Load<engine::Material>("Materials/GhostRefused")};
        interaction->debug = true;
        // The map's special cells come before the caller's function, which can therefore use the
        // manhole and the dogs.
        BuildSpecials(l, s);
        if (extras) extras(l, s);
    });
    return creature;
}

// Adds a box to the running scene, whereas the level's own boxes are built while it loads. The
// size goes into the collider and not the transform, so the object keeps a scale of one, and
// nothing is drawn for it.
engine::GameObject* InteractionTest::LiveBox(const std::string& name, const Vector3& centre, const Vector3& size,
                                             bool trigger, int layer, const std::string& tag) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->tag = tag;
    o->SetLayer(layer);
    o->GetTransform()->SetPosition(centre);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

}  // namespace interactiontest
