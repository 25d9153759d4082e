/*
 * Fits a picture into a percent-based rectangle without distorting it and places it by the style's
 * alignment. The rectangle is converted again on each visible GUI pass, so it follows screen
 * changes, and Awake fills it once for readers that come before the first pass.
 */
#include "game/ui/splash/TitleDisplay.h"

#include <algorithm>

#include "engine/gui/GUI.h"
#include "engine/registry/TypeBuilder.h"
#include "game/ui/layout/GUIScaleUtility.h"

void TitleDisplay::Awake() { internalTitleRect = GUIScaleUtility::GetRectFromPercentage(titleRect); }

void TitleDisplay::OnGUI() {
    if (!showTitle) return;
    GUIScaleUtility::Update();
    internalTitleRect = GUIScaleUtility::GetRectFromPercentage(titleRect);
    engine::Texture2D* picture = title.Get();
    // The scale below divides by both sizes, so a picture without a positive size is not drawn.
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    // A picture in a label keeps its shape: as large as fits, placed by the style's alignment.
    const float scale = std::min(internalTitleRect.width / picture->width, internalTitleRect.height / picture->height);
    const float w = picture->width * scale;
    const float h = picture->height * scale;
    // The alignment value counts row by row, three to a row: 5 gives column 1.0 and row 0.5, which
    // is the right edge at middle height.
    const int anchor = static_cast<int>(style.alignment);
    const float column = static_cast<float>(anchor % 3) * 0.5f;  // left, centre, right
    const float row = static_cast<float>(anchor / 3) * 0.5f;     // upper, middle, lower
    const engine::Rect placed(internalTitleRect.x + (internalTitleRect.width - w) * column,
                              internalTitleRect.y + (internalTitleRect.height - h) * row, w, h);
    engine::GUI::DrawTexture(placed, picture);
}

void TitleDisplay::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TitleDisplay, Behaviour>("TitleDisplay")
        .Field("showTitle", &TitleDisplay::showTitle)
        .Field("title", &TitleDisplay::title)
        .Field("titleRect", &TitleDisplay::titleRect)
        .Field("style", &TitleDisplay::style);
}
