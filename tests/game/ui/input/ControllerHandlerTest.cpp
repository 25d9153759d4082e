/*
 * Queues raw pad, key, mouse and touch input and checks what the hub makes of it: signed axes,
 * flags that last one frame, and the control mode, all published as statics. The first fixture has
 * a pad and a running hub ready. The second leaves making the hub to the test, so that stored
 * bindings or a broken resource path are in place beforehand. Queued input stays held until it is
 * released and the control mode carries over between frames, so table tests go back to neutral
 * before each case. Durations are counted in frames at 60 per second.
 */
#include "game/ui/input/ControllerHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/ui/UiFixture.h"

using engine::Gamepad;
using engine::GamepadButton;
using engine::GamepadSide;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using CT = ControllerHandler::ControlType;

namespace {

// Stands in for the touch controls' manager: the hub switches its enabled flag.
class FakeTouchManager : public engine::Behaviour {};

// Connects a pad before the hub is made, so every test here starts with both and with the default
// bindings.
class ControllerHandlerTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Gamepad::QueueConnect("Test Pad");
        hub = MakeHub();
        Frames(1);  // first frame: keys bound
    }

    // Lets go of everything and lets the released touches pass.
    void Neutral() {
        Input::QueueReleaseAll();
        // The sticks are centred by calls of their own, since they are queued through Gamepad and
        // not through Input.
        Gamepad::QueueStick(GamepadSide::Left, {0.0f, 0.0f});
        Gamepad::QueueStick(GamepadSide::Right, {0.0f, 0.0f});
        Frames(2);
    }

    void GiveOnScreenJoystick() {
        auto* joystick = engine::GameObject::Create("Joystick");
        joystick->SetActive(false);
        hub->virtualJoystick = joystick;
        hub->touchManager = hub->GetGameObject()->AddComponent<FakeTouchManager>();
        hub->ToggleVirtualJoystick(true);
    }

    ControllerHandler* hub = nullptr;
};

