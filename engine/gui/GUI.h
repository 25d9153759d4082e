#pragma once

#include <string>
#include <string_view>

#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

class Behaviour;
class GuiRenderer;

// What a control shows: a text, a picture (stretched over the control, above its text) and a tooltip, which
// GUI::Tooltip() gives while the pointer is over the control.
struct GUIContent {
    std::string text;
    Texture2D* image = nullptr;
    std::string tooltip;
};

// The immediate-mode GUI, called from Behaviour::OnGUI while GuiSystem runs the frame's GUI pass (once per frame,
// after drawing). Coordinates are GUI units with the origin at the top left; Matrix() takes them to screen pixels.
// Matrix, colour, depth and the enabled flag start as identity, opaque white, 0 and true in every component's
// OnGUI and keep what that component sets for the rest of its call.
//
// A call made outside the pass (or with no GuiSystem installed) logs an error and does nothing; Button then
// answers false.
class GUI {
public:
    static Matrix4x4 Matrix();
    // A matrix that cannot be inverted is refused with an error line (pointer positions could not be mapped).
    static void SetMatrix(const Matrix4x4& matrix);
    static engine::Color Color();
    static void SetColor(const engine::Color& color);
    static int Depth();
    static void SetDepth(int depth);
    // While false, buttons do not react.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    static void Label(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text, const GUIStyle& style);
    // True in the frame the pointer (mouse button 0, or the first touch) is released over the button after the
    // press began on it. The pointer is mapped through the inverse of Matrix().
    static bool Button(const Rect& rect, std::string_view text);
    static bool Button(const Rect& rect, std::string_view text, const GUIStyle& style);
    static bool Button(const Rect& rect, const GUIContent& content);
    static bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    // The tooltip of the control under the pointer: in a pass, of the controls drawn so far, else of the last pass
    // (a control drawn later in the frame than the reader); outside a pass, of the pass that ended last. Empty
    // over none or over one without a tooltip.
    static std::string Tooltip();
    static void Box(const Rect& rect, std::string_view text);
    static void Box(const Rect& rect, std::string_view text, const GUIStyle& style);
    // Stretched over the rectangle.
    static void DrawTexture(const Rect& rect, Texture2D* texture);
    // Shows the part `texCoords` (0..1, origin at the bottom left) stretched over the rectangle.
    static void DrawTextureWithTexCoords(const Rect& rect, Texture2D* texture, const Rect& texCoords);

    // Names the next button; FocusControl gives the named control the focus (its focused look) and an empty name
    // clears it. GetNameOfFocusedControl is empty when no control of that name was drawn this frame or the last.
    static void SetNextControlName(std::string name);
    static void FocusControl(std::string_view name);
    static std::string GetNameOfFocusedControl();

private:
    friend class GuiSystem;
    // The GUI system's hand-offs: one pass per frame, one callback per component.
    static void InternalBeginPass(GuiRenderer* renderer);
    static void InternalBeginCallback(const Behaviour* owner);
    static void InternalEndCallback();
    static void InternalEndPass();
    // Forgets focus, the pressed control and the current state (each runtime's start and end).
    static void InternalReset();
};

}  // namespace engine
