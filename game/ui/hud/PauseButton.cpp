#include "game/ui/hud/PauseButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/ui/hud/IngameControllerMenu.h"
#include "game/ui/hud/IngameMenu.h"
#include "game/ui/hud/ToggleImage.h"
#include "game/ui/input/ControllerHandler.h"

namespace {
bool OnTv() { return GlobalVariables::isAndroidTV || GlobalVariables::IsAppleTV(); }
bool InPlay() {
    return WorldState::CurrentState == WorldState::State::ShortPause ||
           WorldState::CurrentState == WorldState::State::Playing;
}
}  // namespace

void PauseButton::Awake() {
    if (OnTv() && standardPauseToggleImage) standardPauseToggleImage->GetGameObject()->SetActive(isPaused);
    ingameControllerMenu = engine::FindObjectOfType<IngameControllerMenu>();
}

bool PauseButton::IsUnFocusPausable() const {
    if (SceneManager::IsCredits()) return WorldState::CurrentState != WorldState::State::FadeIn;
    return InPlay();
}

bool PauseButton::ToggleAllowed() const {
    // In the credits a pause can begin in more states than play (a focus loss); the toggle must be able to end
    // it there too, or the scene would stand still with no way to go on.
    return SceneManager::IsCredits() ? IsUnFocusPausable() : InPlay();
}

void PauseButton::Update() {
    if (!ToggleAllowed()) return;
    if (ingameControllerMenu && ingameControllerMenu->ShowMenu()) return;
    // In the credits Escape means "leave" (the creature goes back through the roll); pausing on it as well would
    // leave the next scene at half volume.
    const bool escape = !SceneManager::IsCredits() && engine::Input::GetKeyDown(engine::KeyCode::Escape);
    if (ControllerHandler::Pause || escape) SetIsPaused(!isPaused);
}

void PauseButton::OnApplicationFocus(bool focused) {
    if (!focused && IsUnFocusPausable()) SetIsPaused(true);
}

void PauseButton::SetIsPaused(bool value) {
    if (value == isPaused) return;
    isPaused = value;
    if (ingameMenu) ingameMenu->SetMenuShown(value);
    SetGuiPaused(value);
    TimeManager::SetMenuPause(value);
}

void PauseButton::SetGuiPaused(bool paused) {
    if (!standardPauseToggleImage) return;
    if (OnTv()) standardPauseToggleImage->GetGameObject()->SetActive(paused);
    standardPauseToggleImage->SetOn(paused);
}

void PauseButton::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PauseButton, Behaviour>("PauseButton")
        .Field("standardPauseToggleImage", &PauseButton::standardPauseToggleImage)
        .Field("ingameMenu", &PauseButton::ingameMenu)
        .Method("IsPaused", &PauseButton::SetIsPaused)
        .Method("TogglePaused", &PauseButton::TogglePaused);
}
