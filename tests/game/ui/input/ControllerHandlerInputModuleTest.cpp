/*
 * Checks how stick, submit, back and pointer input become UI events. A test writes the static
 * values of ControllerHandler or queues mouse input, runs frames, and reads the log that the
 * Recorder targets write, with entries such as "A:move". The module is in either a mouse or a
 * buttons mode, and much of what is checked is the passage from one to the other. The log is
 * static and grows until Take or a clear empties it, so an expectation covers what happened since
 * then.
 */
#include "game/ui/input/ControllerHandlerInputModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/EventTestSupport.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "game/ui/UiFixture.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/input/MoveHandler.h"

using engine::Input;
using engine::Rect;
using uievents::Recorder;
using CT = ControllerHandler::ControlType;
using Mode = ControllerHandlerInputModule::InputMode;
using Events = std::vector<std::string>;

namespace {

// The hub's statics are set directly: no hub runs, so nothing overwrites them between frames.
class MenuInputTest : public uitest::UiTest {
protected:
    // The control mode is set before the module exists, so its first frame activates it in buttons
    // use. The second clear drops whatever that activation logged.
    void SetUp() override {
        UiTest::SetUp();
        Recorder::Log().clear();
        ControllerHandler::ControlMode = CT::Controller;
        auto* go = engine::GameObject::Create("EventSystem");
        eventSystem = go->AddComponent<engine::EventSystem>();
        module = go->AddComponent<ControllerHandlerInputModule>();
        raycaster = engine::GameObject::Create("Raycaster")->AddComponent<uievents::RectRaycaster>();
        a = Target("A", Rect(0, 0, 100, 50));
        b = Target("B", Rect(0, 100, 100, 50));
        Frames(1);  // the module becomes active
        Recorder::Log().clear();
    }
    // The log is cleared after the base teardown, because taking down the scene may log further
    // events that the next test would otherwise see.
    void TearDown() override {
        UiTest::TearDown();
        Recorder::Log().clear();
    }
    // Creates a recorder and registers its area with the raycaster; without the area the pointer
    // could never hit it. A covers heights 0 to 50 and B 100 to 150, so they do not overlap and
    // (500, 500) misses both.
    Recorder* Target(const std::string& name, Rect rect) {
        auto* r = engine::GameObject::Create(name)->AddComponent<Recorder>();
        raycaster->areas.push_back({rect, r->GetGameObject()});
        return r;
    }
    // The values stay as set after the call, so later frames go on seeing the stick in the same
    // position.
    void Stick(float joyHorizontal, float joyVertical, int frames = 1) {
        ControllerHandler::JoyHorizontal = joyHorizontal;
        ControllerHandler::JoyVertical = joyVertical;
        Frames(frames);
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : Recorder::Log()) n += e == event;
        return n;
    }
    // Returns the events so far and empties the log, so two calls in a row never report the same
    // event twice.
    std::vector<std::string> Take() {
        auto out = Recorder::Log();
        Recorder::Log().clear();
        return out;
    }
    // The selection itself logs events; they are taken out so that a test starts with a silent,
    // selected target.
    void Select(Recorder* r) {
        eventSystem->SetSelectedGameObject(r->GetGameObject());
        Take();
    }

    engine::EventSystem* eventSystem = nullptr;
    ControllerHandlerInputModule* module = nullptr;
    uievents::RectRaycaster* raycaster = nullptr;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

TEST_F(MenuInputTest, AStickPushStepsOnceAndAgainOnlyAfterComingBackToExactlyZero) {
    Select(a);
    EXPECT_EQ(module->inputMode(), Mode::Buttons);
    Stick(-1.0f, 0.0f, 10);  // held fully right
    EXPECT_EQ(Count("A:move"), 1);
    // 0.05 is well inside the dead zone, yet it does not arm the stick again; only zero does.
    Stick(-0.05f, 0.0f, 5);  // nearly back, not quite
    Stick(-1.0f, 0.0f, 5);
    EXPECT_EQ(Count("A:move"), 1);
    Stick(0.0f, 0.0f);
    Stick(-1.0f, 0.0f);
    EXPECT_EQ(Count("A:move"), 2);
}

TEST_F(MenuInputTest, APushBelowTheDeadZoneOnBothAxesMovesNothing) {
    Select(a);
    // The push has a length of about 0.71, more than 0.6, but neither axis alone passes the limit.
    // The axes are therefore compared one by one.
    Stick(-0.5f, 0.5f, 5);
    Stick(0.0f, 0.6f, 5);  // exactly at the dead zone is not beyond it
    EXPECT_EQ(Count("A:move"), 0);
    Stick(0.0f, 0.0f);
    // Just past the limit of 0.6, and downwards, so the sign does not matter to the dead zone.
    Stick(0.0f, -0.61f);
    EXPECT_EQ(Count("A:move"), 1);
}

TEST_F(MenuInputTest, TheFirstMoveAfterMouseUseSelectsWhatIsUnderThePointerAndMovesFromIt) {
    ControllerHandler::ControlMode = CT::Mouse;
    // The point (50, 25) is the centre of A.
    Input::QueueMousePosition({50, 25});
    Frames(1);
    EXPECT_EQ(module->inputMode(), Mode::Mouse);
    EXPECT_EQ(Take(), (Events{"A:enter"}));

    ControllerHandler::ControlMode = CT::Controller;
    Stick(0.0f, 1.0f);
    EXPECT_EQ(module->inputMode(), Mode::Buttons);
    // The order counts: the pointer leaves first, then A is selected, and the same push already
    // moves on from it.
    EXPECT_EQ(Take(), (Events{"A:exit", "A:select", "A:move"}));
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), a->GetGameObject());
}

