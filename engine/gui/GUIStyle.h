#pragma once

#include "engine/core/Object.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/registry/EnumNames.h"

#include <string_view>

namespace engine {

class TypeRegistry;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
inline constexpr EnumName<TextAnchor> TEXT_ANCHOR_NAMES[] = {
    {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"}};

// Overflow: text may run past its rectangle; Clip: it is cut at the rectangle.
enum class TextClipping { Overflow = 0, Clip = 1 };
inline constexpr EnumName<TextClipping> TEXT_CLIPPING_NAMES[] = {{TextClipping::Overflow, "Overflow"},
                                                                 {TextClipping::Clip, "Clip"}};

// Edge offsets in GUI units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    // The rectangle grown by the offsets (y grows downward in GUI coordinates).
    Rect Add(const Rect& r) const {
        return {r.x - static_cast<float>(left), r.y - static_cast<float>(top),
                r.width + static_cast<float>(Horizontal()), r.height + static_cast<float>(Vertical())};
    }
    static void RegisterType(TypeRegistry& registry);
};

// The look of a control in one state.
struct GUIStyleState {
    Ref<Texture2D> background;
    Color textColor = Color::White();

    // Nothing set: no background and the default text colour. Such a state is drawn as the style's normal look.
    bool IsUnset() const { return !background && textColor == Color::White(); }
    static void RegisterType(TypeRegistry& registry);
};

// How a label, button or box is drawn. Copy it to derive a variant.
struct GUIStyle {
    GUIStyleState normal;
    GUIStyleState hover;    // the mouse is over the control
    GUIStyleState active;   // the control is being pressed
    GUIStyleState focused;  // the control has the focus (GUI::FocusControl)
    int fontSize = 0;       // 0: the renderer's default size
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    TextClipping clipping = TextClipping::Overflow;
    // How far the background reaches past the control's rectangle.
    RectOffset overflow;

    // The look drawn for a state: the state itself when it is set, else (the focused one through the hover one)
    // the normal look, so a style that only gives its normal look never turns into a bare box under the mouse.
    const GUIStyleState& Look(const GUIStyleState& state) const;

    // The room the text takes in this style's font size (one line per "\n"), in GUI units.
    Vector2 CalcSize(std::string_view text) const;

    // The built-in looks used when a call names no style.
    static const GUIStyle& DefaultLabel();
    static const GUIStyle& DefaultButton();
    static const GUIStyle& DefaultBox();
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
