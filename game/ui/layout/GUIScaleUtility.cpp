/*
 * Maps a virtual drawing area of fixed height onto the real screen, so drawing code can place
 * things in virtual units or percentages. Refresh measures the screen and, on a change, picks the
 * nearer of two aspects and derives the virtual size, the scale factors and the matrix. Update
 * does this and hands the matrix to the GUI, so it has to run before drawing that uses these
 * rectangles. GetMousePosition goes the opposite way, from screen pixels to virtual units. All
 * state is static and shared by every caller.
 */
#include "game/ui/layout/GUIScaleUtility.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Screen.h"

// These start values hold only until the first measured screen, when Refresh replaces them with
// 1600 or 1920 by 1200.
float GUIScaleUtility::WIDTH = 2048.0f;
float GUIScaleUtility::HEIGHT = 1536.0f;
SupportedAspect GUIScaleUtility::Aspect = SupportedAspect::A4x3;
bool GUIScaleUtility::screenChanged = false;
float GUIScaleUtility::lastWidth = 0.0f;
float GUIScaleUtility::lastHeight = 0.0f;
bool GUIScaleUtility::lastFullscreenStatus = false;
engine::Vector2 GUIScaleUtility::scaleFactor;
engine::Matrix4x4 GUIScaleUtility::scaleMatrix = engine::Matrix4x4::Identity();
int GUIScaleUtility::lastFrame = -1;

namespace {
constexpr float ASPECT_4X3 = 4.0f / 3.0f;
constexpr float ASPECT_16X10 = 16.0f / 10.0f;
}  // namespace

void GUIScaleUtility::Refresh() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const bool fullScreen = engine::Screen::FullScreen();
    if (width == lastWidth && height == lastHeight && fullScreen == lastFullscreenStatus) {
        // A change stays visible to every drawing call of the frame in which it was seen.
        if (lastFrame != engine::Time::FrameCount()) screenChanged = false;
    } else {
        screenChanged = true;
        // Stored even for an empty screen, so the return to a real size counts as a change and is
        // measured.
        lastWidth = width;
        lastHeight = height;
        lastFullscreenStatus = fullScreen;
        // An empty screen (a minimised window) has no shape: the aspect and the scale stay as they were, so
        // pointer positions never divide by a zero scale.
        if (width > 0.0f && height > 0.0f) {
            const float ratio = width / height;
            // The nearer aspect wins and a tie goes to 4:3. A 1920 by 1080 screen has ratio 1.78,
            // which is 0.44 from 4:3 and 0.18 from 16:10, so it counts as 16:10.
            Aspect = std::fabs(ratio - ASPECT_4X3) <= std::fabs(ratio - ASPECT_16X10) ? SupportedAspect::A4x3
                                                                                      : SupportedAspect::A16x10;
            const bool wide = Aspect == SupportedAspect::A16x10;
            WIDTH = wide ? 1920.0f : 1600.0f;
            HEIGHT = 1200.0f;
            // The divisors equal WIDTH and HEIGHT, so each axis stretches on its own to fill the
            // screen: 1920 by 1080 gives 1920 / 1920 = 1 across and 1080 / 1200 = 0.9 down.
            scaleFactor = {width / ((wide ? ASPECT_16X10 : ASPECT_4X3) * HEIGHT),
                           height / ((wide ? 10.0f / 16.0f : 3.0f / 4.0f) * WIDTH)};
            scaleMatrix = engine::Matrix4x4::Scale({scaleFactor.x, scaleFactor.y, 1.0f});
        }
    }
    // Recorded on both paths: a change seen in frame 7 stays flagged for later calls in frame 7,
    // and the first unchanged call in frame 8 clears it.
    lastFrame = engine::Time::FrameCount();
}

void GUIScaleUtility::Update() {
    Refresh();
    engine::GUI::SetMatrix(scaleMatrix);
}

engine::Rect GUIScaleUtility::GetRectFromPercentage(float leftPercentage, float topPercentage, float widthPercentage,
                                                    float heightPercentage) {
    // The result is in virtual units and follows the current aspect: 50 percent of the width is
    // 960 at 16:10 but 800 at 4:3. Rectangles kept across a change of aspect are out of date.
    return {leftPercentage * 0.01f * WIDTH, topPercentage * 0.01f * HEIGHT, widthPercentage * 0.01f * WIDTH,
            heightPercentage * 0.01f * HEIGHT};
}

engine::Rect GUIScaleUtility::GetRectFromPercentage(const engine::Rect& r) {
    return GetRectFromPercentage(r.x, r.y, r.width, r.height);
}

engine::Rect GUIScaleUtility::GetRectFromCenterPercentage(float centerXPercentage, float centerYPercentage,
                                                          float widthPercentage, float heightPercentage) {
    // Moves from the centre to the left top corner by half the size: centre 50 with width 20
    // starts at 40.
    return GetRectFromPercentage(centerXPercentage - widthPercentage * 0.5f,
                                 centerYPercentage - heightPercentage * 0.5f, widthPercentage, heightPercentage);
}

engine::Rect GUIScaleUtility::GetRectFromCenterPercentage(const engine::Rect& r) {
    return GetRectFromCenterPercentage(r.x, r.y, r.width, r.height);
}

engine::Vector2 GUIScaleUtility::GetMousePosition() {
    // Pointer code may ask before any screen has drawn: measure the screen first instead of dividing by zero.
    if (scaleFactor.x == 0.0f || scaleFactor.y == 0.0f) Refresh();
    const engine::Vector3 mouse = engine::Input::MousePosition();
    // A factor is still zero if Refresh found an empty screen; dividing by 1 then returns plain
    // pixels.
    const float sx = scaleFactor.x != 0.0f ? scaleFactor.x : 1.0f;
    const float sy = scaleFactor.y != 0.0f ? scaleFactor.y : 1.0f;
    // Input counts y from the bottom and the GUI from the top, so y is flipped before scaling. At
    // height 1080 and scale 0.9, a mouse y of 180 becomes 900 / 0.9 = 1000.
    return {mouse.x / sx, (static_cast<float>(engine::Screen::Height()) - mouse.y) / sy};
}

void GUIScaleUtility::ResetStatics() {
    // These values have to match the initialisers at the top. The zeroed last size makes the next
    // Refresh measure any real screen again.
    WIDTH = 2048.0f;
    HEIGHT = 1536.0f;
    Aspect = SupportedAspect::A4x3;
    screenChanged = false;
    lastWidth = lastHeight = 0.0f;
    lastFullscreenStatus = false;
    scaleFactor = {};
    scaleMatrix = engine::Matrix4x4::Identity();
    lastFrame = -1;
}