TEST_F(MenuInputTest, TheFirstMoveAfterMouseUseWithNothingUnderThePointerOnlyRestoresTheLastSelection) {
    Select(b);
    ControllerHandler::ControlMode = CT::Mouse;
    Input::QueueMousePosition({500, 500});
    Frames(1);
    EXPECT_EQ(Take(), (Events{"B:deselect"}));  // pointer use clears the selection

    ControllerHandler::ControlMode = CT::Keyboard;
    Stick(0.0f, 1.0f);
    // This push is spent on bringing the selection back, so no move is logged with it.
    EXPECT_EQ(Take(), (Events{"B:select"}));
    // The next push moves.
    Stick(0.0f, 0.0f);
    Stick(0.0f, 1.0f);
    EXPECT_EQ(Take(), (Events{"B:move"}));
}

// A screen that shows a focused button while the module is still in its mouse mode (a bar selects its button for
// the keyboard): the first push moves on from that button at once.
TEST_F(MenuInputTest, TheFirstMoveAfterMouseUseGoesOnFromAButtonTheScreenShowsFocused) {
    ControllerHandler::ControlMode = CT::Mouse;
    Input::QueueMousePosition({500, 500});
    Frames(1);
    EXPECT_EQ(module->inputMode(), Mode::Mouse);
    // The selection is made after the module entered mouse mode and cleared its own, so unlike in
    // the test before, the push finds a current selection to move from.
    Select(b);
    Take();

    ControllerHandler::ControlMode = CT::Keyboard;
    Stick(0.0f, 1.0f);
    EXPECT_EQ(module->inputMode(), Mode::Buttons);
    EXPECT_EQ(Count("B:move"), 1);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), b->GetGameObject());
}

TEST_F(MenuInputTest, SubmitAndBackInOneFrameSubmitThenCancelOnlyInButtonsMode) {
    Select(a);
    // Nothing resets the two flags, so they are still set in the mouse part below and the mode
    // alone holds the events back.
    ControllerHandler::Submit = true;
    ControllerHandler::Back = true;
    Frames(1);
    EXPECT_EQ(Take(), (Events{"A:submit", "A:cancel"}));

    ControllerHandler::ControlMode = CT::Mouse;
    Frames(1);  // mouse mode; selection cleared
    // A is selected again so that the silence that follows cannot be put down to a missing target.
    Select(a);
    Frames(2);
    EXPECT_EQ(Take(), Events{});
}

TEST_F(MenuInputTest, MousePressesSelectAndCountClicksWithinThreeTenthsOfASecond) {
    ControllerHandler::ControlMode = CT::Mouse;
    Input::QueueMousePosition({50, 25});
    Frames(1);
    // One click takes two frames, one for the press and one for the release, which counts towards
    // the gap between two presses.
    auto click = [&] {
        Input::QueueMouseButton(0, true);
        Frames(1);
        Input::QueueMouseButton(0, false);
        Frames(1);
        return a->lastClickCount;
    };
    EXPECT_EQ(click(), 1);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), a->GetGameObject());
    // From press to press this is 2 + 13 = 15 frames, or 0.25 s, inside the limit of 0.3 s. Below
    // it is 2 + 19 = 21 frames, or 0.35 s, and the count starts again at 1.
    Frames(13);  // second press about 0.25 s after the first
    EXPECT_EQ(click(), 2);
    Frames(19);  // third press about 0.35 s after the second
    EXPECT_EQ(click(), 1);
    // In buttons mode the mouse presses nothing.
    ControllerHandler::ControlMode = CT::Controller;
    // The stick push takes the module out of mouse mode; its own events are then thrown away
    // before the click.
    Stick(0.0f, 1.0f);
    Take();
    click();
    EXPECT_EQ(Count("A:down"), 0);
}

TEST_F(MenuInputTest, TouchUseDeactivatesTheModuleAndItsReturnReselectsWithAFreshSelect) {
    Select(a);
    ControllerHandler::ControlMode = CT::Touch;
    Frames(1);
    EXPECT_EQ(eventSystem->CurrentInputModule(), nullptr);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
    ControllerHandler::ControlMode = CT::Controller;
    Frames(1);
    EXPECT_EQ(eventSystem->CurrentInputModule(), module);
    // The deselect comes from the deactivation and the select from the return, although the
    // selected object is the same one.
    EXPECT_EQ(Take(), (Events{"A:deselect", "A:select"}));
}

TEST_F(MenuInputTest, APressOpenWhenTheFocusWentIsClosedFirst) {
    ControllerHandler::ControlMode = CT::Mouse;
    Input::QueueMousePosition({50, 25});
    Input::QueueMouseButton(0, true);
    Frames(1);
    Take();
    // The mouse button is never released in this test, so the "up" can come only from the loss of
    // focus.
    module->OnApplicationFocus(false);
    Frames(1);
    EXPECT_EQ(Take(), (Events{"A:up"}));
    Frames(1);
    // The button still counts as down for the input, but the press is closed once and not again.
    EXPECT_EQ(Take(), Events{});
}

TEST_F(MenuInputTest, MoveHandlerHandsMovesToItsCallbacks) {
    auto* handler = engine::GameObject::Create("Row")->AddComponent<MoveHandler>();
    engine::MoveDirection seen = engine::MoveDirection::None;
    handler->onMove.AddListener([&](const engine::AxisEventData& e) { seen = e.moveDir; });
    // Moves go to the selected object, so the handler has to be selected before the stick is
    // pushed.
    eventSystem->SetSelectedGameObject(handler->GetGameObject());
    Stick(1.0f, 0.0f);  // the hub's positive horizontal is to the left
    EXPECT_EQ(seen, engine::MoveDirection::Left);
}

}  // namespace
