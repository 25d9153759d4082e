#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class TypeRegistry;
}

class IngameControllerMenu;
class IngameMenu;
class ToggleImage;

// The level's pause toggle: the pad's Pause, Escape and the loss of the application's focus pause the level.
// Pausing opens the in-game menu's pause bar and sets the time manager's menu pause; unpausing closes both.
class PauseButton : public engine::Behaviour {
public:
    engine::Ref<ToggleImage> standardPauseToggleImage;
    engine::Ref<IngameMenu> ingameMenu;

    bool IsPaused() const { return isPaused; }
    // Nothing when unchanged; else the menu, the image and the clock follow, in this order.
    void SetIsPaused(bool value);
    // The on-screen pause button's click: pauses, or resumes a paused level.
    void TogglePaused() { SetIsPaused(!isPaused); }
    bool IsUnFocusPausable() const;
    void SetGuiPaused(bool paused);

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    // The states in which the toggle acts.
    bool ToggleAllowed() const;

    engine::Ref<IngameControllerMenu> ingameControllerMenu;
    bool isPaused = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
