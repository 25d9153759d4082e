/*
 * Drives the level HUD from Update, where the order of steps matters. Ending the intro changes the
 * world state that the visibility test reads next, and that test sets the flag that fast forward
 * depends on.
 */
#include "game/ui/HUDController.h"

#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/rendering/Camera.h"
#include "game/characters/SleepwalkerState.h"
#include "game/flow/SceneManager.h"
#include "game/flow/TimeManager.h"
#include "game/flow/WorldState.h"
#include "game/level/CameraZoomPinch.h"
#include "game/ui/ControllerHandler.h"

bool HUDController::PlayerLock() const { return TimeManager::FastForward() || isPauseButtonDown; }

// Looks the layout up on first use and keeps the handle; while the child is not found, each call
// searches again and returns null.
engine::GameObject* HUDController::GetLayout() {
    if (!layout)
        if (engine::Transform* child = GetGameObject()->GetTransform()->Find(LAYOUT_NAME))
            layout = child->GetGameObject();
    return layout.Get();
}

void HUDController::SetEnabled(bool value) {
    if (value == hudEnabled) return;
    hudEnabled = value;
    if (engine::GameObject* l = GetLayout()) l->SetActive(value);
}

void HUDController::Start() {
    GetLayout();
    if (engine::Camera* camera = engine::Camera::Main())
        automaticCameraIntroMove = camera->GetGameObject()->GetComponent<AutomaticCameraIntroMove>();
}

void HUDController::SkipIntro() {
    // The level's pre-play: the sleepwalker is spawned and the creature's jump waits for the camera.
    WorldState::SetState(WorldState::State::PrePlay);
    SleepwalkerState::SetState(SleepwalkerState::State::Spawning);
}

void HUDController::Update() {
    ControllerHandler::Instance();
    engine::Cursor::SetVisible(ControllerHandler::ControlMode == ControllerHandler::ControlType::Mouse);

    // In the credits scene the intro ends at the first Update that sees it. Without an intro
    // component on the main camera, a click or "Cancel" still ends it.
    if (WorldState::CurrentState == WorldState::State::Intro &&
        (engine::Input::GetButtonDown("Cancel") || engine::Input::GetMouseButtonDown(0) || SceneManager::IsCredits() ||
         (automaticCameraIntroMove && automaticCameraIntroMove->Done())))
        SkipIntro();

    SetEnabled(WorldState::CurrentState == WorldState::State::ShortPause ||
               WorldState::CurrentState == WorldState::State::Playing);

    // Worked out afresh each frame, so releasing the button, pausing or hiding the layout ends
    // fast forward at the next Update.
    const bool fastForward = !TimeManager::IsPaused() && hudEnabled &&
                             (fastForwardPointerDown || ControllerHandler::GetFastForward());
    TimeManager::SetFastForward(fastForward);
}
