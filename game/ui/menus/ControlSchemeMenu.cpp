/*
 * Draws the menu where the player picks index-finger or on-screen controls, then hands over to the
 * world selection or back to the main menu. FadeIn shows it; a choice or the back button sets a
 * flag and starts the fade-out, and OnGUI opens the other menu once that fade has ended. Update
 * only moves the highlight with the stick, while OnGUI works out the fade, the layout and the
 * buttons. Both share the highlight and the fade-out state.
 */
#include "game/ui/menus/ControlSchemeMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"
#include "game/ui/menus/MainMenuGUI.h"
#include "game/ui/menus/MenuGuiTools.h"
#include "game/ui/menus/WorldSelectMenu.h"

namespace {

bool Japanese() { return LocalizationManager::Language() == LocalizationManager::JAPANESE; }

// The overflow scaled down, each side rounded to the nearest whole number with halves to even.
engine::RectOffset Scaled(const engine::RectOffset& o, float factor) {
    // std::nearbyint follows the current rounding mode, so halves go to even only under the
    // default one. With a factor of 0.2, a side of 12 becomes 2 (from 2.4) and one of 13 becomes 3
    // (from 2.6).
    auto side = [factor](int v) { return static_cast<int>(std::nearbyint(static_cast<float>(v) * factor)); };
    return {side(o.left), side(o.right), side(o.top), side(o.bottom)};
}

}  // namespace

void ControlSchemeMenu::Start() {
    worldSelectMenu = GetGameObject()->GetComponent<WorldSelectMenu>();
    // The object may carry several main menus; the first enabled one gives the button sound and is
    // the one GoBack leads to. With none enabled, the later uses are skipped by their null tests.
    for (MainMenuGUI* menu : GetGameObject()->GetComponents<MainMenuGUI>()) {
        if (menu->Enabled()) {
            mainMenu = menu;
            break;
        }
    }
    // Working copies: SchemeButton changes their overflow in every pass, while the styles they
    // come from keep the full values to start from.
    currentIndexFingerStyle = Japanese() ? japanIndexFingerStyle : indexFingerStyle;
    currentOnscreenControllerStyle = Japanese() ? japanOnscreenControllerStyle : onscreenControllerStyle;
}

void ControlSchemeMenu::FadeIn() {
    showMenu = true;
    fading = true;
    // Input is refused by isFadeOut and not by fading, so a choice can already be made while the
    // menu fades in.
    isFadeOut = false;
    fadeStart = engine::Time::Now();
    fadeOrigin = 0.0f;
    // The focus can only change while the GUI draws.
    clearFocus = true;
}

void ControlSchemeMenu::FadeOut() { StartFadeOut(); }

// Leaves showMenu set, because the menu must go on drawing while it fades; OnGUI clears it at the
// handover.
void ControlSchemeMenu::StartFadeOut() {
    fading = true;
    fadeStart = engine::Time::Now();
    fadeOrigin = 1.0f;
    isFadeOut = true;
}

void ControlSchemeMenu::Update() {
    const float h = ControllerHandler::JoyHorizontal;
    if (h < -STICK_LIMIT) {
        // One push of the stick counts as one step: movingInMenu blocks further steps until the
        // last branch, reached with the stick back within the limit, clears it.
        if (!movingInMenu) {
            movingInMenu = true;
            // From no highlight the first push lights Touch, and the next push to this side lights
            // VirtualController. A push to the other side gives Touch from any state.
            activatedButton =
                activatedButton == ActivatedButton::None ? ActivatedButton::Touch : ActivatedButton::VirtualController;
        }
    } else if (h > STICK_LIMIT) {
        if (!movingInMenu) {
            movingInMenu = true;
            activatedButton = ActivatedButton::Touch;
        }
    } else if (activatedButton == ActivatedButton::None && !isFadeOut && ControllerHandler::Submit) {
        // Submit with nothing lit first lights Touch, since SchemeButton answers Submit only for
        // the lit button.
        activatedButton = ActivatedButton::Touch;
    } else {
        movingInMenu = false;
    }
}

// Takes the choice from useVirtualController, which OnGUI must therefore set before the call.
// StartFadeOut sets isFadeOut, so a second call during the fade is refused and the choice is
// stored once.
void ControlSchemeMenu::GoOn() {
    if (!showMenu || isFadeOut) return;
    if (mainMenu) mainMenu->ButtonSound();
    next = true;
    ::Configuration& settings = PersistenceManager::Configuration();
    settings.SetBool(MainMenuGUI::SHOW_CONTROLLER_SCHEME_KEY, false);
    settings.SetBool(VIRTUAL_CONTROLLER_KEY, useVirtualController);
    // The settings keep the choice for later, while this puts it into effect for the controller
    // input now.
    ControllerHandler::useVirtualJoystick = useVirtualController;
    settings.Save();
    StartFadeOut();
}

// Leaves without touching the settings, so the menu will be asked for as before and the control
// scheme stays as it was.
void ControlSchemeMenu::GoBack() {
    if (!showMenu || isFadeOut) return;
    if (mainMenu) mainMenu->ButtonSound();
    back = true;
    StartFadeOut();
}

