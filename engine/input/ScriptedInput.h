#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// Input played back by frame number, for tests and headless runs:
//   script.At(3).Press(KeyCode::Space).MouseMove({10, 20});
//   script.At(9).Tap(KeyCode::Escape);
// Feed(n) queues frame n's events on Input, in the order they were added; call it before that frame's
// Input::BeginFrame (or hand the script to Input::SetScript, which does it).
//
// Text form, one event per line ('#' starts a comment; blank lines are skipped):
//   <frame> key down <name>        <frame> key up <name>        <frame> key tap <name>
//   <frame> mouse move <x> <y>     <frame> mouse down <button>  <frame> mouse up <button>
//   <frame> scroll <dx> <dy>       <frame> text <rest of line>  <frame> pad <axis> <value>
//   <frame> touch <finger> <x> <y> <frame> lift <finger> [<x> <y>]
//   <frame> pad connect <name>     <frame> pad disconnect       <frame> pad button <button> down|up
//   <frame> pad stick left|right <x> <y>                        <frame> pad trigger left|right <value>
// Frames run from 0 to MAX_FRAME. Key names are those of KeyCodeFromName and may contain spaces ("page up"), as may pad
// names; pad buttons are those of GamepadButtonFromName ("south", "start", "dpadleft", ...). "pad <axis> <value>" sets
// a raw pad axis.
class ScriptedInput {
public:
    class FrameBuilder {
    public:
        FrameBuilder& Press(KeyCode key);
        FrameBuilder& Release(KeyCode key);
        // Pressed in this frame, released in the next.
        FrameBuilder& Tap(KeyCode key);
        FrameBuilder& MouseMove(Vector2 position);
        FrameBuilder& MouseDown(int button);
        FrameBuilder& MouseUp(int button);
        FrameBuilder& Scroll(Vector2 delta);
        // Puts the finger down, or moves it when it is down.
        FrameBuilder& Touch(int fingerId, Vector2 position);
        // Lifts the finger where it last was.
        FrameBuilder& Lift(int fingerId);
        FrameBuilder& Lift(int fingerId, Vector2 position);
        FrameBuilder& Text(std::string text);
        FrameBuilder& PadAxis(int axis, float value);
        FrameBuilder& PadConnect(std::string name);
        FrameBuilder& PadDisconnect();
        FrameBuilder& PadPress(GamepadButton button);
        FrameBuilder& PadRelease(GamepadButton button);
        FrameBuilder& PadStick(GamepadSide side, Vector2 value);
        FrameBuilder& PadTrigger(GamepadSide side, float value);

    private:
        friend class ScriptedInput;
        FrameBuilder(ScriptedInput& script, int frame) : script_(script), frame_(frame) {}
        ScriptedInput& script_;
        int frame_;
    };

    // The last frame a script may name: as far as the longest run goes (ulorra --frames).
    static constexpr int MAX_FRAME = 100000000;

    // Events for a frame outside 0..MAX_FRAME are refused with an error line.
    FrameBuilder At(int frame);
    void Feed(int frameIndex);

    // The last frame that has events; -1 for an empty script.
    int LastFrame() const;
    bool Empty() const { return frames_.empty(); }

    // Replaces the script with the parsed text (a UTF-8 byte-order mark at its start is skipped). On a bad line:
    // false, an error line naming the line number (also in error when given), and the script left as it was.
    bool Parse(std::string_view text, std::string* error = nullptr);
    // Parse on the file's text; a missing file, a folder or a read error is refused the same way.
    bool LoadFile(const std::string& path, std::string* error = nullptr);

private:
    enum class Kind {
        Key,
        MouseButton,
        MouseMove,
        Scroll,
        Touch,
        Lift,
        LiftAt,
        Text,
        PadAxis,
        PadConnect,
        PadDisconnect,
        PadButton,
        PadStick,
        PadTrigger,
    };
    struct Step {
        Step(Kind kind_, int code_ = 0, bool down_ = false, Vector2 vector_ = {})
            : kind(kind_), code(code_), down(down_), vector(vector_) {}
        Kind kind;
        int code = 0;
        bool down = false;
        Vector2 vector;
        float value = 0.0f;
        std::string text;
    };

    // False (with an error line) for a frame outside 0..MAX_FRAME.
    bool Add(int frame, Step step);

    std::map<int, std::vector<Step>> frames_;
    // Where each finger last was when fed, so Lift needs no position.
    std::map<int, Vector2> fingers_;
};

}  // namespace engine
