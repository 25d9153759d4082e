/*
 * Works out where a control sits on the screen and ties its lifetime to the touch manager. A
 * position is an anchor point in pixels plus an offset converted to pixels, with y growing upward.
 * Enabling and disabling a control adds it to and removes it from the manager's list, which may
 * create or destroy its pictures at once.
 */
#include "engine/touch/TouchControl.h"

#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/touch/TouchManager.h"

namespace engine {

namespace {
// -1 left or bottom, 0 centre, 1 right or top.
int Column(TouchControlAnchor a) { return static_cast<int>(a) / 3 - 1; }
// Anchors are numbered top to bottom, column by column: BottomLeft (2) gives column -1, row -1;
// CenterRight (7) gives column 1, row 0.
int Row(TouchControlAnchor a) { return 1 - static_cast<int>(a) % 3; }
}  // namespace

void TouchControl::EndCurrentTouch() {
    if (!HasCurrentTouch()) return;
    // A copy, because TouchEnded takes a reference and an override may reset currentTouch while
    // still using it.
    Touch ended = currentTouch;
    ended.phase = TouchPhase::Ended;
    TouchEnded(ended);
    // Covers controls whose TouchEnded does not reset it.
    currentTouch = Touch{};
}

Vector2 TouchControl::AnchorPosition(TouchControlAnchor a) {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return Vector2(w * 0.5f * (Column(a) + 1), h * 0.5f * (Row(a) + 1));
}

TouchControlAnchor TouchControl::MirroredAnchor(TouchControlAnchor a) {
    const int column = Column(a) + 1;
    const int row = static_cast<int>(a) % 3;
    // BottomLeft (column 0, row 2) becomes 2 * 3 + 2 = 8, BottomRight; the centre column maps to
    // itself.
    return static_cast<TouchControlAnchor>((2 - column) * 3 + row);
}

Vector2 TouchControl::SafeAreaOffset(Vector2 offset, TouchUnitType unitType, TouchControlAnchor a) {
    const Rect safe = TouchManager::SafeArea();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // The inset on the sides the anchor touches, pointing inward, in the offset's unit.
    float insetX = 0.0f;
    float insetY = 0.0f;
    // On a 1920 pixel wide screen with a safe area from 100 to 1820, a left anchor gets +100 and a
    // right anchor -100. A centred axis keeps 0.
    if (Column(a) < 0) insetX = safe.XMin();
    if (Column(a) > 0) insetX = -(w - safe.XMax());
    if (Row(a) < 0) insetY = safe.YMin();
    if (Row(a) > 0) insetY = -(h - safe.YMax());
    return Vector2(offset.x + TouchSprite::PixelsToUnits(insetX, unitType),
                   offset.y + TouchSprite::PixelsToUnits(insetY, unitType));
}

Vector2 TouchControl::OffsetToScreenPosition(Vector2 offset, TouchUnitType unitType, TouchControlAnchor a) {
    const Vector2 base = AnchorPosition(a);
    return Vector2(base.x + TouchSprite::UnitsToPixels(offset.x, unitType),
                   base.y + TouchSprite::UnitsToPixels(offset.y, unitType));
}

void TouchControl::OnEnable() { TouchManager::Register(this); }

void TouchControl::OnDisable() { TouchManager::Unregister(this); }

void TouchControl::RegisterType(TypeRegistry& registry) {
    registry.Enum<TouchControlAnchor>("TouchControlAnchor", TOUCH_CONTROL_ANCHOR_NAMES);
    registry.Register<TouchControl, Behaviour>("TouchControl")
        .Field("anchor", &TouchControl::anchor)
        .Field("offset", &TouchControl::offset)
        .Field("offsetUnitType", &TouchControl::offsetUnitType);
}

}  // namespace engine
