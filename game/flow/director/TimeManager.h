#pragma once

#include "engine/core/Object.h"
#include "engine/ui/canvas/Image.h"
#include "game/common/Script.h"

namespace engine {
class TypeRegistry;
}

// The game clock's speed in one scene: menu pause, tutorial pause and fast forward decide Normal, FastForward or
// Paused, and each sets the engine's time scale. Made on first use; not kept across scene loads. The menu pause
// also halves the master volume and dims the screen through the scene fader's full-screen image.
class TimeManager : public Script {
public:
    enum class State : int { Normal = 0, FastForward = 1, Paused = 2 };

    static constexpr float PAUSE_SCALE = 0.0f;
    static constexpr float NORMAL_SCALE = 1.0f;
    static constexpr float FAST_FORWARD_SCALE = 6.0f;
    static constexpr float FAST_FORWARD_PITCH = 2.0f;
    static constexpr float NORMAL_PITCH = 1.0f;
    static constexpr float FIXED_TIME_NORMAL = 0.02f;
    static constexpr float FIXED_TIME_FAST = 0.02f;
    static constexpr float FADE_ALPHA = 0.3f;
    static constexpr float FADE_TIME = 0.3f;
    static constexpr const char* OBJECT_NAME = "TimeManager";
    static constexpr const char* SCENE_FADE_NAME = "SceneFade";

    // The scene's manager; a scene object "TimeManager" carrying one is made when there is none.
    static TimeManager* Instance();
    static State CurrentState();
    static bool MenuPause();
    static void SetMenuPause(bool value);
    static bool TutorialPause();
    static void SetTutorialPause(bool value);
    static bool FastForward();
    static void SetFastForward(bool value);
    static bool IsPaused();
    static float Pitch();
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();
    // The image the pause dims: the fader's on the main camera's child "SceneFade", as last found by a set-up;
    // null once that fader is gone.
    static engine::Image* ScreenFadeGUITexture();

    void Awake() override;
    // The pause dimming, on real time so it runs while the clock stands still.
    void Update() override;
    void OnDestroy() override;

private:
    // Run at creation and at destruction, so leaving a scene always puts the clock back to normal.
    void Initialize();
    void HandleChange();

    bool menuPause = false;
    bool tutorialPause = false;
    bool fastForward = false;
    State state = State::Normal;

    static engine::Ref<TimeManager> instance;
    static bool pauseFade;
    static float fadeStartTime;
    static float fastforwardRealtimeStartTime;
    static float menuStartVolume;
    static float menuVolume;
    static engine::Ref<engine::Image> screenFadeGUITexture;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
