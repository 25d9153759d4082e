/*
 * Makes the game's enumerations and component types known to the engine's type registry in a
 * single call. RegisterGameTypes first arranges the reset of the game's statics, then registers
 * the enumerations, then passes the same registry through the registration functions, one per area
 * of the game. It keeps no state of its own; what it produces is the filled registry and the reset
 * hook.
 */
#include "game/GameTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "game/GameStatics.h"
#include "game/characters/creature/PlayerInteraction.h"
#include "game/characters/creature/PlayerRaycastMovement.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/StairsGravity.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/ChallengeMode.h"
#include "game/flow/director/LoadNextLevel.h"
#include "game/flow/director/LoadScene.h"
#include "game/flow/director/SceneFader.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/localisation/TextLocalizer.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/level/mechanisms/FanBlower.h"
#include "game/registration/Registrations.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/FontSizeFromRectSize.h"

namespace {

// Ties each enumeration to its table of names. Both are called State in C++, so the registered
// name carries the class in front to keep them apart.
void RegisterEnums(engine::TypeRegistry& r) {
    r.Enum<WorldState::State>("WorldState.State", WorldState::STATE_NAMES);
    r.Enum<EntityMovementStates::State>("EntityMovementStates.State", EntityMovementStates::STATE_NAMES);
}

}  // namespace

// A new component type has to be registered by one of the group functions called here, or by a new
// one added to the list, to become known through this call.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    // Whoever brings the game's types up runs the game: its statics start afresh with every runtime from now on.
    RegisterGameStatics();
    RegisterEnums(registry);
    registration::RegisterCommon(registry);
    registration::RegisterFlow(registry);
    registration::RegisterCharacters(registry);
    registration::RegisterLevel(registry);
    registration::RegisterHazards(registry);
    registration::RegisterInterface(registry);
    registration::RegisterScreenEffects(registry);
    registration::RegisterCutscenes(registry);
    registration::RegisterEndScene(registry);
    registration::RegisterRoute(registry);
    registration::RegisterMechanisms(registry);
    registration::RegisterInteraction(registry);
    registration::RegisterPeriphery(registry);
    registration::RegisterUiInput(registry);
    registration::RegisterViewsAndScenery(registry);
    registration::RegisterMenus(registry);
    registration::RegisterHud(registry);
}
