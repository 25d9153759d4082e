#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/registry/EnumNames.h"
#include "engine/rendering/Camera.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// A fader's full-screen image: one colour over the whole screen, whose alpha is the cover's opacity. It lives as
// long as its fader, so a handle to it reads as gone once the fader's scene is unloaded.
class FadeImage : public engine::Object {
public:
    engine::Color color = engine::Color::Black();
};

// The full-screen fade of a level (and of the credits): the screen starts covered, fades in while the world
// state is FadeIn and then moves the state on to Intro; it fades out when the state becomes FadeOut (or a forced
// fade-out starts) and then performs its follow-up load. One fade-in and one fade-out per scene.
class SceneFader : public Script {
public:
    enum class TimeType : int { Logical = 0, Real = 1 };
    static constexpr engine::EnumName<TimeType> TIME_TYPE_NAMES[] = {
        {TimeType::Logical, "Logical"}, {TimeType::Real, "Real"}};
    enum class Load : int { SameLevel = 0, NextLevel = 1, LoadingScreen = 2, MainMenu = 3 };
    static constexpr engine::EnumName<Load> LOAD_NAMES[] = {
        {Load::SameLevel, "SameLevel"}, {Load::NextLevel, "NextLevel"}, {Load::LoadingScreen, "LoadingScreen"},
        {Load::MainMenu, "MainMenu"}};

    static constexpr const char* EYE_SLAM_SOUND = "EyeSlamSound";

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

    bool Fading() const { return fading; }
    // Progress of the running fade (may pass 1 in its last frame).
    float FadeT() const { return fadeT; }
    // The cover's opacity (the image's alpha): 1 covers the screen, 0 shows it.
    float Alpha() const { return image->color.a; }
    // The full-screen image; fades change only its alpha, so its colour stays as set.
    FadeImage* Image() const { return image.get(); }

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

    bool fading = false;
    float fadeT = 0.0f;
    std::unique_ptr<FadeImage> image = std::make_unique<FadeImage>();

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
