#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// The list of the player's achievements that the achievement service shows when asked: every achievement with
// its progress or its unlock, over whatever screen is open, until the player closes it (its button, Escape, or
// the input hub's Back).
class AchievementsScreen : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "AchievementsScreen";

    // Opens the screen (one for the run, kept across scene loads); it shows at the next drawing pass.
    static void Show();
    static void Hide();
    static bool IsShown();

    void Update() override;
    void OnGUI() override;

    bool shown = false;

private:
    static inline engine::Ref<AchievementsScreen> instance;
};
