#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAxis.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class ScriptedInput;

// The input state of the current frame. The platform (or a script) queues events at any time; BeginFrame, called
// by the frame loop once at the start of each frame, turns what was queued since the previous frame into this
// frame's state, so every query answers the same for the whole frame.
//
// Edges ("Down"/"Up") last exactly one frame. A key pressed and released between two frames reports Down (and
// held) in one frame and Up in the next, so a quick tap is never lost. Mouse buttons are keys Mouse0..Mouse6 and
// count for AnyKey.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name (KeyCodeFromName). An unknown name logs an error and answers false; use KeyCodeFromName to validate.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // Any key, mouse button or pad button held / gone down this frame.
    static bool AnyKey();
    static bool AnyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin at the bottom left; z is 0.
    static Vector3 MousePosition();
    // Wheel movement during this frame.
    static Vector2 MouseScrollDelta();

    // Touches in the order they began; a released touch is listed once more with Ended.
    static int TouchCount();
    // A neutral touch (finger -1) with an error line when the index is out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    // False on this desktop build; a touch backend sets it.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Named axes and buttons from the axis configuration. Unknown names log an error and answer 0 / false.
    static float GetAxis(std::string_view name);
    // -1, 0 or 1 for key axes; the unsmoothed value for mouse and pad axes.
    static float GetAxisRaw(std::string_view name);
    // Held while any of the named entry's keys is held.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool HasAxis(std::string_view name);

    // Text typed during this frame (UTF-8).
    static const std::string& InputString();

    // Replaces the named axes. Unknown key names are reported (false) and act as no key.
    static bool ConfigureAxes(std::vector<InputAxis> axes);
    // Horizontal, Vertical (arrows and WASD), Mouse X, Mouse Y, Mouse ScrollWheel, Submit, Cancel.
    static std::vector<InputAxis> DefaultAxes();

    // Called once at the start of each frame with the frame's unscaled length.
    static void BeginFrame(float unscaledDeltaTime);

    // Event entry points for the platform backend and scripts.
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseButton(int button, bool down);
    static void QueueMousePosition(Vector2 position);
    static void QueueScroll(Vector2 delta);
    // Down on a new finger starts a touch, down on a known finger moves it, up ends it.
    static void QueueTouch(int fingerId, Vector2 position, bool down);
    static void QueueText(std::string text);
    // Pad axis value in -1..1; it stays until the next value for that axis.
    static void QueuePadAxis(int axis, float value);
    // Releases every held key and button and cancels every touch: the window lost the focus, so the releases
    // would never arrive.
    static void QueueReleaseAll();

    // A script fed automatically: BeginFrame queues script frame n on its n-th call after this (0 first).
    static void SetScript(std::shared_ptr<ScriptedInput> script);
    static ScriptedInput* Script();

    // Nothing held, nothing queued, default axes, no script (tests).
    static void Reset();

    static constexpr int PAD_AXIS_COUNT = 28;
};

}  // namespace engine
