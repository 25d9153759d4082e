/*
 * Shows a progress value that trails its target at a limited rate, drawn as a bar with a frame
 * over it. Update moves the value, while OnGUI refreshes the screen data first and recomputes the
 * rectangle if the screen changed.
 */
#include "game/ui/splash/ProgressBar.h"

#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "game/ui/layout/GUIScaleUtility.h"

void ProgressBar::Start() {
    targetProgress = 0.0f;
    progress = 0.0f;
    ComputeRect();
}

void ProgressBar::ComputeRect() {
    // With an aspect other than these two, the rectangle keeps its previous value.
    if (GUIScaleUtility::Aspect == SupportedAspect::A16x10)
        internalProgressbar = GUIScaleUtility::GetRectFromCenterPercentage(progressbar16x10);
    else if (GUIScaleUtility::Aspect == SupportedAspect::A4x3)
        internalProgressbar = GUIScaleUtility::GetRectFromCenterPercentage(progressbar4x3);
}

void ProgressBar::Update() {
    // At a speed of 0.5, going from 0 to 1 takes two seconds.
    progress = engine::Mathf::MoveTowards(progress, targetProgress, speed * engine::Time::DeltaTime());
}

void ProgressBar::OnGUI() {
    GUIScaleUtility::Update();
    if (GUIScaleUtility::ScreenChanged()) ComputeRect();
    engine::Rect filled = internalProgressbar;
    // Width and texture range shrink by the same factor: at 0.25 a 400-unit bar draws 100 units
    // showing the left quarter of the picture.
    filled.width = internalProgressbar.width * progress;
    if (loadBar) engine::GUI::DrawTextureWithTexCoords(filled, loadBar.Get(), {0.0f, 0.0f, progress, 1.0f});
    if (loadFrame) engine::GUI::DrawTexture(internalProgressbar, loadFrame.Get());
}

void ProgressBar::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ProgressBar, Behaviour>("ProgressBar")
        .Field("speed", &ProgressBar::speed)
        .Field("loadFrame", &ProgressBar::loadFrame)
        .Field("loadBar", &ProgressBar::loadBar)
        .Field("progressbar4x3", &ProgressBar::progressbar4x3)
        .Field("progressbar16x10", &ProgressBar::progressbar16x10);
}
