/*
 * Shows a single picture screen that fades in, waits for a back command and hands over to the
 * options menu. FadeIn raises showMenu and starts a timed fade; OnGUI advances that fade, lays out
 * the rectangles and draws. GoBack hides nothing itself: it sets back and starts the fade-out, and
 * the OnGUI call that finds the fade finished clears showMenu and back and calls FadeIn on
 * optionsMenu. Update and the drawn button both go through GoBack, which holds the guard for them.
 */
#include "game/ui/menus/ControllerMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"
#include "game/ui/menus/MainMenuGUI.h"
#include "game/ui/menus/MenuGuiTools.h"
#include "game/ui/menus/OptionsMenu.h"

void ControllerMenu::Start() {
    // The object may carry several MainMenuGUI components; the first enabled one gives the back
    // sound. With none enabled mainMenu stays unset and GoBack works silently.
    for (MainMenuGUI* menu : GetGameObject()->GetComponents<MainMenuGUI>()) {
        if (menu->Enabled()) {
            mainMenu = menu;
            break;
        }
    }
}

void ControllerMenu::FadeIn() {
    showMenu = true;
    fading = true;
    isFadeOut = false;
    fadeStart = engine::Time::Now();
    fadeOrigin = 0.0f;
    // The focus can only change while the GUI draws.
    clearFocus = true;
}

void ControllerMenu::GoBack() {
    // Refusing while isFadeOut is set keeps a second press from restarting the fade timer. A
    // hidden menu refuses too, so Update can call this without a check of its own.
    if (!showMenu || isFadeOut) return;
    if (mainMenu) mainMenu->ButtonSound();
    back = true;
    FadeOut();
}

// Leaves back untouched, so unless GoBack set it first, showMenu stays true when the fade ends.
void ControllerMenu::FadeOut() {
    fading = true;
    fadeStart = engine::Time::Now();
    fadeOrigin = 1.0f;
    isFadeOut = true;
}

void ControllerMenu::Update() {
    if (ControllerHandler::Back || engine::Input::GetKeyDown(engine::KeyCode::Escape)) GoBack();
}

void ControllerMenu::OnGUI() {
    if (!showMenu) return;
    if (clearFocus) engine::GUI::FocusControl("");
    clearFocus = false;
    if (fading) {
        bool done = false;
        alpha = menugui::FadeAlpha(engine::Time::Now(), fadeStart, fadeTime, fadeOrigin, done);
        if (done) {
            fading = false;
            isFadeOut = false;
        }
    }
    GUIScaleUtility::Update();
    const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
    // Another aspect leaves these three rectangles at their last values; the title below does not
    // depend on the aspect.
    if (wide || GUIScaleUtility::Aspect == SupportedAspect::A4x3) {
        internalBack = GUIScaleUtility::GetRectFromCenterPercentage(wide ? backRectangle16x10 : backRectangle4x3);
        internalController =
            GUIScaleUtility::GetRectFromCenterPercentage(wide ? controllerTexture16x10 : controllerTexture4x3);
        internalVignetting =
            GUIScaleUtility::GetRectFromCenterPercentage(wide ? vignettingTexture16x10 : vignettingTexture4x3);
    }
    internalTitle = GUIScaleUtility::GetRectFromCenterPercentage(49.8f, 10.0f, 10.0f, 10.0f);
    engine::Color color = engine::GUI::Color();
    color.a = alpha;
    engine::GUI::SetColor(color);
    if (vignettingTexture) engine::GUI::DrawTexture(internalVignetting, vignettingTexture.Get());
    engine::GUI::Label(internalTitle, LocalizationManager::GetStringResource("MenuShowControls"),
                       LocalizationManager::Language() == 5 ? japanTitleTextStyle : titleTextStyle);
    // If the localised value is null or not a Texture2D, the cast gives null and no picture is
    // drawn.
    if (auto* picture = dynamic_cast<engine::Texture2D*>(controllerTexture.Value()))
        engine::GUI::DrawTexture(internalController, picture);
    // Tested after the fade step above, so the hand-over happens in the same call that ends the
    // fade.
    if (!fading && back) {
        showMenu = false;
        back = false;
        if (optionsMenu) optionsMenu->FadeIn();
        return;
    }
    // On these TV devices no button is drawn, so leaving goes through Back or Escape in Update.
    if (GlobalVariables::isAndroidTV || GlobalVariables::IsAppleTV()) return;
    const bool held = engine::Input::GetMouseButton(0) && internalBack.Contains(GUIScaleUtility::GetMousePosition());
    engine::GUI::SetNextControlName("BackCrtl");
    if (engine::GUI::Button(held && !fading ? menugui::Enlarge(internalBack, 1.1f) : internalBack, "", backStyle) &&
        showMenu && !isFadeOut)
        GoBack();
}

void ControllerMenu::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ControllerMenu, Behaviour>("ControllerMenu")
        .Field("controllerTexture", &ControllerMenu::controllerTexture)
        .Field("vignettingTexture", &ControllerMenu::vignettingTexture)
        .Field("titleTextStyle", &ControllerMenu::titleTextStyle)
        .Field("japanTitleTextStyle", &ControllerMenu::japanTitleTextStyle)
        .Field("backStyle", &ControllerMenu::backStyle)
        .Field("backRectangle4x3", &ControllerMenu::backRectangle4x3)
        .Field("backRectangle16x10", &ControllerMenu::backRectangle16x10)
        .Field("controllerTexture4x3", &ControllerMenu::controllerTexture4x3)
        .Field("controllerTexture16x10", &ControllerMenu::controllerTexture16x10)
        .Field("vignettingTexture4x3", &ControllerMenu::vignettingTexture4x3)
        .Field("vignettingTexture16x10", &ControllerMenu::vignettingTexture16x10)
        .Field("fadeTime", &ControllerMenu::fadeTime)
        .Field("optionsMenu", &ControllerMenu::optionsMenu)
        .Method("FadeIn", &ControllerMenu::FadeIn)
        .Method("GoBack", &ControllerMenu::GoBack)
        .Method("FadeOut", &ControllerMenu::FadeOut);
}
