#pragma once

#include <vector>

#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/rendering/frame/Camera.h"
#include "game/common/Script.h"
#include "game/ui/cutscenes/ScenePart.h"

namespace engine {
class TypeRegistry;
}

// A cutscene made of key frames: flies the main camera from one ScenePart to the next (position and zoom, eased),
// fades the cutscene's own sound per segment, shows "Tap again to skip" when the screen is touched, skips on a
// second tap or Escape, and asks the director for the next scene when the last segment ends.
class CutsceneHandler : public Script {
public:
    static constexpr const char* TAP_HINT = "Tap again to skip";
    static constexpr const char* KEY_HINT = "Press ESC to skip";
    // The hint starts fading this long after the last frame with a touch.
    static constexpr float HINT_HOLD = 2.0f;

    std::vector<engine::Ref<ScenePart>> sceneParts;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<ScenePart> currentTarget;
    engine::Ref<ScenePart> previousTarget;
    engine::GUIStyle skiptextStyle;
    engine::Ref<engine::Texture2D> workInProgressTexture;
    bool showWorkInProgressText = true;
    engine::Rect skiptextLocation;
    engine::Rect workInProgressLocation;
    int targetInt = 0;
    float startTime = 0.0f;
    float startVolume = 0.0f;
    bool locationCalculated = false;
    float textAlpha = 0.0f;
    float fadeoutSpeed = 5.0f;
    float anykeyTime = 0.0f;
    bool skipAllowed = false;
    bool isPC = true;

    static bool EscapePressed();
    void fadeSkipText();

    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    void NextScene();
    bool ended = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
