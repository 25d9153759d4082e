#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class EventSystem;
}

// The list of the player's achievements that the achievement service shows when asked: every achievement with
// its progress or its unlock, over whatever screen is open, until the player closes it (its button, Escape, or
// the input hub's Back). Like the phone's own list it takes the input while it shows: the retained UI's event
// system below it is switched off meanwhile (from the frame after it opened), and a screen below asks
// HoldsInput before acting on its keys.
class AchievementsScreen : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "AchievementsScreen";
    // The picture of its Close button: the main menu's button.
    static constexpr const char* BUTTON_TEXTURE = "Textures/Menu/PanelButton";

    // Opens the screen (one for the run, kept across scene loads); it shows at the next drawing pass.
    static void Show();
    static void Hide();
    static bool IsShown();
    // The list shows, or was closed in this frame: the key that closed it is not for the screen below.
    static bool HoldsInput();

    void Start() override;
    void Update() override;
    // The event system below is switched off after the frame's updates in which the list opened.
    void LateUpdate() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void Open();
    void HoldEvents();
    void Close();

    bool shown = false;
    bool holdWanted = false;
    int closedFrame = -1;
    // The event system that was running under the list, given back when it closes.
    engine::Ref<engine::EventSystem> heldEvents;
    static inline engine::Ref<AchievementsScreen> instance;
};
