#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

enum class SupportedAspect : int { A4x3 = 0, A16x10 = 1 };

// The virtual screen of the immediate-mode screens: 1600 x 1200 near 4:3, 1920 x 1200 near 16:10, stretched
// (unevenly when the screen is neither) to the real screen. Rectangles are given in percent of it.
class GUIScaleUtility {
public:
    // 2048 x 1536 until the first Update.
    static float WIDTH;
    static float HEIGHT;
    static SupportedAspect Aspect;

    // Called first in every immediate-mode drawing pass: notices a changed screen (size or full-screen state),
    // picks the aspect and the scale, and sets the GUI's drawing transform to the scale.
    static void Update();
    // True for every drawing call of the frame in which Update saw the screen change.
    static bool ScreenChanged() { return screenChanged; }

    // The rectangle in virtual units of a rectangle given in percent (left, top, width, height).
    static engine::Rect GetRectFromPercentage(float leftPercentage, float topPercentage, float widthPercentage,
                                              float heightPercentage);
    static engine::Rect GetRectFromPercentage(const engine::Rect& rectPercentage);
    // The same for a rectangle given by its centre in percent.
    static engine::Rect GetRectFromCenterPercentage(float centerXPercentage, float centerYPercentage,
                                                    float widthPercentage, float heightPercentage);
    static engine::Rect GetRectFromCenterPercentage(const engine::Rect& centerRectPercentage);

    // The mouse in virtual units, y measured from the top.
    static engine::Vector2 GetMousePosition();

    // Real pixels per virtual unit on each axis; zero until the screen was first seen.
    static engine::Vector2 ScaleFactor() { return scaleFactor; }
    static const engine::Matrix4x4& ScaleMatrix() { return scaleMatrix; }

    // Back to the values before the first Update; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

private:
    // The change test and the new scale, without touching the drawing transform.
    static void Refresh();

    static bool screenChanged;
    static float lastWidth;
    static float lastHeight;
    static bool lastFullscreenStatus;
    static engine::Vector2 scaleFactor;
    static engine::Matrix4x4 scaleMatrix;
    static int lastFrame;
};
