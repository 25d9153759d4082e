/*
 * Shows a picture of the controller over the paused game, with a fade in and out. FadeIn closes
 * the in-game menu and starts the fade; GoBack, reached by key, pad or on-screen button, starts
 * the fade out. OnGUI advances both fades and, when the one out is finished, hides this screen and
 * reopens the in-game menu. Leaving the paused state hides it at once, without reopening that
 * menu.
 */
#include "game/ui/hud/IngameControllerMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/TimeManager.h"
#include "game/ui/hud/IngameMenu.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"

namespace {
// Gives null for no texture or one that is not a Texture2D, and the caller then skips the drawing.
engine::Texture2D* AsPicture(engine::Texture* texture) { return dynamic_cast<engine::Texture2D*>(texture); }
}  // namespace

bool IngameControllerMenu::EscapePressed() const { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }

engine::Rect IngameControllerMenu::Scale(const engine::Rect& rect, float scale) {
    // Grows the rectangle about its centre by moving the corner back half of the added size: x 50
    // and width 100 at scale 1.1 become x 45 and width 110, with the centre still at 100.
    return engine::Rect(rect.x - (rect.width * scale - rect.width) * 0.5f,
                        rect.y - (rect.height * scale - rect.height) * 0.5f, rect.width * scale, rect.height * scale);
}

void IngameControllerMenu::Start() {
    ControllerHandler::Instance();
    ingameMenu = GetGameObject()->GetComponent<IngameMenu>();
}

void IngameControllerMenu::Update() {
    if (TimeManager::CurrentState() != TimeManager::State::Paused) {
        showMenu = false;
        return;
    }
    if (ControllerHandler::Back || EscapePressed()) GoBack();
}

void IngameControllerMenu::FadeIn() {
    showMenu = true;
    fading = true;
    isFadeOut = false;
    // Cleared so that a return left over from an earlier showing cannot close the screen when this
    // fade in ends.
    back = false;
    fadeStart = engine::Time::RealtimeSinceStartup();
    fadeOrigin = 0.0f;
    alpha = 0.0f;
    engine::GUI::FocusControl("");
    if (ingameMenu) ingameMenu->CloseIngameMenu();
}

void IngameControllerMenu::GoBack() {
    // A second request during the fade out is ignored; otherwise it would restart the fade.
    if (!showMenu || isFadeOut) return;
    back = true;
    FadeOut();
}

void IngameControllerMenu::FadeOut() {
    isFadeOut = true;
    Fade(1.0f);
}

// The origin is the alpha at the start of the fade: 0 fades in, 1 fades out. Real time is used
// because this screen is shown while the game is paused.
void IngameControllerMenu::Fade(float origin) {
    fading = true;
    fadeStart = engine::Time::RealtimeSinceStartup();
    fadeOrigin = origin;
}

void IngameControllerMenu::OnGUI() {
    if (!showMenu) return;
    if (fading) {
        const float p = fadeTime > 0.0f
                            ? engine::Mathf::Clamp01((engine::Time::RealtimeSinceStartup() - fadeStart) / fadeTime)
                            : 1.0f;
        // One formula serves both directions. With a fadeTime of 0.5, after 0.2 seconds p is 0.4,
        // so alpha is 0.4 when fading in and 0.6 when fading out. A fadeTime of 0 finishes on the
        // first pass.
        alpha = std::fabs(fadeOrigin - p);
        if (p >= 1.0f) {
            fading = false;
            isFadeOut = false;
        }
    }
    GUIScaleUtility::Update();
    // Any aspect other than 16 to 10 uses the 4 to 3 rectangles.
    const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
    internalBackRectangle = GUIScaleUtility::GetRectFromCenterPercentage(wide ? backRectangle16x10 : backRectangle4x3);
    internalControllerTextureRect =
        GUIScaleUtility::GetRectFromCenterPercentage(wide ? controllerTexture16x10 : controllerTexture4x3);
    internalVignettingTextureRect =
        GUIScaleUtility::GetRectFromCenterPercentage(wide ? vignettingTexture16x10 : vignettingTexture4x3);

    engine::Color c = engine::GUI::Color();
    c.a = alpha;
    engine::GUI::SetColor(c);
    if (engine::Texture2D* v = vignettingTexture.Get()) engine::GUI::DrawTexture(internalVignettingTextureRect, v);
    if (auto* pad = AsPicture(controllerTexture.Value())) engine::GUI::DrawTexture(internalControllerTextureRect, pad);

    // GoBack sets back together with a new fade, so back without fading means the fade out is
    // over. Alpha has reached 0 by then, and the menus change places unseen.
    if (!fading && back) {
        showMenu = false;
        back = false;
        if (ingameMenu) ingameMenu->OpenMenu();
    }
    // A TV gets no on-screen button; Update still handles the pad's Back and Escape there.
    if (GlobalVariables::isAndroidTV) return;
    engine::GUI::SetNextControlName(BACK_CONTROL_NAME);
    engine::Rect rect = internalBackRectangle;
    // The button is drawn a tenth larger while pressed, but not during a fade.
    if (engine::Input::GetMouseButton(0) && !fading && rect.Contains(GUIScaleUtility::GetMousePosition()))
        rect = Scale(rect, 1.1f);
    // The button is still drawn in the pass that closed the screen, so showMenu is tested again
    // before a click counts.
    if (engine::GUI::Button(rect, "", backStyle) && showMenu && !isFadeOut) GoBack();
}

void IngameControllerMenu::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<IngameControllerMenu, Behaviour>("IngameControllerMenu")
        .Field("controllerTexture", &IngameControllerMenu::controllerTexture)
        .Field("vignettingTexture", &IngameControllerMenu::vignettingTexture)
        .Field("backStyle", &IngameControllerMenu::backStyle)
        .Field("backRectangle4x3", &IngameControllerMenu::backRectangle4x3)
        .Field("backRectangle16x10", &IngameControllerMenu::backRectangle16x10)
        .Field("controllerTexture4x3", &IngameControllerMenu::controllerTexture4x3)
        .Field("controllerTexture16x10", &IngameControllerMenu::controllerTexture16x10)
        .Field("vignettingTexture4x3", &IngameControllerMenu::vignettingTexture4x3)
        .Field("vignettingTexture16x10", &IngameControllerMenu::vignettingTexture16x10)
        .Field("fadeTime", &IngameControllerMenu::fadeTime)
        .Method("FadeIn", &IngameControllerMenu::FadeIn)
        .Method("GoBack", &IngameControllerMenu::GoBack);
}
