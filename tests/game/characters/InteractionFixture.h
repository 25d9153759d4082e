#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "game/characters/CreatureFixture.h"
#include "game/characters/creature/PlayerInteraction.h"
#include "game/characters/walker/GloveDirectionChanger.h"
#include "game/common/Log.h"

namespace interactiontest {

using engine::Vector3;
using walkertest::WalkerLevel;
using Interacting = PlayerState::InteractingState;

// The creature's own layer: outside the interaction's masks, so its rays never meet the creature.
constexpr int CREATURE_LAYER = 10;
constexpr int DEADZONE_LAYER = 25;

// A puzzle level: the walker level's map with, besides floors, gaps, blocks, the bed and Rir, these cells (each on
// a floor): 'X' a blocked tile, 'M' a manhole, 'D' a dog, 'L' a floor 0.15 lower than the others. The creature
// carries the interaction with the project's plank and ghost templates; one frame is one physics step.
class InteractionTest : public creaturetest::CreatureTest {
protected:
    void SetUp() override;

    engine::GameObject* LoadPuzzle(const std::vector<std::string>& map, const Vector3& creatureCell,
                                   const std::function<void(WalkerLevel&, engine::Scene&)>& extras = nullptr);

    void BuildSpecials(WalkerLevel& l, engine::Scene& s);

    PlayerInteraction* Interaction() const;

    // A plank from the project's template, lying along `facing` with its first cell at `cell`, at rest (its body
    // made kinematic as once it has settled).
    engine::GameObject* Plank(const Vector3& cell, const Vector3& facing, float height = 0.5f);

    // A block the sleepwalker turns at, which the creature can carry.
    engine::GameObject* Block(const Vector3& cell);

    // A glove turning the sleepwalker along `facing`: its trigger on the root, a solid part as child 1.
    engine::GameObject* Glove(const Vector3& cell, const Vector3& facing);

    // A box added to the running level.
    static engine::GameObject* LiveBox(const std::string& name, const Vector3& centre, const Vector3& size,
                                       bool trigger, int layer, const std::string& tag);

    static void AddLook(engine::GameObject* o, const Vector3& scale);

    // Puts the creature on a cell, turned along `facing`, and lets it settle.
    void Stand(const Vector3& cell, const Vector3& facing, int frames = 3);

    // The pad's action button, pressed and released: the hub's flag holds for one frame step of the creature.
    void PressInteract();

    // Picks the object up with the action button: the pad lights up the nearest object in front.
    void PickUp(engine::GameObject* object);

    // The numbers of the refusals traced in the next frame's placement test, in order.
    std::vector<int> RefusalsOfNextFrame();

    engine::GameObject* manHole = nullptr;
    std::vector<engine::GameObject*> dogs;
};

}  // namespace interactiontest
