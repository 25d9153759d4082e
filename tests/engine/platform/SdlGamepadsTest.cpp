/*
 * Drives SDL virtual joysticks through the window fixture's frame loop and checks what the
 * engine's pad and key queries report afterwards. A change made to a virtual pad is seen only once
 * a frame has run, so the tests change pads, call Frame() and then look. The table test carries
 * pad state from step to step within a case and removes the pads before the next one. The second
 * test covers number ranges, signs, non-numbers and dead zones on a single pad.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "support/WindowFixture.h"

using engine::Gamepad;
using engine::GamepadSide;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

// A pad made with SDL's virtual joystick: it goes through SDL's game-controller mapping and hot-plug events exactly
// as a real one does. Its buttons and axes are numbered as SDL's controller buttons and axes.
class VirtualPad {
public:
    explicit VirtualPad(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        // The result is a device index, which can shift as other pads come and go, so it is used
        // at once to open the joystick and the lasting instance id is kept instead.
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        id_ = SDL_JoystickInstanceID(joystick_);
        // Triggers rest at the bottom of their range, as real ones do.
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        // An axis left at 0 would stand midway between -32768, which must read as 0, and 32767,
        // which must read as 1.
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    ~VirtualPad() { Unplug(); }
    // ASSERT macros return from the enclosing function, so this must stay void; a failure here
    // ends the helper but not the test that called it.
    void Press(SDL_GameControllerButton b, bool down = true) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0), 0) << SDL_GetError();
    }
    void Release(SDL_GameControllerButton b) { Press(b, false); }
    void Axis(SDL_GameControllerAxis a, Sint16 value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, a, value), 0) << SDL_GetError();
    }
    void Unplug() {
        // Makes a second call harmless: a test may unplug a pad by hand, and the destructor then
        // calls this again.
        if (joystick_ == nullptr) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // Detaching needs a device index, so the current one is looked up by instance id; the
        // index from attaching may be stale once another pad has left.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
    }
    int Id() const { return id_; }

private:
    SDL_Joystick* joystick_ = nullptr;
    // Still valid after Unplug() has cleared the handle, because the search for the device happens
    // after the close.
    SDL_JoystickID id_ = -1;
};

// SDL holds pad presses back from a game whose window lacks the keyboard focus, and an offscreen window never
// gets it.
class PadTest : public testsupport::WindowTest {
protected:
    void SetUp() override {
        // Set ahead of the base setup so that the hint is already in force when that setup runs.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        WindowTest::SetUp();
    }
};

// What one frame should show. The fields are filled by position in the tables: {"Pad One", 1,
// true, true, false, false} means one pad, south held and newly pressed in this frame, not
// released, east not held.
struct PadState {
    const char* current;  // the current pad's name; null for none
    int count;
    bool southHeld, southDown, southUp;
    bool eastHeld;
};

// Checks the same buttons by two routes, the Joystick1 key codes and the current pad object, which
// must agree. Key code button 0 is south and button 1 is east, whichever pad is current.
void ExpectPads(const PadState& e) {
    const Gamepad* pad = Gamepad::Current();
    if (e.current == nullptr) {
        EXPECT_EQ(pad, nullptr);
    } else {
        // Stops before the name is read through a null pointer; the remaining checks of this step
        // are then skipped, but later steps still run.
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->DisplayName(), e.current);
    }
    EXPECT_EQ(Gamepad::Count(), e.count);
    EXPECT_EQ(Input::GetKey(KeyCode::Joystick1Button0), e.southHeld);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Joystick1Button0), e.southDown);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Joystick1Button0), e.southUp);
    EXPECT_EQ(Input::GetKey(KeyCode::Joystick1Button1), e.eastHeld);
    // With no pad connected only the key codes can be checked, and they must still report the
    // release of what was held.
    if (pad != nullptr) {
        EXPECT_EQ(pad->South().IsPressed(), e.southHeld);
    }
}

TEST_F(PadTest, PadsArriveAndLeaveAtAnyTimeAndTheOneUsedLastIsRead) {
    // One action followed by exactly one frame. The down and up flags last a single frame, so a
    // button held over two steps shows down only in the first.
    struct Step {
        const char* what;
        std::function<void(std::unique_ptr<VirtualPad>& one, std::unique_ptr<VirtualPad>& two)> act;
        PadState expected;
    };
    using P = std::unique_ptr<VirtualPad>;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The two stick cases bracket the threshold for taking over: 8000 of 32767, about 0.24, leaves
    // the other pad current, while 30000, about 0.92, switches to the pushed one.
    const Case cases[] = {
        {"a pad plugged in with a button held shows the press from its first frame",
         {{"plug in holding south",
           [](P& one, P&) {
               // Attach and press come before the same frame, so the engine has to pick up the
               // button state of a pad it has only just met.
               one = std::make_unique<VirtualPad>("Pad One");
               one->Press(SDL_CONTROLLER_BUTTON_A);
           },
           {"Pad One", 1, true, true, false, false}},
          {"let go",
           [](P& one, P&) { one->Release(SDL_CONTROLLER_BUTTON_A); },
           {"Pad One", 1, false, false, true, false}}}},
        {"a second pad plugged in during a press leaves the press alone",
         {{"press on the first",
           [](P& one, P&) {
               // The first pad's button stays down through all three steps. The second pad's
               // arrival and departure change only the count: they must not take over as current
               // or produce another down or up.
               one = std::make_unique<VirtualPad>("Pad One");
               one->Press(SDL_CONTROLLER_BUTTON_A);
           },
           {"Pad One", 1, true, true, false, false}},
          {"plug in the second",
           [](P&, P& two) { two = std::make_unique<VirtualPad>("Pad Two"); },
           {"Pad One", 2, true, false, false, false}},
          {"unplug the second", [](P&, P& two) { two->Unplug(); }, {"Pad One", 1, true, false, false, false}}}},
        {"two pads: a press makes a pad current; its unplugging hands back to the other",
         {{"both in, south held on the first",
           [](P& one, P& two) {
               // Key codes follow the current pad, so a switch itself makes edges. When the second
               // pad takes over, south reports up though the first pad's button is still
               // physically down; when the second leaves, south reports down again without a new
               // press.
               one = std::make_unique<VirtualPad>("Pad One");
               two = std::make_unique<VirtualPad>("Pad Two");
               one->Press(SDL_CONTROLLER_BUTTON_A);
           },
           {"Pad One", 2, true, true, false, false}},
          {"east on the second: it is read now, the first pad's south is let go",
           [](P&, P& two) { two->Press(SDL_CONTROLLER_BUTTON_B); },
           {"Pad Two", 2, false, false, true, true}},
          {"a small push of the first pad's stick is rest noise",
           [](P& one, P&) { one->Axis(SDL_CONTROLLER_AXIS_LEFTX, 8000); },
           {"Pad Two", 2, false, false, false, true}},
          {"the second pad unplugged mid-press: east goes, the first pad's held south comes back",
           [](P&, P& two) { two->Unplug(); },
           {"Pad One", 1, true, true, false, false}}}},
        {"a pad unplugged mid-press lets its buttons go",
         {{"press",
           [](P& one, P&) {
               // Two buttons are held when the pad goes. South must report up in the unplug frame,
               // and the empty last step shows that this edge is gone one frame later.
               one = std::make_unique<VirtualPad>("Pad One");
               one->Press(SDL_CONTROLLER_BUTTON_A);
               one->Press(SDL_CONTROLLER_BUTTON_B);
           },
           {"Pad One", 1, true, true, false, true}},
          {"unplug", [](P& one, P&) { one->Unplug(); }, {nullptr, 0, false, false, true, false}},
          {"nothing is left held", [](P&, P&) {}, {nullptr, 0, false, false, false, false}}}},
        {"a stick pushed far makes its pad current",
         {{"both in",
           [](P& one, P& two) {
               // With nothing pressed on either pad, the one attached first is expected to be
               // current.
               one = std::make_unique<VirtualPad>("Pad One");
               two = std::make_unique<VirtualPad>("Pad Two");
           },
           {"Pad One", 2, false, false, false, false}},
          {"the second pad's stick right over",
           [](P&, P& two) { two->Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000); },
           {"Pad Two", 2, false, false, false, false}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case. A case that uses one pad leaves the other null, and resetting a
        // null pointer does nothing.
        P one, two;
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.what);
            step.act(one, two);
            Frame();
            ExpectPads(step.expected);
        }
        // Destroying the pads detaches them, but the engine learns of it in the next frame.
        // Without that frame and the count check, a leftover pad could spoil the following case.
        one.reset();
        two.reset();
        Frame();
        ASSERT_EQ(Gamepad::Count(), 0);
    }
}

TEST_F(PadTest, PadAxesReadWithUpPositiveAndNonNumbersReadZero) {
    VirtualPad pad("Pad");
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL's up
    // About half of the positive range: 16384 / 32767 is 0.500015, hence the tolerance in the
    // check below.
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    Frame();
    // The pointer is kept across the later frames, which relies on the pad staying connected; the
    // identity check further down confirms it.
    Gamepad* current = Gamepad::Current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->LeftStick(), Vector2(-1.0f, 1.0f));
    EXPECT_NEAR(current->RightStick().x, 0.5f, 1e-4f);
    // Only the left stick has been moved here, so the direction equals it.
    EXPECT_EQ(current->Direction(), Vector2(-1.0f, 1.0f));
    EXPECT_EQ(current->LeftTrigger(), 0.0f);
    EXPECT_EQ(current->RightTrigger(), 0.0f);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frame();
    EXPECT_EQ(current->RightTrigger(), 1.0f);

    // A value that is not a number, from any source, reads 0 and leaves the pad connected.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each component is handled separately: x becomes 0 while the valid 0.25 in y survives.
    Gamepad::QueueStick(pad.Id(), GamepadSide::Left, {nan, 0.25f});
    Gamepad::QueueTrigger(pad.Id(), GamepadSide::Right, std::numeric_limits<float>::infinity());
    Input::QueuePadAxis(0, nan);
    Frame();
    EXPECT_EQ(current->LeftStick(), Vector2(0.0f, 0.25f));
    // The trigger read 1 before, so 0 shows that the infinity was turned into 0, neither clamped
    // to 1 nor ignored in favour of the old value.
    EXPECT_EQ(current->RightTrigger(), 0.0f);
    EXPECT_EQ(Gamepad::Current(), current);

    // The named pad axes see SDL's axes with their dead zone.
    engine::InputAxis stick;
    stick.name = "Pad X";
    stick.kind = engine::InputAxisKind::JoystickAxis;
    stick.axis = SDL_CONTROLLER_AXIS_LEFTX;
    stick.dead = 0.2f;
    // The copy keeps the kind and the 0.2 dead zone; only the name and the axis number differ.
    engine::InputAxis lift = stick;
    lift.name = "Pad Y";
    lift.axis = SDL_CONTROLLER_AXIS_LEFTY;
    ASSERT_TRUE(Input::ConfigureAxes({stick, lift}));
    // 3000 / 32767 is about 0.09, below the 0.2 dead zone.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Frame();
    EXPECT_EQ(Input::GetAxis("Pad X"), 0.0f) << "inside the dead zone";
    EXPECT_EQ(Input::GetAxis("Pad Y"), 1.0f) << "up positive, as the pad library reads it";
}

}  // namespace
