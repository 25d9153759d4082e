#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// The main menu's button panel: a fade value that times when the panel is usable (the drawing fades with the eye
// and the canvas), and the handlers of the buttons that act at once (achievements, sound).
class MainMenuButtons : public engine::Behaviour {
public:
    float fadeTime = 0.5f;
    bool fading = false;
    bool open = false;
    float currentAlpha = 0.0f;
    float targetAlpha = 0.0f;
    std::function<void()> targetAction;
    bool initialized = false;

    bool IsAvailable() const { return initialized && !fading && open; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void FadeIn();
    void SetAlpha(float alpha);
    void PlayEvent() { FadeOutChoice(); }
    void CreditsEvent() { FadeOutChoice(); }
    void OptionsEvent() { FadeOutChoice(); }
    void ChooseUserEvent() { FadeOutChoice(); }
    void ExitEvent() { FadeOutChoice(); }
    void AchievementsEvent();
    bool GetSoundEvent() const;
    void SetSoundEvent(bool on);
    void ToggleSoundEvent();

private:
    void FadeOutChoice();
    void Deactivate();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
