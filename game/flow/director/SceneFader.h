#pragma once

#include "engine/core/Object.h"
#include "engine/registry/EnumNames.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/ui/canvas/Image.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The full-screen fade of a level (and of the credits): the screen starts covered, fades in while the world
// state is FadeIn and then moves the state on to Intro; it fades out when the state becomes FadeOut (or a forced
// fade-out starts) and then performs its follow-up load. One fade-in and one fade-out per scene. The cover is a
// retained-UI image over the whole screen (scene data: the template Level/FadeCover); fades change only its
// alpha, so its colour stays as set.
class SceneFader : public Script {
public:
    enum class TimeType : int { Logical = 0, Real = 1 };
    static constexpr engine::EnumName<TimeType> TIME_TYPE_NAMES[] = {{TimeType::Logical, "Logical"},
                                                                     {TimeType::Real, "Real"}};
    enum class Load : int { SameLevel = 0, NextLevel = 1, LoadingScreen = 2, MainMenu = 3 };
    static constexpr engine::EnumName<Load> LOAD_NAMES[] = {{Load::SameLevel, "SameLevel"},
                                                            {Load::NextLevel, "NextLevel"},
                                                            {Load::LoadingScreen, "LoadingScreen"},
                                                            {Load::MainMenu, "MainMenu"}};

    static constexpr const char* EYE_SLAM_SOUND = "EyeSlamSound";

    static void RegisterType(engine::TypeRegistry& registry);

    TimeType time = TimeType::Logical;
    Load load = Load::LoadingScreen;
    float fadeInTime = 1.0f;
    float fadeOutTime = 1.0f;
    bool forcedFadeOut = false;
    bool fadedIn = false;
    bool fadedOut = false;
    float startFade = -1.0f;
    float fadeTime = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    // The main camera, taken at the first frame; a forced fade-out silences the audio source on its object.
    engine::Ref<engine::Camera> camera1;
    // The full-screen cover whose alpha is faded.
    engine::Ref<engine::Image> image;

    bool Fading() const { return fading; }
    // Progress of the running fade (may pass 1 in its last frame).
    float FadeT() const { return fadeT; }
    // The cover's opacity as the fades left it: 1 covers the screen, 0 shows it (the pause's dimming sets the
    // image's alpha on its own).
    float Alpha() const { return alpha; }

    void SetFadeIn();
    void SetFadeOut();
    // Starts a fade-out whatever the world state, with the slam sound; only the first call does anything.
    void ForceFadeOut();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float Now() const;
    void FollowUp();
    void SetAlpha(float value);

    bool fading = false;
    float fadeT = 0.0f;
    float alpha = 1.0f;
};
