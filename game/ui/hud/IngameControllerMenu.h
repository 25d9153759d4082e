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

class IngameMenu;

// The controller-help overlay over the paused level, on the in-game menu's object: the pad's controls (a picture
// per language) over a darkening frame, with a back button. It fades in and out over fadeTime of real time; Back
// or Escape fade it out and then reopen the pause bar. Leaving the pause hides it at once.
class IngameControllerMenu : public engine::Behaviour {
public:
    static constexpr const char* BACK_CONTROL_NAME = "BackCrtl";

    LocalizedTexture controllerTexture;
    engine::Ref<engine::Texture2D> vignettingTexture;
    engine::GUIStyle backStyle;
    // Centre x, centre y, width and height in percent of the virtual screen, per screen shape.
    engine::Rect backRectangle4x3;
    engine::Rect backRectangle16x10;
    engine::Rect controllerTexture4x3;
    engine::Rect controllerTexture16x10;
    engine::Rect vignettingTexture4x3;
    engine::Rect vignettingTexture16x10;
    float fadeTime = 1.35f;

    bool ShowMenu() const { return showMenu; }
    bool EscapePressed() const;
    float Alpha() const { return alpha; }

    void FadeIn();
    // Fades out and reopens the pause bar; only while shown and not already fading out.
    void GoBack();
    void FadeOut();
    void Fade(float origin);
    static engine::Rect Scale(const engine::Rect& rect, float scale);

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    engine::Rect internalBackRectangle;
    engine::Rect internalControllerTextureRect;
    engine::Rect internalVignettingTextureRect;
    bool showMenu = false;
    bool fading = false;
    bool isFadeOut = false;
    float alpha = 0.0f;
    float fadeStart = 0.0f;
    float fadeOrigin = 0.0f;
    bool back = false;
    engine::Ref<IngameMenu> ingameMenu;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