void ControlSchemeMenu::ComputeLayout() {
    const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
    if (wide || GUIScaleUtility::Aspect == SupportedAspect::A4x3) {
        auto c = [](const engine::Rect& r) { return GUIScaleUtility::GetRectFromCenterPercentage(r); };
        internalBack = c(wide ? backRectangle16x10 : backRectangle4x3);
        internalIndexFinger = c(wide ? indexFingerRectangle16x10 : indexFingerRectangle4x3);
        internalOnscreenController = c(wide ? onscreenControllerRectangle16x10 : onscreenControllerRectangle4x3);
        internalIndexFingerDescription =
            c(wide ? indexFingerDescriptionRectangle16x10 : indexFingerDescriptionRectangle4x3);
        internalOnscreenControllerDescription =
            c(wide ? onscreenControllerDescriptionRectangle16x10 : onscreenControllerDescriptionRectangle4x3);
        internalChangeLater = c(wide ? changeLaterDescriptionRectangle16x10 : changeLaterDescriptionRectangle4x3);
        internalOr = c(wide ? orRectangle16x10 : orRectangle4x3);
        internalVignetting = c(wide ? vignettingTexture16x10 : vignettingTexture4x3);
    }
    // The title has one fixed place for both aspects. On the 1600 x 1200 screen it is 160 x 120
    // units, centred on (796.8, 120).
    internalTitle = GUIScaleUtility::GetRectFromCenterPercentage(49.8f, 10.0f, 10.0f, 10.0f);
}

// Draws one of the two choices and tells whether it was taken in this pass, by a click or by
// Submit while lit. During the fade-out it is still drawn but the answer is false.
bool ControlSchemeMenu::SchemeButton(const char* name, const engine::Rect& rect, engine::GUIStyle& current,
                                     const engine::GUIStyle& language, ActivatedButton highlight) {
    const bool held = engine::Input::GetMouseButton(0) && rect.Contains(GUIScaleUtility::GetMousePosition());
    const bool lit = activatedButton == highlight;
    // A button looks pressed while the mouse holds it or while it is lit. Submit brings a lit
    // button back to full size, which makes the press visible; during a fade the full size is
    // used.
    const bool pressedLook = !fading && (held || (lit && !ControllerHandler::Submit));
    // Starts from the language's style each time, not from the last result: an overflow of 20
    // gives 4 in every pass, where scaling the copy again would give 4 and then 1.
    current.overflow = pressedLook ? Scaled(language.overflow, 0.2f) : language.overflow;
    // The name goes to the next control drawn, so nothing may come between this call and the
    // button.
    engine::GUI::SetNextControlName(name);
    const bool clicked = engine::GUI::Button(rect, "", current);
    if (lit) engine::GUI::FocusControl(name);
    return (clicked || (ControllerHandler::Submit && lit)) && !isFadeOut;
}

void ControlSchemeMenu::OnGUI() {
    if (!showMenu) return;
    if (clearFocus) engine::GUI::FocusControl("");
    // Done once per FadeIn; repeated, it would work against the focus that SchemeButton gives to
    // the lit button.
    clearFocus = false;
    if (fading) {
        bool done = false;
        // The alpha is worked out from the clock and the start time, not added up, so the number
        // of drawing passes in a frame does not change the speed.
        alpha = menugui::FadeAlpha(engine::Time::Now(), fadeStart, fadeTime, fadeOrigin, done);
        if (done) {
            fading = false;
            isFadeOut = false;
        }
    }
    // Must come before ComputeLayout and the mouse tests, which depend on the aspect and scale set
    // here.
    GUIScaleUtility::Update();
    ComputeLayout();
    const bool japanese = Japanese();
    engine::Color color = engine::GUI::Color();
    color.a = alpha;
    // Set before the first drawing call so that the whole menu fades together.
    engine::GUI::SetColor(color);
    if (vignettingTexture) engine::GUI::DrawTexture(internalVignetting, vignettingTexture.Get());
    const engine::GUIStyle& description = japanese ? japanDescriptionStyle : descriptionStyle;
    engine::GUI::Label(internalTitle, LocalizationManager::GetStringResource("MenuControlScheme"),
                       japanese ? japanTitleTextStyle : titleTextStyle);
    engine::GUI::Label(internalIndexFingerDescription, LocalizationManager::GetStringResource("MenuIndexFingerControl"),
                       description);
    engine::GUI::Label(internalOr, LocalizationManager::GetStringResource("MenuOr"), japanese ? japanOrStyle : orStyle);
    engine::GUI::Label(internalOnscreenControllerDescription,
                       LocalizationManager::GetStringResource("MenuOnscreenControl"), description);
    engine::GUI::Label(internalChangeLater, LocalizationManager::GetStringResource("MenuControlSchemeChangeLater"),
                       description);
    // GoBack and GoOn set their flag together with fading, so a flag found here means that the
    // fade-out is over and the next menu can fade in without overlapping this one.
    if (!fading) {
        if (back) {
            showMenu = false;
            back = false;
            if (mainMenu) mainMenu->FadeIn();
        } else if (next) {
            showMenu = false;
            next = false;
            if (worldSelectMenu) worldSelectMenu->FadeIn();
        }
    }
    // After a handover the buttons must not run: isFadeOut is already false again, so SchemeButton
    // could still report a choice for a menu that has closed.
    if (!showMenu) return;
    if (SchemeButton("IndexFingerCrtl", internalIndexFinger, currentIndexFingerStyle,
                     japanese ? japanIndexFingerStyle : indexFingerStyle, ActivatedButton::Touch)) {
        useVirtualController = false;
        GoOn();
    }
    if (SchemeButton("OnscreenControllerCrtl", internalOnscreenController, currentOnscreenControllerStyle,
                     japanese ? japanOnscreenControllerStyle : onscreenControllerStyle,
                     ActivatedButton::VirtualController)) {
        useVirtualController = true;
        GoOn();
    }
    // The back button has no highlight and shows a press by growing, so it does not use
    // SchemeButton. The mouse is tested against the normal rectangle, not the enlarged one.
    const bool held = engine::Input::GetMouseButton(0) && internalBack.Contains(GUIScaleUtility::GetMousePosition());
    engine::GUI::SetNextControlName("BackCrtl");
    const bool clicked = engine::GUI::Button(held && !fading ? menugui::Enlarge(internalBack, 1.1f) : internalBack, "",
                                             japanese ? japanBackStyle : backStyle);
    // If a choice was made earlier in this pass, GoOn has already set isFadeOut, so a back in the
    // same pass is ignored and the choice stands.
    if ((clicked || ControllerHandler::Back) && showMenu && !isFadeOut) GoBack();
}

