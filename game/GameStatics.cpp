/*
 * Puts the game's class-level state back to its starting values by calling ResetStatics on one
 * class after another: flow first, then characters, level objects and interface.
 * RegisterGameStatics hands that function to engine::ProcessState, which runs it for every new
 * runtime, and RegisterGameTypes makes this registration its first step. Static fields outlive the
 * objects of a runtime, so a class with such fields that is left out here would carry its old
 * values into the next runtime.
 */
#include "game/GameStatics.h"

#include "engine/core/ProcessState.h"
#include "game/characters/creature/PlayerAnimationHandler.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/FallController.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/platform/MobileManager.h"
#include "game/flow/platform/ThreadSaveLogManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/FPSManager.h"
#include "game/level/audio/AudioManager.h"
#include "game/level/audio/SoundHandler2D.h"
#include "game/level/camera/AutomaticCameraIntroMove.h"
#include "game/level/credits/EndSceneSleepwalkerState.h"
#include "game/level/hazards/RailRirCollider.h"
#include "game/level/hazards/Train.h"
#include "game/level/mechanisms/Key.h"
#include "game/level/mechanisms/PortalScript.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/input/ControllerHandlerInputModule.h"
#include "game/ui/layout/GUIScaleUtility.h"

// One line per class with static fields; a class whose only static is its instance handle needs none (the handle
// reads as null once its object went with the runtime that made it).
void ResetGameStatics() {
    // Flow.
    WorldState::ResetStatics();
    TimeManager::ResetStatics();
    SceneManager::ResetStatics();
    PersistenceManager::ResetStatics();
    LocalizationManager::ResetStatics();
    MobileManager::ResetStatics();
    GlobalVariables::ResetStatics();
    FPSManager::ResetStatics();
    AchievementUnlocker::ResetStatics();
    ThreadSaveLogManager::ResetStatics();
    // Characters.
    PlayerState::ResetStatics();
    SleepwalkerState::ResetStatics();
    // Sets SpawnTime to zero and drops the handler's handle, so a state hand-over finds no handler
    // until the next one has run Start.
    PlayerAnimationHandler::ResetStatics();
    FallController::ResetStatics();
    // Level objects.
    Key::ResetStatics();
    PortalScript::ResetStatics();
    Train::ResetStatics();
    RailRirCollider::ResetStatics();
    SoundHandler2D::ResetStatics();
    AudioManager::ResetStatics();
    AutomaticCameraIntroMove::ResetStatics();
    EndSceneSleepwalkerState::ResetStatics();
    // Interface.
    ControllerHandler::ResetStatics();
    ControllerHandlerInputModule::ResetStatics();
    GUIScaleUtility::ResetStatics();
}

// Passes the address of the function rather than calling it; ProcessState decides when the reset
// runs.
void RegisterGameStatics() { engine::ProcessState::Register(&ResetGameStatics); }
