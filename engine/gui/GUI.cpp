/*
 * Runs the immediate-mode GUI on one shared GuiState: controls read the pointer and the current
 * settings from it, answer at once and send draw commands to the pass's renderer. The calls must
 * nest: InternalBeginPass reads the pointer and sets the last pass's names and tooltip aside,
 * InternalBeginCallback and InternalEndCallback bracket each component, and InternalEndPass
 * settles the press and drops the renderer. Drawing and setting calls outside a callback are
 * refused by Allowed(), while the getters still answer. A click can span passes: the press stores
 * a button's ControlId, and a release over the same id reports it.
 */
#include "engine/gui/GUI.h"

#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// A button's identity across frames: its component and its place among that component's buttons.
struct ControlId {
    int owner = 0;
    // Buttons count from 0, so a default ControlId matches no button and stands for "none
    // pressed".
    int index = -1;
    bool operator==(const ControlId&) const = default;
};

enum class PointerKind { None, Mouse, Touch };

struct Pointer {
    PointerKind kind = PointerKind::None;
    Vector2 position;   // screen pixels, origin at the top left
    bool down = false;  // went down this frame
    bool up = false;    // released this frame
    bool held = false;
    bool canceled = false;  // a touch the system took away: no click
};

struct GuiState {
    bool inPass = false;
    bool inCallback = false;
    GuiRenderer* renderer = nullptr;
    int owner = 0;
    int nextIndex = 0;
    Matrix4x4 matrix = Matrix4x4::Identity();
    Matrix4x4 inverse = Matrix4x4::Identity();
    Color color = Color::White();
    int depth = 0;
    bool enabled = true;

    Pointer pointer;
    bool downTaken = false;  // a button took this frame's press
    bool upTaken = false;
    ControlId pressed;  // the button the press began on

    std::string nextName;
    std::string focused;
    std::string tooltipThisPass;
    std::string tooltipLastPass;
    std::set<std::string> namesThisPass;
    std::set<std::string> namesLastPass;

    std::unordered_map<std::string, int> refusedFrame;  // one error line per call and frame
};

GuiState& Gui() {
    static GuiState state;
    // Registered once, on the first call, after `state` exists; the reset replaces the whole state
    // with a fresh one.
    [[maybe_unused]] static const bool reset = ProcessState::Register([] { Gui() = GuiState{}; });
    return state;
}

bool Allowed(const char* call) {
    auto& s = Gui();
    if (s.inCallback) return true;
    // Label refused twice in frame 7 logs once, and again if refused in frame 8. With no runtime
    // the frame is -1 on each call, so a refused call name logs once and then stays quiet until
    // there is a frame count.
    int frame = Runtime::Exists() ? Time::FrameCount() : -1;
    auto [it, fresh] = s.refusedFrame.try_emplace(call, frame);
    if (fresh || it->second != frame) {
        it->second = frame;
        Logger::Error(std::string("GUI::") + call + " can only be called from OnGUI while the GUI system runs.");
    }
    return false;
}

Pointer ReadPointer() {
    Pointer p;
    float height = static_cast<float>(Screen::Height());
    if (Input::TouchCount() > 0) {
        // Touches act as the mouse: the first one drives the pointer.
        Touch t = Input::GetTouch(0);
        p.kind = PointerKind::Touch;
        // Input counts y from the bottom, the GUI from the top: on a screen 600 high, y 500
        // becomes 100.
        p.position = {t.position.x, height - t.position.y};
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended;
        p.canceled = t.phase == TouchPhase::Canceled;
        p.held = !p.up && !p.canceled;
        return p;
    }
    Vector3 mouse = Input::MousePosition();
    p.kind = PointerKind::Mouse;
    p.position = {mouse.x, height - mouse.y};
    p.down = Input::GetMouseButtonDown(0);
    p.up = Input::GetMouseButtonUp(0);
    p.held = Input::GetMouseButton(0);
    return p;
}

// The pointer in the current GUI units.
Vector2 LocalPointer() {
    auto& s = Gui();
    // Takes the pointer back into GUI units, so rectangles need no transforming: under a matrix
    // that scales by 2, screen pixel (200, 100) is (100, 50).
    Vector3 local = s.inverse.MultiplyPoint3x4({s.pointer.position.x, s.pointer.position.y, 0.0f});
    return {local.x, local.y};
}

GuiDrawCommand NewCommand(GuiDrawKind kind, const Rect& rect) {
    auto& s = Gui();
    GuiDrawCommand c;
    c.kind = kind;
    c.rect = rect;
    c.matrix = s.matrix;
    c.color = s.color;
    c.depth = s.depth;
    return c;
}

