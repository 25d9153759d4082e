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
    r.Enum<WorldState::State>("WorldState.State",
                              {{"FadeIn", 0}, {"Intro", 1}, {"EarlyTutorial", 2}, {"TutorialPause", 3},
                               {"PrePlay", 4}, {"ShortPause", 5}, {"Playing", 6}, {"Losing", 7},
                               {"GameOver", 8}, {"Outro", 9}, {"YouWin", 10}, {"FadeOut", 11}});
    r.Enum<SceneFader::TimeType>("SceneFader.TimeType", {{"Logical", 0}, {"Real", 1}});
    r.Enum<SceneFader::Load>("SceneFader.Load",
                             {{"SameLevel", 0}, {"NextLevel", 1}, {"LoadingScreen", 2}, {"MainMenu", 3}});
    r.Enum<LoadNextLevel::LoadState>("LoadNextLevel.LoadState",
                                     {{"None", 0}, {"Loading", 1}, {"Delaying", 2}, {"Done", 3}});
    r.Enum<ChallengeMode::Difficulty>("ChallengeMode.Difficulty", {{"Any", 0}, {"Normal", 1}, {"Hard", 2}});
    r.Enum<SceneManager::SceneState>("SceneManager.SceneState", {{"Scene", 0},
                                                                 {"LoadCutscene", 1},
                                                                 {"CutScene", 2},
                                                                 {"LoadLevel", 3},
                                                                 {"Level", 4},
                                                                 {"LoadScene", 5}});
    r.Enum<FontSizeFromRectSize::FontSizeMode>("FontSizeFromRectSize.FontSizeMode",
                                               {{"FromHeight", 0}, {"FromWidth", 1}});
    r.Enum<SleepwalkerState::State>("SleepwalkerState.State",
                                    {{"Spawning", 0}, {"Idle", 1}, {"Walking", 2}, {"Falling", 3},
                                     {"FallingToDeath", 4}, {"Dead", 5}, {"BeingBlown", 6}, {"Jumping", 7},
                                     {"WaitingForTrain", 8}, {"Landing", 9}});
    r.Enum<EntityMovementStates::State>("EntityMovementStates.State",
                                        {{"Idle", 0}, {"Spawning", 1}, {"Walking", 2}, {"BeingBlown", 3},
                                         {"Jumping", 4}, {"Dead", 5}, {"Falling", 6}, {"Landing", 7}});
    r.Enum<StairsGravity::Gravity>("StairsGravity.Gravity", {{"PullY", 0}, {"PushX", 1}, {"PushZ", 2}});
    r.Enum<FanBlower::BlowMethod>("FanBlower.BlowMethod", {{"Lerp", 0}, {"Sigmoid", 1}, {"Power", 2}, {"Cos", 3}});
    r.Enum<ControllerHandler::ControlType>("ControllerHandler.ControlType",
                                           {{"Touch", 0}, {"Mouse", 1}, {"Controller", 2}, {"Keyboard", 3}});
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