TEST_F(ControllerHandlerTest, ScriptedFramesGiveAxesFlagsAndControlMode) {
    // A row holds the input, the mode set before it and everything expected after one frame. Where
    // before and mode are equal, the input must leave the mode alone; where they differ, it must
    // switch it.
    struct Case {
        const char* name;
        std::function<void()> input;
        float joyHorizontal, joyVertical;
        bool interact, pause, back;
        CT before, mode;
        bool submit = false;  // a menu's press; every Interact is one too
    };
    const Case cases[] = {
        {"nothing keeps the mode", [] {}, 0, 0, false, false, false, CT::Keyboard, CT::Keyboard},
        {"stick left is positive",
         [] {
             // The horizontal axis is turned round and the vertical one is not: raw (-1, 0)
             // becomes 1 and 0, and the next row's (0.5, -0.25) becomes -0.5 and -0.25.
             Gamepad::QueueStick(GamepadSide::Left, {-1, 0});
         },
         1, 0, false, false, false, CT::Touch, CT::Controller},
        {"stick down right",
         [] {
             Gamepad::QueueStick(GamepadSide::Left, {0.5f, -0.25f});
         },
         -0.5f, -0.25f, false, false, false, CT::Touch, CT::Controller},
        {"stick inside the touch dead zone",
         [] {
             // The axis value still comes through as -0.05; the dead zone only keeps such a small
             // deflection from switching the mode.
             Gamepad::QueueStick(GamepadSide::Left, {0.05f, 0});
         },
         -0.05f, 0, false, false, false, CT::Mouse, CT::Mouse},
        {"stick beyond 0.1 on a touch device",
         [] {
             Gamepad::QueueStick(GamepadSide::Left, {0, 0.2f});
         },
         0, 0.2f, false, false, false, CT::Mouse, CT::Controller},
        {"d-pad left", [] { Gamepad::QueueButton(GamepadButton::DpadLeft, true); }, 1, 0, false, false, false,
         CT::Touch, CT::Controller},
        {"Left binding beats the stick",
         [] {
             Gamepad::QueueStick(GamepadSide::Left, {0.6f, 0});
             // The stick alone would give -0.6. The key replaces it with a full 1, the opposite
             // direction, and also decides the mode.
             Input::QueueKey(KeyCode::A, true);
         },
         1, 0, false, false, false, CT::Touch, CT::Keyboard},
        {"Left and Right together leave the stick",
         [] {
             Gamepad::QueueStick(GamepadSide::Left, {0.6f, 0});
             Input::QueueKey(KeyCode::A, true);
             // The two bindings cancel out, so the stick's -0.6 stands and the mode is the pad's,
             // although keys are down.
             Input::QueueKey(KeyCode::D, true);
         },
         -0.6f, 0, false, false, false, CT::Touch, CT::Controller},
        {"left arrow and Right binding cancel",
         [] {
             Input::QueueKey(KeyCode::LeftArrow, true);
             // The arrow counts as 1 to the left and the binding as 1 to the right, so the sum is
             // 0, and with no movement left the mode is kept.
             Input::QueueKey(KeyCode::D, true);
         },
         0, 0, false, false, false, CT::Mouse, CT::Mouse},
        {"Right binding", [] { Input::QueueKey(KeyCode::D, true); }, -1, 0, false, false, false, CT::Touch,
         CT::Keyboard},
        {"up arrow", [] { Input::QueueKey(KeyCode::UpArrow, true); }, 0, 1, false, false, false, CT::Touch,
         CT::Keyboard},
        {"Down binding", [] { Input::QueueKey(KeyCode::S, true); }, 0, -1, false, false, false, CT::Touch,
         CT::Keyboard},
        {"pad first action button", [] { Gamepad::QueueButton(GamepadButton::South, true); }, 0, 0, true, false, false,
         CT::Touch, CT::Controller},
        {"pad third action button", [] { Gamepad::QueueButton(GamepadButton::West, true); }, 0, 0, true, false, false,
         CT::Touch, CT::Controller},
        {"right mouse button", [] { Input::QueueMouseButton(1, true); }, 0, 0, true, false, false, CT::Touch,
         CT::Mouse},
        {"pad menu button pauses, mode kept", [] { Gamepad::QueueButton(GamepadButton::Start, true); }, 0, 0, false,
         true, false, CT::Mouse, CT::Mouse},
        {"pad second action button", [] { Gamepad::QueueButton(GamepadButton::East, true); }, 0, 0, false, false, true,
         CT::Mouse, CT::Mouse},
        {"Escape is no Back without the on-screen joystick", [] { Input::QueueKey(KeyCode::Escape, true); }, 0, 0,
         false, false, false, CT::Mouse, CT::Mouse},
        {"Pause binding", [] { Input::QueueKey(KeyCode::P, true); }, 0, 0, false, true, false, CT::Touch, CT::Keyboard},
        {"Pause binding with a finger down",
         [] {
             Input::QueueKey(KeyCode::P, true);
             // Both inputs take effect: the key raises Pause, but the finger wins the mode.
             Input::QueueTouch(0, {100, 100}, true);
         },
         0, 0, false, true, false, CT::Keyboard, CT::Touch},
        // The keyboard picks nothing up on a touch device, but it presses the menus' and bars' buttons.
        {"Interact binding and Return press a menu button only",
         [] {
             Input::QueueKey(KeyCode::Space, true);
             Input::QueueKey(KeyCode::Return, true);
         },
         0, 0, false, false, false, CT::Touch, CT::Keyboard, true},
        {"Return alone", [] { Input::QueueKey(KeyCode::Return, true); }, 0, 0, false, false, false, CT::Mouse,
         CT::Keyboard, true},
        {"Space alone", [] { Input::QueueKey(KeyCode::Space, true); }, 0, 0, false, false, false, CT::Controller,
         CT::Keyboard, true},
        {"keypad Enter", [] { Input::QueueKey(KeyCode::KeypadEnter, true); }, 0, 0, false, false, false, CT::Touch,
         CT::Keyboard, true},
        {"scroll wheel",
         [] {
             Input::QueueScroll({0, 1});
         },
         0, 0, false, false, false, CT::Keyboard, CT::Mouse},
        {"left mouse button held", [] { Input::QueueMouseButton(0, true); }, 0, 0, false, false, false, CT::Keyboard,
         CT::Mouse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Neutral();
        // The mode is set after Neutral, because the two frames in there run the hub and could
        // change it.
        ControllerHandler::ControlMode = c.before;
        c.input();
        // Exactly one frame: flags such as Interact would be gone again after a second one.
        Frames(1);
        EXPECT_FLOAT_EQ(c.joyHorizontal, ControllerHandler::JoyHorizontal);
        EXPECT_FLOAT_EQ(c.joyVertical, ControllerHandler::JoyVertical);
        EXPECT_EQ(c.interact, ControllerHandler::Interact);
        // Rows with interact set need no submit of their own, because an Interact raises Submit
        // too.
        EXPECT_EQ(c.submit || c.interact, ControllerHandler::Submit);
        EXPECT_EQ(c.pause, ControllerHandler::Pause);
        EXPECT_EQ(c.back, ControllerHandler::Back);
        EXPECT_EQ(c.mode, ControllerHandler::ControlMode);
    }
}

TEST_F(ControllerHandlerTest, FlagsLastOneFrameAndRightStickIsNegated) {
    Gamepad::QueueButton(GamepadButton::South, true);
    Gamepad::QueueStick(GamepadSide::Right, {0.5f, 0.75f});
    Frames(1);
    EXPECT_TRUE(ControllerHandler::GetInteract());
    // On the right stick both axes change sign, while the left stick keeps its vertical one.
    EXPECT_FLOAT_EQ(-0.5f, ControllerHandler::RightJoyHorizontal);
    EXPECT_FLOAT_EQ(-0.75f, ControllerHandler::RightJoyVertical);
    // The button is not let go, so the flag marks the moment of the press and not the time it is
    // held.
    Frames(1);  // still held
    EXPECT_FALSE(ControllerHandler::GetInteract());
}

TEST_F(ControllerHandlerTest, ControllerEnabledFollowsModeAndOnScreenJoystick) {
    // No frame runs after setting the mode; the answer is worked out from the static value at the
    // time of the call.
    ControllerHandler::ControlMode = CT::Touch;
    EXPECT_FALSE(ControllerHandler::ControllerEnabled());
    ControllerHandler::ControlMode = CT::Keyboard;
    EXPECT_TRUE(ControllerHandler::ControllerEnabled());
    ControllerHandler::ControlMode = CT::Touch;
    GiveOnScreenJoystick();
    // The mode is still Touch, so it is the on-screen joystick that turns the answer round.
    EXPECT_TRUE(ControllerHandler::GetControllerEnabled());
}

TEST_F(ControllerHandlerTest, OnScreenJoystickTapsRaiseInteractOnlyWhenShortAndInTheZone) {
    GiveOnScreenJoystick();
    struct Case {
        const char* name;
        Vector2 position;
        int heldFrames;  // at 60 frames per second
        bool interact;
    };
    const Case cases[] = {
        {"0.2 s on the right half", {1500, 300}, 12, true},
        {"0.25 s is too long", {1500, 300}, 15, false},
        {"left half", {500, 300}, 6, false},
        {"top quarter", {1500, 900}, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Neutral();
        Input::QueueTouch(3, c.position, true);
        // Adds up the frames in which Interact is raised at the wrong time: while the finger is
        // down, or one frame after it was lifted.
        int raised = 0;
        for (int i = 0; i < c.heldFrames; ++i) {
            Frames(1);
            raised += ControllerHandler::Interact;
        }
        Input::QueueTouch(3, c.position, false);
        Frames(1);
        // The release frame is kept apart from the sum, since it is the one frame in which a tap
        // may raise the flag.
        const bool atRelease = ControllerHandler::Interact;
        Frames(1);
        raised += ControllerHandler::Interact;
        EXPECT_EQ(c.interact, atRelease);
        EXPECT_EQ(0, raised);
    }
}

TEST_F(ControllerHandlerTest, AReusedFingerIdIsNotASecondTap) {
    GiveOnScreenJoystick();
    Input::QueueTouch(0, {1500, 300}, true);
    // Three frames are 0.05 s on the right half, a valid tap.
    Frames(3);
    Input::QueueTouch(0, {1500, 300}, false);
    Frames(1);
    EXPECT_TRUE(ControllerHandler::Interact);
    Frames(1);
    // The same finger at once on the left half: not the tap that just ended.
    Input::QueueTouch(0, {300, 300}, true);
    // This touch is short enough to be a tap as well, so its position must rule it out. A start
    // position remembered under finger 0 from the first touch would wrongly let it pass.
    Frames(2);
    Input::QueueTouch(0, {300, 300}, false);
    Frames(1);
    EXPECT_FALSE(ControllerHandler::Interact);
}

TEST_F(ControllerHandlerTest, OnScreenJoystickFlagsComeFromThePadWhileTheStickIsIdle) {
    GiveOnScreenJoystick();
    // Idle stick, no tap: the pad alone decides, so Escape and pad button 0 are not Back and Pause.
    Input::QueueKey(KeyCode::Escape, true);
    // South is also pad button 0. With the stick idle it means Interact, and with the stick
    // moving, further down, the same button means Pause.
    Gamepad::QueueButton(GamepadButton::South, true);
    Frames(1);
    EXPECT_FALSE(ControllerHandler::Back);
    EXPECT_FALSE(ControllerHandler::Pause);
    EXPECT_TRUE(ControllerHandler::Interact);

    // A moving stick: the taps and the direct keys decide.
    Neutral();
    // Half a deflection is enough for the stick to count as moving, which turns all three results
    // below the other way round.
    Gamepad::QueueStick(GamepadSide::Left, {0.5f, 0});
    Input::QueueKey(KeyCode::Escape, true);
    Gamepad::QueueButton(GamepadButton::South, true);
    Frames(1);
    EXPECT_TRUE(ControllerHandler::Back);
    EXPECT_TRUE(ControllerHandler::Pause);  // pad button 0
    EXPECT_FALSE(ControllerHandler::Interact);
    EXPECT_TRUE(ControllerHandler::MovedLeftStick());
}

TEST_F(ControllerHandlerTest, MovementReachesTheStickIn0_1sAndTurnsHalfACircleIn0_05s) {
    Gamepad::QueueStick(GamepadSide::Left, {-1, 0});  // JoyHorizontal +1: target (0, 0, 1)
    Frames(5);
    // Five of six frames give about 5/6 = 0.83, so the vector must still be on its way; the sixth
    // frame completes the 0.1 s.
    EXPECT_LT(ControllerHandler::Movement.Magnitude(), 0.9f);
    Frames(1);
    EXPECT_NEAR(0.0f, ControllerHandler::Movement.x, 1e-5f);
    EXPECT_NEAR(1.0f, ControllerHandler::Movement.z, 1e-5f);

    Gamepad::QueueStick(GamepadSide::Left, {1, 0});  // target (0, 0, -1)
    Frames(2);
    // Two of three frames turn the vector by about 120 degrees, which puts z near -0.5; the third
    // completes the half circle.
    EXPECT_GT(ControllerHandler::Movement.z, -0.99f);
    Frames(1);
    EXPECT_NEAR(-1.0f, ControllerHandler::Movement.z, 1e-4f);
    // The length stays 1 at the end of the turn: the vector swings round at full length instead of
    // shrinking through zero.
    EXPECT_NEAR(1.0f, ControllerHandler::Movement.Magnitude(), 1e-4f);

    // Scaled time: paused, the vector stands still.
    engine::Time::SetTimeScale(0.0f);
    Gamepad::QueueStick(GamepadSide::Left, {0, 1});
    Frames(5);
    EXPECT_NEAR(-1.0f, ControllerHandler::Movement.z, 1e-4f);
    // The time scale is global to the engine, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ControllerHandlerTest, FastForwardFromBindingBumperOrFourthButton) {
    EXPECT_FALSE(ControllerHandler::GetFastForward());
    // Each entry presses or releases one source, depending on its argument, so the loop can run
    // the same check on all three.
    const std::function<void(bool)> inputs[] = {
        [](bool down) { Input::QueueKey(KeyCode::F, down); },
        [](bool down) { Gamepad::QueueButton(GamepadButton::RightShoulder, down); },
        [](bool down) { Gamepad::QueueButton(GamepadButton::North, down); },
    };
    for (const auto& input : inputs) {
        input(true);
        Frames(1);
        EXPECT_TRUE(ControllerHandler::GetFastForward());
        // Letting go before the next entry shows that fast forward ends with its source, and that
        // the next one starts from off.
        input(false);
        Frames(1);
        EXPECT_FALSE(ControllerHandler::GetFastForward());
    }
}

// Makes no hub in its setup: bindings, pads and resources have to be prepared before the hub's
// first frame reads them.
class ControllerHandlerBindingTest : public uitest::UiTest {};

TEST_F(ControllerHandlerBindingTest, StoredBindingsAreUsedAndUnknownOnesFallBackToTheDefault) {
    ::Configuration& settings = PersistenceManager::Configuration();
    // "Up" holds text that names no key and "Left" a valid one other than the default. "Down" is
    // not stored at all.
    settings.SetString("Up", "no such key");
    settings.SetString("Left", "j");
    MakeHub();
    Frames(1);
    EXPECT_EQ("w", ControllerHandler::keyboardUp);
    std::string stored;
    ASSERT_TRUE(settings.TryGetString("Up", stored));
    // The fallback is also written back, so the unusable text is gone from the settings.
    EXPECT_EQ("w", stored);
    EXPECT_EQ("j", ControllerHandler::keyboardLeft);
    EXPECT_FALSE(settings.HasKey("Down"));  // a missing binding is not written
    EXPECT_EQ("s", ControllerHandler::keyboardDown);

    Input::QueueKey(KeyCode::J, true);
    Frames(1);
    EXPECT_FLOAT_EQ(1.0f, ControllerHandler::JoyHorizontal);
    Input::QueueKey(KeyCode::J, false);
    // J goes up and A goes down in the same frame, so a leftover default binding on A would show
    // as 1 here.
    Input::QueueKey(KeyCode::A, true);  // no longer bound
    Frames(1);
    EXPECT_FLOAT_EQ(0.0f, ControllerHandler::JoyHorizontal);
}

TEST_F(ControllerHandlerBindingTest, TriggerRestValueGuardAndZoomKeys) {
    MakeHub();
    // The guard depends on the name the pad reports; the same trigger value from another pad is
    // checked at the end.
    Gamepad::QueueConnect("XBox 360 Controller on Mac (wired)");
    Gamepad::QueueTrigger(GamepadSide::Left, ControllerHandler::MAC_360_TRIGGER_ERROR);
    Gamepad::QueueTrigger(GamepadSide::Right, ControllerHandler::MAC_360_TRIGGER_ERROR);
    Frames(1);
    // This pad reports the error value while its triggers are untouched, so it must be read as 0
    // and not as a pull.
    EXPECT_EQ(0.0f, ControllerHandler::GetLeftTriggerAxis());
    EXPECT_EQ(0.0f, ControllerHandler::GetRightTriggerAxis());

    Gamepad::QueueTrigger(GamepadSide::Right, 0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(0.8f, ControllerHandler::GetRightTriggerAxis());
    // The triggers are watched separately: a pull on the right one does not lift the guard from
    // the left one.
    EXPECT_EQ(0.0f, ControllerHandler::GetLeftTriggerAxis());  // not moved yet
    Gamepad::QueueTrigger(GamepadSide::Right, 0.2f);
    Frames(1);
    // Once a trigger has moved, smaller values are passed on as they are too.
    EXPECT_FLOAT_EQ(0.2f, ControllerHandler::GetRightTriggerAxis());

    Input::QueueKey(KeyCode::PageDown, true);
    Input::QueueKey(KeyCode::PageUp, true);
    Frames(1);
    // The zoom keys give a fixed 0.5 and take precedence over the trigger, which is still at 0.2.
    EXPECT_EQ(0.5f, ControllerHandler::GetRightTriggerAxis());
    EXPECT_EQ(0.5f, ControllerHandler::GetLeftTriggerAxis());

    // Other pads pass the raw value through.
    Input::QueueReleaseAll();
    Gamepad::QueueConnect("Other Pad");
    Gamepad::QueueTrigger(GamepadSide::Left, ControllerHandler::MAC_360_TRIGGER_ERROR);
    Frames(1);
    EXPECT_FLOAT_EQ(ControllerHandler::MAC_360_TRIGGER_ERROR, ControllerHandler::GetLeftTriggerAxis());
}

TEST_F(ControllerHandlerBindingTest, InstanceMakesOneHubAndASecondHubDestroysItself) {
    ControllerHandler* first = MakeHub();
    // Instance finds the hub that already runs and does not make another.
    EXPECT_EQ(first, ControllerHandler::Instance());
    auto* second = engine::GameObject::Create("Second");
    second->AddComponent<ControllerHandler>();
    Frames(1);
    // The name lookup shows that the whole object is gone after a frame, not just its hub
    // component.
    EXPECT_EQ(nullptr, engine::GameObject::Find("Second"));
    EXPECT_EQ(first, ControllerHandler::Instance());
    // Being in the persistent scene lets the hub outlive scene changes.
    EXPECT_EQ(engine::Runtime::Get().PersistentScene(), first->GetGameObject()->GetScene());
    // No multi-touch on this desktop build: the mouse is the first control mode.
    EXPECT_EQ(CT::Mouse, ControllerHandler::ControlMode);
}

TEST_F(ControllerHandlerBindingTest, WithoutItsTemplateInstanceStillGivesAHub) {
    const std::string root = engine::Resources::Root();
    engine::Resources::SetRoot("/nonexistent-resources");
    // A template loaded earlier would still be served from the cache, and the missing root would
    // go unnoticed.
    engine::Resources::ClearCache();
    ControllerHandler* hub = ControllerHandler::Instance();
    // The root is restored before the first assertion, since a failing ASSERT leaves the test at
    // once and would skip it.
    engine::Resources::SetRoot(root);
    ASSERT_NE(nullptr, hub);
    // The hub made without the template is kept as the single instance, so a second call does not
    // build another.
    EXPECT_EQ(hub, ControllerHandler::Instance());
    EXPECT_TRUE(log.Contains("could not be loaded"));
    Frames(1);
    EXPECT_TRUE(ControllerHandler::isMobile);
}

TEST_F(ControllerHandlerBindingTest, OnScreenJoystickShowsOnlyInLevelsAndHidesWhilePaused) {
    // Two empty scenes built in code stand in for a menu and a level, so the level is told from
    // its name and not from its contents.
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->scenes["Menu"] = [](engine::Scene&) {};
    source->scenes["W1 01 - Basic intro"] = [](engine::Scene&) {};
    engine::Scenes::SetSource(source);
    SceneManager::Instance();
    ControllerHandler* hub = MakeHub();
    auto* joystick = engine::GameObject::Create("Joystick");
    joystick->SetActive(false);
    hub->GetGameObject()->GetTransform();
    hub->virtualJoystick = joystick;
    // Without this the first scene load would destroy the joystick and leave the test with a
    // dangling pointer.
    DontDestroyOnLoad(joystick);
    auto* touch = hub->GetGameObject()->AddComponent<FakeTouchManager>();
    touch->SetEnabled(false);
    hub->touchManager = touch;
    // The player's choice is set directly; whether the joystick shows at a given moment is then
    // for the hub to work out.
    ControllerHandler::useVirtualJoystick = true;
    Frames(1);

    engine::Scenes::Load("W1 01 - Basic intro");
    Frames(2);
    ASSERT_NE(nullptr, SceneManager::Instance()->CurrentLevel());
    EXPECT_TRUE(joystick->ActiveSelf());
    EXPECT_TRUE(touch->Enabled());
    EXPECT_TRUE(ControllerHandler::InternalJoystickEnabled());

    // The scene is still the level, so the pause alone hides the joystick.
    TimeManager::SetMenuPause(true);
    Frames(1);
    EXPECT_FALSE(joystick->ActiveSelf());
    EXPECT_FALSE(ControllerHandler::InternalJoystickEnabled());

    TimeManager::SetMenuPause(false);
    Frames(1);
    EXPECT_TRUE(joystick->ActiveSelf());
    EXPECT_TRUE(touch->Enabled());
    bool stored = false;
    // The stored choice is still on after the pause, so hiding the joystick for a while is not
    // saved as switching it off.
    EXPECT_TRUE(PersistenceManager::Configuration().TryGetBool("VirtualController", stored));
    EXPECT_TRUE(stored);

    // Leaving for the menu also switches off the touch manager, while the choice itself stays on.
    engine::Scenes::Load("Menu");
    Frames(2);
    EXPECT_FALSE(joystick->ActiveSelf());
    EXPECT_FALSE(touch->Enabled());
}

}  // namespace