// The working styles, the computed rectangles and the fade state are not registered; Start,
// ComputeLayout and the fade methods fill them at run time.
void ControlSchemeMenu::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ControlSchemeMenu, Behaviour>("ControlSchemeMenu")
        .Field("vignettingTexture", &ControlSchemeMenu::vignettingTexture)
        .Field("titleTextStyle", &ControlSchemeMenu::titleTextStyle)
        .Field("japanTitleTextStyle", &ControlSchemeMenu::japanTitleTextStyle)
        .Field("backStyle", &ControlSchemeMenu::backStyle)
        .Field("japanBackStyle", &ControlSchemeMenu::japanBackStyle)
        .Field("indexFingerStyle", &ControlSchemeMenu::indexFingerStyle)
        .Field("japanIndexFingerStyle", &ControlSchemeMenu::japanIndexFingerStyle)
        .Field("onscreenControllerStyle", &ControlSchemeMenu::onscreenControllerStyle)
        .Field("japanOnscreenControllerStyle", &ControlSchemeMenu::japanOnscreenControllerStyle)
        .Field("descriptionStyle", &ControlSchemeMenu::descriptionStyle)
        .Field("japanDescriptionStyle", &ControlSchemeMenu::japanDescriptionStyle)
        .Field("orStyle", &ControlSchemeMenu::orStyle)
        .Field("japanOrStyle", &ControlSchemeMenu::japanOrStyle)
        .Field("backRectangle4x3", &ControlSchemeMenu::backRectangle4x3)
        .Field("backRectangle16x10", &ControlSchemeMenu::backRectangle16x10)
        .Field("indexFingerRectangle4x3", &ControlSchemeMenu::indexFingerRectangle4x3)
        .Field("indexFingerRectangle16x10", &ControlSchemeMenu::indexFingerRectangle16x10)
        .Field("onscreenControllerRectangle4x3", &ControlSchemeMenu::onscreenControllerRectangle4x3)
        .Field("onscreenControllerRectangle16x10", &ControlSchemeMenu::onscreenControllerRectangle16x10)
        .Field("indexFingerDescriptionRectangle4x3", &ControlSchemeMenu::indexFingerDescriptionRectangle4x3)
        .Field("indexFingerDescriptionRectangle16x10", &ControlSchemeMenu::indexFingerDescriptionRectangle16x10)
        .Field("onscreenControllerDescriptionRectangle4x3",
               &ControlSchemeMenu::onscreenControllerDescriptionRectangle4x3)
        .Field("onscreenControllerDescriptionRectangle16x10",
               &ControlSchemeMenu::onscreenControllerDescriptionRectangle16x10)
        .Field("changeLaterDescriptionRectangle4x3", &ControlSchemeMenu::changeLaterDescriptionRectangle4x3)
        .Field("changeLaterDescriptionRectangle16x10", &ControlSchemeMenu::changeLaterDescriptionRectangle16x10)
        .Field("orRectangle4x3", &ControlSchemeMenu::orRectangle4x3)
        .Field("orRectangle16x10", &ControlSchemeMenu::orRectangle16x10)
        .Field("vignettingTexture4x3", &ControlSchemeMenu::vignettingTexture4x3)
        .Field("vignettingTexture16x10", &ControlSchemeMenu::vignettingTexture16x10)
        .Field("fadeTime", &ControlSchemeMenu::fadeTime)
        .Method("FadeIn", &ControlSchemeMenu::FadeIn)
        .Method("FadeOut", &ControlSchemeMenu::FadeOut);
}
