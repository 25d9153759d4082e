#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Rect.h"
#include "game/flow/localisation/LocalizedResource.h"

namespace engine {
class TypeRegistry;
}

class MainMenuGUI;
class OptionsMenu;

// The pad's controls shown as a picture, opened from the options menu and returning to it.
class ControllerMenu : public engine::Behaviour {
public:
    LocalizedTexture controllerTexture;
    engine::Ref<engine::Texture2D> vignettingTexture;
    engine::GUIStyle titleTextStyle, japanTitleTextStyle, backStyle;
    // Centre x, centre y, width and height in percent of the virtual screen, one per aspect.
    engine::Rect backRectangle4x3, backRectangle16x10, controllerTexture4x3, controllerTexture16x10,
        vignettingTexture4x3, vignettingTexture16x10;
    float fadeTime = 1.35f;
    engine::Ref<OptionsMenu> optionsMenu;

    // Runtime state, public for tests.
    bool showMenu = false;
    bool fading = false;
    bool isFadeOut = false;
    bool back = false;
    float alpha = 0.0f;
    float fadeStart = 0.0f;
    float fadeOrigin = 0.0f;
    bool clearFocus = false;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void FadeIn();
    void GoBack();
    void FadeOut();

private:
    engine::Rect internalBack, internalTitle, internalController, internalVignetting;
    engine::Ref<MainMenuGUI> mainMenu;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
