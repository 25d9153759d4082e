#include "game/GameTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/GameStatics.h"
#include "game/characters/PlayerInteraction.h"
#include "game/characters/PlayerRaycastMovement.h"
#include "game/characters/PlayerState.h"
#include "game/characters/SleepwalkerState.h"
#include "game/characters/StairsGravity.h"
#include "game/flow/AchievementUnlocker.h"
#include "game/flow/ChallengeMode.h"
#include "game/flow/LoadNextLevel.h"
#include "game/flow/LoadScene.h"
#include "game/flow/SceneFader.h"
#include "game/flow/SceneManager.h"
#include "game/flow/TextLocalizer.h"
#include "game/flow/TimeManager.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/WorldState.h"
#include "game/level/EndSceneSleepwalker.h"
#include "game/level/FanBlower.h"
#include "game/registration/Registrations.h"
#include "game/ui/ControllerHandler.h"
#include "game/ui/FontSizeFromRectSize.h"

namespace {

void RegisterEnums(engine::TypeRegistry& r) {
    r.Enum<WorldState::State>("WorldState.State", WorldState::STATE_NAMES);
    r.Enum<EntityMovementStates::State>("EntityMovementStates.State", EntityMovementStates::STATE_NAMES);
}

}  // namespace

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
