#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {
class TypeRegistry;
}

class MainMenuGUI;
class WorldSelectMenu;

// The first play's question of how to steer: the index finger (tap the screen) or the on-screen controller. The
// answer is stored and the question never comes again; the world selection follows. Back returns to the main
// menu without storing anything.
class ControlSchemeMenu : public engine::Behaviour {
public:
    enum class ActivatedButton : int { None = 0, Touch = 1, VirtualController = 2 };
    static constexpr float STICK_LIMIT = 0.4f;
    static constexpr const char* VIRTUAL_CONTROLLER_KEY = "VirtualController";

    engine::Ref<engine::Texture2D> vignettingTexture;
    engine::GUIStyle titleTextStyle, japanTitleTextStyle, backStyle, japanBackStyle, indexFingerStyle,
        japanIndexFingerStyle, onscreenControllerStyle, japanOnscreenControllerStyle, descriptionStyle,
        japanDescriptionStyle, orStyle, japanOrStyle;
    // Centre x, centre y, width and height in percent of the virtual screen, one per aspect.
    engine::Rect backRectangle4x3, backRectangle16x10, indexFingerRectangle4x3, indexFingerRectangle16x10,
        onscreenControllerRectangle4x3, onscreenControllerRectangle16x10, indexFingerDescriptionRectangle4x3,
        indexFingerDescriptionRectangle16x10, onscreenControllerDescriptionRectangle4x3,
        onscreenControllerDescriptionRectangle16x10, changeLaterDescriptionRectangle4x3,
        changeLaterDescriptionRectangle16x10, orRectangle4x3, orRectangle16x10, vignettingTexture4x3,
        vignettingTexture16x10;
    float fadeTime = 1.35f;

    // Runtime state, public for tests.
    bool showMenu = false;
    bool fading = false;
    bool isFadeOut = false;
    float alpha = 0.0f;
    float fadeStart = 0.0f;
    float fadeOrigin = 0.0f;
    bool back = false;
    bool next = false;
    bool useVirtualController = false;
    bool movingInMenu = false;
    ActivatedButton activatedButton = ActivatedButton::None;
    bool clearFocus = false;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void FadeIn();
    void FadeOut();
    // A scheme chosen: stored at once, then the world selection follows the fade-out.
    void GoOn();
    void GoBack();

private:
    void ComputeLayout();
    bool SchemeButton(const char* name, const engine::Rect& rect, engine::GUIStyle& current,
                      const engine::GUIStyle& language, ActivatedButton highlight);
    void StartFadeOut();

    engine::GUIStyle currentIndexFingerStyle, currentOnscreenControllerStyle;
    engine::Rect internalBack, internalTitle, internalIndexFinger, internalOnscreenController,
        internalIndexFingerDescription, internalOnscreenControllerDescription, internalChangeLater, internalOr,
        internalVignetting;
    engine::Ref<WorldSelectMenu> worldSelectMenu;
    engine::Ref<MainMenuGUI> mainMenu;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
