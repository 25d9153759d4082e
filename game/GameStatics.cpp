#include "game/GameStatics.h"

#include "engine/core/ProcessState.h"
#include "game/characters/FallController.h"
#include "game/characters/PlayerAnimationHandler.h"
#include "game/characters/PlayerState.h"
#include "game/characters/SleepwalkerState.h"
#include "game/flow/AchievementUnlocker.h"
#include "game/flow/FPSManager.h"
#include "game/flow/GlobalVariables.h"
#include "game/flow/LocalizationManager.h"
#include "game/flow/MobileManager.h"
#include "game/flow/PersistenceManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/ThreadSaveLogManager.h"
#include "game/flow/TimeManager.h"
#include "game/flow/WorldState.h"
#include "game/level/AudioManager.h"
#include "game/level/CameraZoomPinch.h"
#include "game/level/EndSceneSleepwalker.h"
#include "game/level/Key.h"
#include "game/level/PortalScript.h"
#include "game/level/RailRirCollider.h"
#include "game/level/SoundHandler2D.h"
#include "game/level/Train.h"
#include "game/ui/ControllerHandler.h"
#include "game/ui/ControllerHandlerInputModule.h"
#include "game/ui/GUIScaleUtility.h"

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

void RegisterGameStatics() { engine::ProcessState::Register(&ResetGameStatics); }
