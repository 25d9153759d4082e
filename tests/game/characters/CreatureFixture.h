#pragma once

#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "game/characters/WalkerFixture.h"
#include "game/characters/creature/PlayerGravityHandler.h"
#include "game/characters/creature/PlayerInteraction.h"
#include "game/characters/creature/PlayerRaycastMovement.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/walker/SlopeGravity.h"
#include "game/characters/walker/StairsGravity.h"
#include "game/ui/hud/HUDController.h"
#include "game/ui/input/ControllerHandler.h"

namespace creaturetest {

using engine::Vector3;
using walkertest::WalkerLevel;

// The creature on a floor under an orthographic camera looking straight down, with the HUD, a movement plane
// template and (optionally) its gravity component. One frame is one physics step.
class CreatureTest : public walkertest::WalkerTest {
protected:
    void SetUp() override;

    engine::GameObject* LoadCreature(const std::vector<std::string>& map, bool withGravity = true,
                                     const std::function<void(WalkerLevel&, engine::Scene&)>& extras = nullptr);
    void TearDown() override;
    PlayerRaycastMovement* Movement() const;
    PlayerGravityHandler* Gravity() const;
    engine::Rigidbody* Body() const;

    WalkerLevel level;
    engine::GameObject* creature = nullptr;
};

}  // namespace creaturetest
