/*
 * Checks how gamepad events become the state a game reads. Events enter through Gamepad's static
 * Queue calls or through a ScriptedInput, and show up only once Input::BeginFrame has run, so the
 * tests queue or feed, call Frame(), then read. What comes out is read from the Gamepad object,
 * from joystick key codes and from named buttons, which must agree. All of this state is static
 * and outlives a test, so the fixture resets it on both sides of each one. The last test covers
 * script text that must be refused.
 */
#include "engine/input/Gamepad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using engine::Gamepad;
using engine::GamepadButton;
using engine::GamepadSide;
using engine::Input;
using engine::KeyCode;
using engine::ScriptedInput;
using engine::Vector2;

namespace {

class GamepadTest : public testing::Test {
protected:
    // Without a clean start, a pad left connected by an earlier test would break checks such as
    // Current() being null at the beginning.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // Applies what was queued and starts a new frame; edges such as "down" last until the next
    // call. The step is a fixed 1/60 s, and the tests count frames, not time.
    static void Frame() { Input::BeginFrame(1.0f / 60.0f); }
};

// What the south button reads in one frame: held, went down, went up.
struct Edge {
    // The three are independent: down and up can both be true in one frame, and up is reported in
    // a frame where held is already false.
    bool held, down, up;
};

struct EdgeCase {
    const char* name;
    // Events queued before each frame.
    std::vector<std::function<void()>> frames;
    // One entry per entry of frames: expected[f] is what is read after frames[f] has been queued
    // and the frame begun.
    std::vector<Edge> expected;
};

// Only queues the event; a reader sees no change until Frame().
void Press() { Gamepad::QueueButton(GamepadButton::South, true); }
void Release() { Gamepad::QueueButton(GamepadButton::South, false); }

TEST_F(GamepadTest, ButtonEdgesFollowTheKeyRules) {
    auto connect = [] { Gamepad::QueueConnect("Pad"); };
    const EdgeCase cases[] = {
        {"press, hold, release",
         {[&] {
              // The connect has to be queued ahead of the press, since buttons of an absent pad
              // are dropped. Both still take effect in the same frame.
              connect();
              Press();
          },
          [] {}, [] { Release(); }, [] {}},
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"press and release between two frames: down now, up next frame",
         {[&] {
              // The tap is over before frame 0 begins, yet it must not be lost: frame 0 reads held
              // and down, the release is put off to frame 1, and frame 2 is at rest.
              connect();
              Press();
              Release();
          },
          [] {}, [] {}},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"release and press again between two frames: still held, with both edges",
         {[&] {
              connect();
              Press();
          },
          [] {
              // Here the button was already held, so nothing is put off: frame 1 reports up and
              // down together and ends held, and frame 2 is a plain hold.
              Release();
              Press();
          },
          [] {}},
         {{true, true, false}, {true, true, true}, {true, false, false}}},
        {"a repeated press is no new edge",
         {[&] {
              connect();
              Press();
          },
          [] { Press(); }},
         {{true, true, false}, {true, false, false}}},
        {"buttons of a pad that is not connected are ignored",
         {[] { Press(); }, [] { Release(); }},
         {{false, false, false}, {false, false, false}}},
        {"disconnecting lets held buttons go",
         {[&] {
              connect();
              Press();
          },
          [] { Gamepad::QueueDisconnect(); }, [] {}},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"focus loss lets held buttons go; the pad stays",
         {[&] {
              connect();
              Press();
          },
          [] { Input::QueueReleaseAll(); }},
         {{true, true, false}, {false, false, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not per row, so a pad or held button from the
        // previous row would carry over without this.
        Input::Reset();
        // Stops before the loop below could index past the end of expected.
        ASSERT_EQ(c.frames.size(), c.expected.size());
        for (size_t f = 0; f < c.frames.size(); ++f) {
            c.frames[f]();
            Frame();
            SCOPED_TRACE("frame " + std::to_string(f));
            const Edge& e = c.expected[f];
            // The pad's own view and the key code agree.
            EXPECT_EQ(Input::GetKey(KeyCode::Joystick1Button0), e.held);
            // Down is read through the code without a pad number, held and up through the one for
            // pad 1, so both codes must follow the south button.
            EXPECT_EQ(Input::GetKeyDown(KeyCode::JoystickButton0), e.down);
            EXPECT_EQ(Input::GetKeyUp(KeyCode::Joystick1Button0), e.up);
            // Current() is null while no pad is connected, as in the ignored-buttons row and after
            // a disconnect. The release edge then shows only through the key codes.
            if (Gamepad* pad = Gamepad::Current()) {
                EXPECT_EQ(pad->South().IsPressed(), e.held);
                EXPECT_EQ(pad->South().WasPressedThisFrame(), e.down);
                EXPECT_EQ(pad->South().WasReleasedThisFrame(), e.up);
            }
        }
    }
}

TEST_F(GamepadTest, ConnectionSticksTriggersAndDirection) {
    EXPECT_EQ(Gamepad::Current(), nullptr);
    Gamepad::QueueConnect("XBox 360 Controller on Mac");
    Gamepad::QueueStick(GamepadSide::Left, {0.5f, -0.25f});
    Gamepad::QueueStick(GamepadSide::Right, {2.0f, std::numeric_limits<float>::quiet_NaN()});
    Gamepad::QueueTrigger(GamepadSide::Left, 0.4285715f);
    Gamepad::QueueTrigger(GamepadSide::Right, 1.5f);
    EXPECT_EQ(Gamepad::Current(), nullptr) << "nothing changes before the frame starts";
    Frame();
    Gamepad* pad = Gamepad::Current();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->DisplayName(), "XBox 360 Controller on Mac");
    EXPECT_EQ(pad->LeftStick(), Vector2(0.5f, -0.25f));
    EXPECT_EQ(pad->RightStick(), Vector2(1.0f, 0.0f)) << "clamped, and a non-finite value reads 0";
    EXPECT_EQ(pad->LeftTrigger(), 0.4285715f) << "raw: no dead zone";
    EXPECT_EQ(pad->RightTrigger(), 1.0f);
    EXPECT_EQ(pad->Direction(), Vector2(0.5f, -0.25f));

    // The D-pad takes over the direction when it changes, the stick again when it moves.
    Gamepad::QueueButton(GamepadButton::DpadLeft, true);
    Gamepad::QueueButton(GamepadButton::DpadUp, true);
    Frame();
    // Left gives x = -1 and up gives y = 1; the diagonal is not scaled back to length 1.
    EXPECT_EQ(pad->Dpad(), Vector2(-1.0f, 1.0f));
    EXPECT_EQ(pad->Direction(), Vector2(-1.0f, 1.0f));
    EXPECT_TRUE(pad->DpadLeft().WasPressedThisFrame());
    EXPECT_TRUE(pad->AnyButtonPressed());
    EXPECT_TRUE(Input::AnyKey()) << "pad buttons count as keys";
    Gamepad::QueueStick(GamepadSide::Left, {0.5f, -0.25f});  // no change: the D-pad stays in charge
    Frame();
    EXPECT_EQ(pad->Direction(), Vector2(-1.0f, 1.0f));
    // (0, 1) differs from the stored (0.5, -0.25), so the stick takes over although both D-pad
    // buttons are still held.
    Gamepad::QueueStick(GamepadSide::Left, {0.0f, 1.0f});
    Frame();
    EXPECT_EQ(pad->Direction(), Vector2(0.0f, 1.0f));

    // A new pad starts from rest.
    Gamepad::QueueConnect("Other pad");
    Frame();
    // Connecting over an existing pad reuses the same object, so the pointer fetched earlier stays
    // valid for the checks below.
    ASSERT_EQ(Gamepad::Current(), pad);
    EXPECT_EQ(pad->DisplayName(), "Other pad");
    EXPECT_EQ(pad->LeftStick(), Vector2());
    EXPECT_EQ(pad->LeftTrigger(), 0.0f);
    EXPECT_FALSE(pad->DpadUp().IsPressed());
    // Up was held on the previous pad; replacing that pad lets it go with a release edge, just as
    // a disconnect does.
    EXPECT_TRUE(pad->DpadUp().WasReleasedThisFrame());
    Gamepad::QueueDisconnect();
    Frame();
    EXPECT_EQ(Gamepad::Current(), nullptr);
}

TEST_F(GamepadTest, PadButtonsDriveTheNamedButtons) {
    // "Submit" lists "joystick button 0", the south button.
    Gamepad::QueueConnect("Pad");
    Gamepad::QueueButton(GamepadButton::South, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    // South is never released here, so "Cancel" must get its own edge while another pad button is
    // held.
    Gamepad::QueueButton(GamepadButton::East, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Gamepad::Current()->East().WasPressedThisFrame());
}

TEST_F(GamepadTest, ScriptLinesDriveThePad) {
    ScriptedInput script;
    // Each line starts with the frame it belongs to. Button names ignore case (SOUTH and south are
    // one button), and runs of spaces in the pad name shrink to one.
    ASSERT_TRUE(script.Parse("0 pad connect  Generic   Pad\n"
                             "0 pad button SOUTH down\n"
                             "0 pad stick right -0.5 0.75\n"
                             "0 pad trigger left 0.25\n"
                             "0 pad 3 0.5\n"  // the raw axis line still works
                             "1 pad button south up\n"
                             "1 pad button start down\n"
                             "2 pad disconnect\n"));
    // Feed(n) queues the events of script frame n, so it must come before the Frame() that is to
    // show them.
    script.Feed(0);
    Frame();
    Gamepad* pad = Gamepad::Current();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->DisplayName(), "Generic Pad");
    EXPECT_TRUE(pad->South().WasPressedThisFrame());
    EXPECT_EQ(pad->RightStick(), Vector2(-0.5f, 0.75f));
    EXPECT_EQ(pad->LeftTrigger(), 0.25f);
    script.Feed(1);
    Frame();
    EXPECT_TRUE(pad->South().WasReleasedThisFrame());
    EXPECT_TRUE(pad->StartButton().WasPressedThisFrame());
    script.Feed(2);
    Frame();
    EXPECT_EQ(Gamepad::Current(), nullptr);

    // The builder makes the same events.
    ScriptedInput built;
    // Calls chained on one At() share its frame and are queued in order, so the connect comes
    // before the press and the stick.
    built.At(0).PadConnect("Pad").PadPress(GamepadButton::North).PadStick(GamepadSide::Left, {1, 0});
    built.At(1).PadRelease(GamepadButton::North).PadTrigger(GamepadSide::Right, 0.5f);
    // Frame numbers belong to the script, not to Input: this one starts at 0 although several
    // frames have already run.
    built.Feed(0);
    Frame();
    ASSERT_NE(Gamepad::Current(), nullptr);
    EXPECT_TRUE(Gamepad::Current()->North().IsPressed());
    EXPECT_EQ(Gamepad::Current()->LeftStick(), Vector2(1, 0));
    built.Feed(1);
    Frame();
    EXPECT_TRUE(Gamepad::Current()->North().WasReleasedThisFrame());
    EXPECT_EQ(Gamepad::Current()->RightTrigger(), 0.5f);
}

TEST_F(GamepadTest, BadPadLinesAreRejectedWithTheirLine) {
    struct Bad {
        const char* line;
        // A part of the expected message, searched for anywhere in the error text.
        const char* why;
    };
    // Bad words, missing numbers, extra words and an axis out of range all fail. So does nan,
    // which a script line may not carry, while a NaN queued directly on a stick reads as 0.
    const Bad cases[] = {
        {"0 pad connect", "expected pad connect <name>"},
        {"0 pad disconnect now", "expected pad disconnect"},
        {"0 pad button jump down", "unknown pad button \"jump\""},
        {"0 pad button south pressed", "expected pad button <button> down|up"},
        {"0 pad stick middle 0 0", "expected pad stick left|right <x> <y>"},
        {"0 pad stick left 0", "expected pad stick left|right <x> <y>"},
        {"0 pad trigger right nan", "expected pad trigger left|right <value>"},
        {"0 pad wiggle", "expected pad <axis> <value>, pad connect"},
        {"0 pad 99 0.5", "expected pad <axis> <value>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        engine::LogCapture log;
        ScriptedInput script;
        // Gives the script earlier content at frame 5. The bad lines are all for frame 0, so
        // LastFrame() still being 5 shows that content survived.
        script.At(5).PadConnect("kept");
        std::string error;
        EXPECT_FALSE(script.Parse(std::string("# header\n") + c.line + "\n", &error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(script.LastFrame(), 5) << "a failed parse keeps the script";
    }
}

}  // namespace
