#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"

namespace engine {
class TypeRegistry;
}

class FullScreenColorFade;

// A Restart/Skip decision over a full-screen colour fade, for pointer and pad. GetCutSceneDecision shows it; the
// chosen button fades the screen out and the decision reaches the callback once, when the fade has ended.
class CutSceneGUI : public engine::Behaviour {
public:
    enum class CutSceneDecision : int { Skip = 0, Restart = 1 };
    enum class ActivatedButton : int { None = 0, Restart = 1, Skip = 2 };
    using DecisionCallback = std::function<void(CutSceneDecision)>;

    static constexpr float STICK_THRESHOLD = 0.4f;

    engine::GUIStyle buttonStyle;
    engine::GUIStyle japanButtonStyle;
    // Centre x, centre y, width and height in percent of the virtual screen, per screen shape.
    engine::Rect skipRect4x3;
    engine::Rect restartRect4x3;
    engine::Rect skipRect16x10;
    engine::Rect restartRect16x10;

    const engine::GUIStyle& ButtonStyle() const;
    const engine::GUIStyle& PressedStyle() const;

    void GetCutSceneDecision(DecisionCallback callback);
    void Restart() { Callback(CutSceneDecision::Restart); }
    void Skip() { Callback(CutSceneDecision::Skip); }
    void Callback(CutSceneDecision decision);

    bool Visible() const { return visible; }
    ActivatedButton Selected() const { return activatedButton; }

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void ComputeRects();
    // Draws one button; true when it was chosen.
    bool DrawButton(const engine::Rect& rect, const std::string& text, ActivatedButton which);
    void Choose(ActivatedButton which);

    engine::Rect internalSkipRect;
    engine::Rect internalRestartRect;
    engine::GUIStyle pressedStyle;
    engine::GUIStyle japanPressedStyle;
    std::string skipText;
    std::string restartText;
    bool useable = false;
    bool visible = false;
    engine::Ref<FullScreenColorFade> fader;
    DecisionCallback cutSceneCallback;
    ActivatedButton activatedButton = ActivatedButton::None;
    bool movingInMenu = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