void Emit(const GuiDrawCommand& command) {
    // A pass may run without a renderer: controls still react, but nothing is drawn.
    if (Gui().renderer) Gui().renderer->Draw(command);
}

// The background (or the built-in frame when `frame` and there is no picture) and the text of a styled control.
void DrawStyled(const Rect& rect, std::string_view text, const GUIStyle& style, const GUIStyleState& state,
                bool frame) {
    if (state.background) {
        // Overflow applies only to the picture or frame; the text below uses the plain rectangle,
        // and so does a button's hit test.
        GuiDrawCommand c = NewCommand(GuiDrawKind::Texture, style.overflow.Add(rect));
        c.texture = state.background;
        Emit(c);
    } else if (frame) {
        Emit(NewCommand(GuiDrawKind::Box, style.overflow.Add(rect)));
    }
    if (text.empty()) return;
    GuiDrawCommand c = NewCommand(GuiDrawKind::Text, rect);
    // The text takes the GUI colour times the style's text colour; the background takes the GUI
    // colour alone.
    c.color = Gui().color * state.textColor;
    c.text = std::string(text);
    c.fontSize = style.fontSize;
    c.alignment = style.alignment;
    c.wordWrap = style.wordWrap;
    c.clipping = style.clipping;
    Emit(c);
}

}  // namespace

Matrix4x4 GUI::Matrix() { return Gui().matrix; }

void GUI::SetMatrix(const Matrix4x4& matrix) {
    if (!Allowed("SetMatrix")) return;
    float det = matrix.Determinant();
    // The finite test is needed because a NaN would pass the size test: a less-than comparison
    // with it is false. A scale of 0.00001 on all three axes gives 1e-15 and is refused.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
        Logger::Error("GUI::SetMatrix: the matrix cannot be inverted; the GUI keeps its previous matrix.");
        return;
    }
    Gui().matrix = matrix;
    Gui().inverse = matrix.Inverse();
}

engine::Color GUI::Color() { return Gui().color; }
void GUI::SetColor(const engine::Color& color) {
    if (Allowed("SetColor")) Gui().color = color;
}
int GUI::Depth() { return Gui().depth; }
void GUI::SetDepth(int depth) {
    if (Allowed("SetDepth")) Gui().depth = depth;
}
bool GUI::Enabled() { return Gui().enabled; }
void GUI::SetEnabled(bool enabled) {
    if (Allowed("SetEnabled")) Gui().enabled = enabled;
}

void GUI::Label(const Rect& rect, std::string_view text) { Label(rect, text, GUIStyle::DefaultLabel()); }

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
    if (!Allowed("Label")) return;
    DrawStyled(rect, text, style, style.normal, false);
}

bool GUI::Button(const Rect& rect, std::string_view text) { return Button(rect, text, GUIStyle::DefaultButton()); }

bool GUI::Button(const Rect& rect, std::string_view text, const GUIStyle& style) {
    return Button(rect, GUIContent{std::string(text), nullptr, {}}, style);
}

bool GUI::Button(const Rect& rect, const GUIContent& content) {
    return Button(rect, content, GUIStyle::DefaultButton());
}

std::string GUI::Tooltip() {
    auto& s = Gui();
    // Outside a pass "this pass" is the one that ended last.
    if (!s.inPass) return s.tooltipThisPass;
    return s.tooltipThisPass.empty() ? s.tooltipLastPass : s.tooltipThisPass;
}

bool GUI::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    if (!Allowed("Button")) return false;
    auto& s = Gui();
    // The index counts up even for a disabled button, so disabling one shifts no others. Between
    // press and release a component must call its buttons in the same order, since leaving one out
    // gives those after it different ids.
    ControlId id{s.owner, s.nextIndex++};
    std::string name = std::move(s.nextName);
    s.nextName.clear();
    if (!name.empty()) s.namesThisPass.insert(name);

    const Pointer& p = s.pointer;
    bool inside = p.kind != PointerKind::None && rect.Contains(LocalPointer());
    // Set even for a disabled button; where buttons with tooltips overlap, the one called last
    // gives the tooltip.
    if (inside && !content.tooltip.empty()) s.tooltipThisPass = content.tooltip;
    bool clicked = false;
    if (s.enabled && inside) {
        // Where buttons overlap, the first one called takes the press, and downTaken keeps the
        // later ones from replacing it.
        if (p.down && !s.downTaken) {
            s.downTaken = true;
            s.pressed = id;
        } else if (p.up && !s.upTaken && s.pressed == id) {
            s.upTaken = true;
            clicked = true;
        }
    }

    const GUIStyleState* state = &style.normal;
    // The first match wins: active beats hover, and hover beats focused. Touches give no hover
    // look, as a finger does not rest over a button without pressing.
    if (s.pressed == id && p.held && inside) {
        state = &style.active;
    } else if (inside && p.kind == PointerKind::Mouse && s.enabled) {
        state = &style.hover;
    } else if (!name.empty() && name == s.focused) {
        state = &style.focused;
    }
    DrawStyled(rect, content.text, style, style.Look(*state), true);
    if (content.image) {
        GuiDrawCommand c = NewCommand(GuiDrawKind::Texture, rect);
        c.texture = content.image;
        Emit(c);
    }
    return clicked;
}

