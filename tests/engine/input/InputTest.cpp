/*
 * Feeds queued device events to the static Input class and checks what it reports for keys, mouse,
 * touches, virtual axes and buttons. Events enter through the Queue calls, show up once BeginFrame
 * has run, and are then read back with the getters. Edges, scroll and text belong to a single
 * frame, so the tests alternate between queueing, stepping and checking. The helpers compare a
 * whole key or touch state at once, and the frame number they take only labels failures.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Logger.h"

using engine::Input;
using engine::InputAxis;
using engine::InputAxisKind;
using engine::KeyCode;
using engine::LogCapture;
using engine::LogLevel;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Input keeps its state in statics shared by the whole process, so it is reset on both sides of a
// test. Without that, a key left held or a set of configured axes would leak into the next one.
class InputTest : public testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // Steps one frame. The step length matters to key axes, which move by rate times dt; tests
    // that look only at edges can leave it out.
    static void Frame(float dt = 0.1f) { Input::BeginFrame(dt); }
};

// The three answers are independent: a held key that is released and pressed again between frames
// has all of them true.
struct KeyFrame {
    bool held, down, up;
};

// Uses EXPECT rather than ASSERT so that one wrong frame shows all three answers.
void ExpectKey(KeyCode key, KeyFrame expected, int frame) {
    EXPECT_EQ(Input::GetKey(key), expected.held) << "held, frame " << frame;
    EXPECT_EQ(Input::GetKeyDown(key), expected.down) << "down, frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(key), expected.up) << "up, frame " << frame;
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::QueueKey(KeyCode::Space, true);
    Frame();
    ExpectKey(KeyCode::Space, {true, true, false}, 1);
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_TRUE(Input::AnyKeyDown());
    Input::QueueKey(KeyCode::Space, true);  // auto-repeat from the platform
    Frame();
    // The second press finds the key already down, so it stays held but the down edge is not
    // raised again.
    ExpectKey(KeyCode::Space, {true, false, false}, 2);
    EXPECT_FALSE(Input::AnyKeyDown());
    Input::QueueKey(KeyCode::Space, false);
    Frame();
    // The frame that reports the release already counts the key as not held, which is why AnyKey
    // is false here too.
    ExpectKey(KeyCode::Space, {false, false, true}, 3);
    EXPECT_FALSE(Input::AnyKey());
    Frame();
    ExpectKey(KeyCode::Space, {false, false, false}, 4);
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameIsNotLost) {
    // Both events land before the same BeginFrame. Taking only the final state would hide the
    // press, so the release is held over to the next frame.
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false);
    Frame();
    ExpectKey(KeyCode::Escape, {true, true, false}, 1);
    Frame();
    // Nothing new was queued: this is the release carried over from the first batch.
    ExpectKey(KeyCode::Escape, {false, false, true}, 2);
    Frame();
    ExpectKey(KeyCode::Escape, {false, false, false}, 3);

    // Release then press again between frames: still held, with both edges.
    Input::QueueKey(KeyCode::A, true);
    // Frame 4 only makes A held and is not checked. The labels count all frames of the test, so
    // the next one is 5.
    Frame();
    Input::QueueKey(KeyCode::A, false);
    Input::QueueKey(KeyCode::A, true);
    Frame();
    // A was held before the batch, so its release can show at once, and the press after it adds
    // the down edge in the same frame.
    ExpectKey(KeyCode::A, {true, true, true}, 5);

    // Down, up, down in one batch: held, one Down, no stray release next frame.
    Input::QueueKey(KeyCode::B, true);
    // Unlike A, B was up before this batch. The batch ends with B down, so the release in the
    // middle is swallowed instead of being reported now or carried over.
    Input::QueueKey(KeyCode::B, false);
    Input::QueueKey(KeyCode::B, true);
    Frame();
    ExpectKey(KeyCode::B, {true, true, false}, 6);
    Frame();
    ExpectKey(KeyCode::B, {true, false, false}, 7);
}

TEST_F(InputTest, MouseButtonsAreKeysAndNamesResolve) {
    Input::QueueMouseButton(1, true);
    Input::QueueKey(KeyCode::PageUp, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // Button 1 and KeyCode::Mouse1 are one state, reachable by index, by code or by name.
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An index with no button behind it answers false.
    EXPECT_FALSE(Input::GetMouseButton(99));
    EXPECT_TRUE(Input::GetKey("page up"));
    // Name lookup ignores case.
    EXPECT_TRUE(Input::GetKeyDown("Page Up"));
    EXPECT_TRUE(Input::GetKey("mouse 1"));
    Input::QueueMouseButton(1, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));

    // Capturing starts after the valid lookups. Each failed one logs a single error, the empty
    // name included, so two calls give two.
    LogCapture log;
    EXPECT_FALSE(Input::GetKey("pgup"));
    EXPECT_FALSE(Input::GetKeyDown(""));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"pgup\""));
}

TEST_F(InputTest, MousePositionScrollAndText) {
    Input::QueueMousePosition({100, 200});
    // Scroll events of one frame add up, 1 + 2 = 3, and the wheel axis reports a tenth of the sum,
    // 0.3.
    Input::QueueScroll({0, 1});
    Input::QueueScroll({0, 2});
    Input::QueueText("h");
    // Text pieces are joined in order. This one is a two-byte UTF-8 sequence and must come through
    // unbroken.
    Input::QueueText("\xc3\xa9");
    Frame();
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 100);
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 200);
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0) << "the first position is no movement";
    EXPECT_EQ(Input::InputString(), "h\xc3\xa9");

    Input::QueueMousePosition({130, 190});
    Frame();
    // Scroll and text are per-frame amounts and fall back to nothing without new events, while the
    // position persists.
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    // The pointer went from (100, 200) to (130, 190). A tenth of that movement, (30, -10), gives 3
    // and -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(Input::InputString(), "");
    Frame();
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 130) << "the position stays";
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
}

// The delta is the movement since the previous frame, not since the previous event.
struct TouchExpect {
    int finger;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

void ExpectTouches(const std::vector<TouchExpect>& expected, int frame) {
    // The loop below reads touches by index, so a wrong count must stop here. ASSERT leaves only
    // this helper; the calling test runs on.
    ASSERT_EQ(Input::TouchCount(), static_cast<int>(expected.size())) << "frame " << frame;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Comparing by index also pins the order: a finger that came down earlier is listed first.
        auto touch = Input::GetTouch(static_cast<int>(i));
        EXPECT_EQ(touch.fingerId, expected[i].finger) << "frame " << frame << " touch " << i;
        EXPECT_EQ(touch.phase, expected[i].phase) << "frame " << frame << " touch " << i;
        EXPECT_FLOAT_EQ(touch.position.x, expected[i].position.x) << "frame " << frame;
        EXPECT_FLOAT_EQ(touch.position.y, expected[i].position.y) << "frame " << frame;
        EXPECT_FLOAT_EQ(touch.deltaPosition.x, expected[i].delta.x) << "frame " << frame;
        EXPECT_FLOAT_EQ(touch.deltaPosition.y, expected[i].delta.y) << "frame " << frame;
    }
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    Input::QueueTouch(3, {10, 20}, true);
    Frame();
    ExpectTouches({{3, TouchPhase::Began, {10, 20}, {0, 0}}}, 1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Input::QueueTouch(5, {500, 20}, true);
    Frame();
    ExpectTouches({{3, TouchPhase::Stationary, {10, 20}, {0, 0}}, {5, TouchPhase::Began, {500, 20}, {0, 0}}}, 2);
    Input::QueueTouch(3, {12, 20}, true);
    // Two moves in one frame merge into one. The last position wins and the delta spans both: (10,
    // 20) to (15, 25) is (5, 5).
    Input::QueueTouch(3, {15, 25}, true);
    Frame();
    ExpectTouches({{3, TouchPhase::Moved, {15, 25}, {5, 5}}, {5, TouchPhase::Stationary, {500, 20}, {0, 0}}}, 3);
    Input::QueueTouch(3, {16, 25}, false);
    Frame();
    // An ended touch stays listed for one frame and still carries its last movement, 16 - 15 = 1.
    ExpectTouches({{3, TouchPhase::Ended, {16, 25}, {1, 0}}, {5, TouchPhase::Stationary, {500, 20}, {0, 0}}}, 4);
    Frame();
    // Finger 3 is gone, so finger 5 moves from index 1 to index 0. Code that follows a finger must
    // go by its id, not by its index.
    ExpectTouches({{5, TouchPhase::Stationary, {500, 20}, {0, 0}}}, 5);
}

TEST_F(InputTest, QuickTapsAndReusedFingersGetEveryPhase) {
    // Down and up between two frames: Began first, Ended next frame, then gone.
    Input::QueueTouch(0, {1, 1}, true);
    // The lift's position is held back along with its phase: the first frame still shows (1, 1),
    // and the step to (2, 1) appears with Ended.
    Input::QueueTouch(0, {2, 1}, false);
    Frame();
    ExpectTouches({{0, TouchPhase::Began, {1, 1}, {0, 0}}}, 1);
    Frame();
    ExpectTouches({{0, TouchPhase::Ended, {2, 1}, {1, 0}}}, 2);
    Frame();
    ExpectTouches({}, 3);

    // The finger lifts and touches again before the next frame: the old touch ends, the new one begins after.
    Input::QueueTouch(0, {5, 5}, true);
    Frame();
    Input::QueueTouch(0, {5, 5}, false);
    Input::QueueTouch(0, {50, 50}, true);
    Frame();
    // The new touch waits a frame although it is already queued, so finger 0 is not listed twice.
    // Its delta then starts from zero instead of jumping from (5, 5) to (50, 50).
    ExpectTouches({{0, TouchPhase::Ended, {5, 5}, {0, 0}}}, 5);
    Frame();
    ExpectTouches({{0, TouchPhase::Began, {50, 50}, {0, 0}}}, 6);

    // An unknown finger lifting is ignored; a bad index answers a neutral touch.
    Input::QueueTouch(9, {0, 0}, false);
    Frame();
    // Finger 9 was never down, so its lift adds no entry and the count stays 1.
    ExpectTouches({{0, TouchPhase::Stationary, {50, 50}, {0, 0}}}, 7);
    LogCapture log;
    EXPECT_EQ(Input::GetTouch(4).fingerId, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
}

TEST_F(InputTest, ReleaseAllEndsHeldKeysAndCancelsTouches) {
    Input::QueueKey(KeyCode::LeftArrow, true);
    Input::QueueMouseButton(0, true);
    Input::QueueTouch(1, {7, 7}, true);
    Frame();
    // The release is queued like any other event and shows after the next BeginFrame. Keys and
    // buttons get an ordinary up edge, but touches end as Canceled, so a tap handler can tell them
    // from a real lift.
    Input::QueueReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::AnyKey());
    ExpectTouches({{1, TouchPhase::Canceled, {7, 7}, {0, 0}}}, 2);
    Frame();
    ExpectTouches({}, 3);
}

// Makes an axis driven by the right and left arrow keys. Sensitivity and gravity differ on
// purpose, so the size of a step tells which rate was applied.
InputAxis KeyAxis(bool snap, bool invert = false) {
    InputAxis axis;
    axis.name = "Test";
    axis.positiveButton = "right";
    axis.negativeButton = "left";
    axis.sensitivity = 2.0f;
    axis.gravity = 4.0f;
    axis.snap = snap;
    axis.invert = invert;
    return axis;
}

TEST_F(InputTest, KeyAxesRampWithSensitivityAndFallWithGravity) {
    // dt 0.1: sensitivity 2 moves 0.2 a frame toward the key, gravity 4 moves 0.4 a frame back to rest.
    struct Step {
        // The keys wanted down during this frame, not events to send.
        bool right, left;
        // value is the ramped GetAxis; raw jumps straight to -1, 0 or 1.
        float value, raw;
    };
    struct Case {
        const char* what;
        InputAxis axis;
        std::vector<Step> steps;
    };
    // The last fall goes from 0.2 to 0, not past it to -0.2. A reversal without snap still moves
    // at the sensitivity rate, 0.4, 0.2, 0, -0.2. With snap the value drops to zero and takes its
    // first step in the same frame, 0.4 to -0.2. Both keys together aim at 0.
    const std::vector<Case> cases = {
        {"ramp and fall",
         KeyAxis(false),
         {{true, false, 0.2f, 1},
          {true, false, 0.4f, 1},
          {true, false, 0.6f, 1},
          {false, false, 0.2f, 0},
          {false, false, 0.0f, 0}}},
        {"full scale is the limit",
         KeyAxis(false),
         {{true, false, 0.2f, 1},
          {true, false, 0.4f, 1},
          {true, false, 0.6f, 1},
          {true, false, 0.8f, 1},
          {true, false, 1.0f, 1},
          {true, false, 1.0f, 1}}},
        {"reversal ramps through zero",
         KeyAxis(false),
         {{true, false, 0.2f, 1},
          {true, false, 0.4f, 1},
          {false, true, 0.2f, -1},
          {false, true, 0.0f, -1},
          {false, true, -0.2f, -1}}},
        {"snap jumps to zero on reversal",
         KeyAxis(true),
         {{true, false, 0.2f, 1}, {true, false, 0.4f, 1}, {false, true, -0.2f, -1}, {false, true, -0.4f, -1}}},
        {"both keys cancel out",
         KeyAxis(true),
         {{true, false, 0.2f, 1}, {true, false, 0.4f, 1}, {true, true, 0.0f, 0}}},
        {"invert flips value and raw",
         KeyAxis(false, true),
         {{true, false, -0.2f, -1}, {true, false, -0.4f, -1}, {false, false, 0.0f, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects a value of 0 and both keys up at its start, so the state of the case
        // before must go.
        Input::Reset();
        ASSERT_TRUE(Input::ConfigureAxes({c.axis}));
        // Remember the last key states so that only changes are queued; a key stays held across
        // frames without further events.
        bool right = false, left = false;
        int frame = 0;
        for (const auto& step : c.steps) {
            if (step.right != right) Input::QueueKey(KeyCode::RightArrow, step.right);
            if (step.left != left) Input::QueueKey(KeyCode::LeftArrow, step.left);
            right = step.right;
            left = step.left;
            Frame(0.1f);
            ++frame;
            // The value is a running sum of float steps, so it needs a tolerance; raw is exact.
            EXPECT_NEAR(Input::GetAxis("Test"), step.value, 1e-5f) << "frame " << frame;
            EXPECT_EQ(Input::GetAxisRaw("Test"), step.raw) << "frame " << frame;
        }
    }
}

TEST_F(InputTest, VirtualButtonsUseAllTheirKeys) {
    // Default "Cancel": escape or the pad's second button.
    Input::QueueKey(KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetButton("Cancel"));
    Input::QueueKey(KeyCode::JoystickButton1, true);
    // Escape goes up in the batch in which the pad button goes down. A button is released only
    // when the last of its keys is, so no up edge may appear.
    Input::QueueKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetButton("Cancel"));
    EXPECT_FALSE(Input::GetButtonUp("Cancel")) << "still held by the pad button";
    Input::QueueKey(KeyCode::JoystickButton1, false);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Cancel"));
    EXPECT_FALSE(Input::GetButton("Cancel"));

    Input::QueueKey(KeyCode::Return, true);
    Input::QueueKey(KeyCode::D, true);
    Frame(0.1f);
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    // One 0.1 s frame gives 0.3, so the default axis ramps at 3 a second.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);

    LogCapture log;
    // An axis name that is not set up yields false or 0 with an error in the log.
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Input axis \"Jump\" is not set up."));
    EXPECT_TRUE(Input::HasAxis("Submit"));
}

TEST_F(InputTest, AxisConfigurationErrorsAreReported) {
    // Keys are given by name, and the right arrow is called "right", so the alternative key here
    // does not resolve. The second axis fails for its index instead.
    InputAxis bad = KeyAxis(false);
    bad.altPositiveButton = "right arrow";
    InputAxis pad;
    pad.name = "Pad";
    pad.kind = InputAxisKind::JoystickAxis;
    pad.axis = 99;
    LogCapture log;
    // Both problems are found in one call: the fault in the first axis does not stop the check of
    // the second.
    EXPECT_FALSE(Input::ConfigureAxes({bad, pad}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown key \"right arrow\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "axis index 99"));
    // The good keys still work.
    Input::QueueKey(KeyCode::RightArrow, true);
    Frame();
    // A false result does not mean that nothing was set up: the axis is in place with the keys
    // that did resolve.
    EXPECT_GT(Input::GetAxis("Test"), 0.0f);
}

TEST_F(InputTest, PadAxesApplyTheDeadZone) {
    InputAxis pad;
    pad.name = "Stick";
    pad.kind = InputAxisKind::JoystickAxis;
    pad.axis = 1;
    pad.dead = 0.2f;
    pad.invert = true;
    ASSERT_TRUE(Input::ConfigureAxes({pad}));
    struct Case {
        float in, out;
    };
    // Input within the dead zone gives 0, and the rest is stretched so that output starts at 0 on
    // its edge: (0.6 - 0.2) / (1 - 0.2) = 0.5, then inverted to -0.5. An input of 3 is limited to
    // full scale.
    for (Case c : {Case{0.1f, 0.0f}, Case{-0.19f, 0.0f}, Case{0.6f, -0.5f}, Case{-1.0f, 1.0f}, Case{3.0f, -1.0f}}) {
        Input::QueuePadAxis(1, c.in);
        Frame();
        // Each value is reached within one frame of the previous case, since pad axes do not ramp.
        // The raw value goes through the dead zone and inversion as well.
        EXPECT_NEAR(Input::GetAxis("Stick"), c.out, 1e-5f) << c.in;
        EXPECT_NEAR(Input::GetAxisRaw("Stick"), c.out, 1e-5f) << c.in;
    }
}

}  // namespace
