#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

// Texture: a picture stretched over the rectangle (also a style's background); Text: a text laid out in the
// rectangle; Box: a box or button frame in the built-in look (a style without a background picture).
enum class GuiDrawKind { Texture = 0, Text = 1, Box = 2 };

// One drawing request of the immediate-mode GUI, in the order the calls were made.
struct GuiDrawCommand {
    GuiDrawKind kind = GuiDrawKind::Texture;
    // GUI units with the origin at the top left; `matrix` takes them to screen pixels (also top-left).
    Rect rect;
    Matrix4x4 matrix = Matrix4x4::Identity();
    // GUI::Color() at the call, times the style's text colour for text.
    Color color = Color::White();
    Ref<Texture2D> texture;
    // The part of the texture shown, 0..1 with the origin at the bottom left.
    Rect texCoords{0.0f, 0.0f, 1.0f, 1.0f};
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    TextClipping clipping = TextClipping::Overflow;
    // GUI::Depth() of the component that drew it: higher depths are drawn first (below lower ones).
    int depth = 0;

    // The rectangle's bounds in screen pixels (top-left origin).
    Rect ScreenRect() const;
};

// Where the GUI's drawing goes. Called on the main thread once per frame: BeginFrame, the frame's commands, EndFrame.
class GuiRenderer {
public:
    virtual ~GuiRenderer() = default;
    virtual void BeginFrame() {}
    virtual void Draw(const GuiDrawCommand& command) = 0;
    virtual void EndFrame() {}
};

}  // namespace engine