void GUI::Box(const Rect& rect, std::string_view text) { Box(rect, text, GUIStyle::DefaultBox()); }

void GUI::Box(const Rect& rect, std::string_view text, const GUIStyle& style) {
    if (!Allowed("Box")) return;
    DrawStyled(rect, text, style, style.normal, true);
}

void GUI::DrawTexture(const Rect& rect, Texture2D* texture) {
    DrawTextureWithTexCoords(rect, texture, {0.0f, 0.0f, 1.0f, 1.0f});
}

void GUI::DrawTextureWithTexCoords(const Rect& rect, Texture2D* texture, const Rect& texCoords) {
    if (!Allowed("DrawTexture")) return;
    if (!texture) {
        Logger::Error("GUI::DrawTexture: no texture to draw.");
        return;
    }
    GuiDrawCommand c = NewCommand(GuiDrawKind::Texture, rect);
    c.texture = texture;
    c.texCoords = texCoords;
    Emit(c);
}

void GUI::SetNextControlName(std::string name) {
    if (Allowed("SetNextControlName")) Gui().nextName = std::move(name);
}

void GUI::FocusControl(std::string_view name) {
    if (Allowed("FocusControl")) Gui().focused = std::string(name);
}

std::string GUI::GetNameOfFocusedControl() {
    auto& s = Gui();
    if (s.focused.empty()) return {};
    // Only the answer is empty when the control was not drawn; the focus itself stays and is
    // reported again once a button of that name returns.
    if (s.namesThisPass.count(s.focused) || s.namesLastPass.count(s.focused)) return s.focused;
    return {};
}

void GUI::InternalBeginPass(GuiRenderer* renderer) {
    auto& s = Gui();
    s.inPass = true;
    s.renderer = renderer;
    s.pointer = ReadPointer();
    s.downTaken = s.upTaken = false;
    // A new press or a canceled touch drops the old press before any button runs, so a canceled
    // touch cannot end in a click.
    if (s.pointer.down || s.pointer.canceled) s.pressed = ControlId{};
    s.namesLastPass = std::move(s.namesThisPass);
    s.namesThisPass.clear();
    s.tooltipLastPass = std::move(s.tooltipThisPass);
    s.tooltipThisPass.clear();
    if (renderer) renderer->BeginFrame();
}

void GUI::InternalBeginCallback(const Behaviour* owner) {
    auto& s = Gui();
    // Outside a pass this stays false, so the component's drawing and setting calls are refused.
    s.inCallback = s.inPass;
    s.owner = owner ? owner->GetInstanceID() : 0;
    // Restarts for each component, so one component's button count does not affect another's ids.
    s.nextIndex = 0;
    s.matrix = s.inverse = Matrix4x4::Identity();
    s.color = engine::Color::White();
    s.depth = 0;
    s.enabled = true;
    s.nextName.clear();
}

void GUI::InternalEndCallback() {
    auto& s = Gui();
    s.inCallback = false;
    s.nextName.clear();
}

void GUI::InternalEndPass() {
    auto& s = Gui();
    // A press lasts until its release, wherever the release happens.
    if (s.pointer.up || !s.pointer.held) s.pressed = ControlId{};
    if (s.renderer) s.renderer->EndFrame();
    s.renderer = nullptr;
    s.inPass = s.inCallback = false;
    s.matrix = s.inverse = Matrix4x4::Identity();
    s.color = engine::Color::White();
    s.depth = 0;
    s.enabled = true;
}

void GUI::InternalReset() {
    auto& s = Gui();
    // The record of refused calls goes too, so a call refused again in the same frame logs a new
    // line.
    s = GuiState{};
}

}  // namespace engine
