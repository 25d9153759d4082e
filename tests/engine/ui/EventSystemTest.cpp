/*
 * Drives the UI event system frame by frame with queued mouse, key, pad and touch input and
 * compares the events its handlers log. The fixtures put an input module on the event system's
 * object, place recording targets in rectangles and let frames run; Take returns the log since the
 * last call and empties it. A module is activated in one frame and processes from the next, so
 * setups run a frame before the test proper. Other tests call selection, handler lookup and move
 * directions directly, without queued input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/ui/EventTestSupport.h"
#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "engine/ui/events/TouchInputModule.h"

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Rect;
using engine::Runtime;
using uievents::DragRecorder;
using uievents::Recorder;
using Events = std::vector<std::string>;

namespace {

class PointerSequenceTest : public uievents::EventTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since it provides the systemObject used on the next
        // line.
        EventTest::SetUp();
        systemObject->AddComponent<engine::StandaloneInputModule>();
        // Two buttons in a list that can be dragged (a scroll view's content, say).
        list = engine::GameObject::Create("List");
        list->AddComponent<DragRecorder>();
        // A covers x from 0 to 100 and B from 150 to 250, both at y 0 to 50, so x = 50 hits A and
        // x = 200 hits B. Both are children of the list, which receives what they do not handle.
        a = Target("A", Rect(0, 0, 100, 50), list);
        b = Target("B", Rect(150, 0, 100, 50), list);
        // Lets the module become active; Take then drops whatever was logged, so each test starts
        // from an empty log.
        Frames(1);
        Take();
    }
    GameObject* list = nullptr;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
};

TEST_F(PointerSequenceTest, PressWobbleAndReleaseOnAButtonClicksIt) {
    MouseTo(50, 25);
    // Entering a child also enters its parent, so the list gets its event right after A.
    EXPECT_EQ(Take(), (Events{"A:enter", "List:enter"}));
    MouseButton(true);
    // A takes the press itself. It has no drag handler, so the possible drag is offered to the
    // list above it.
    EXPECT_EQ(Take(), (Events{"A:down", "List:potentialdrag"}));
    // Less than the drag threshold: still a click.
    MouseTo(56, 28);
    // The pointer moved by 6 and 3, about 6.7 in length, which is too little to begin a drag, so
    // nothing is sent.
    EXPECT_EQ(Take(), Events{});
    MouseButton(false);
    EXPECT_EQ(Take(), (Events{"A:up", "A:click"}));
}

TEST_F(PointerSequenceTest, DraggingOffAButtonTakesTheClickAwayAndDropsWhereReleased) {
    MouseTo(50, 25);
    MouseButton(true);
    Take();
    // Both buttons lie under the list, so the pointer stays inside it on the way: the list gets
    // neither an exit nor an enter.
    MouseTo(200, 25);
    // The pointer moves on to B first; then the drag begins, which lets go of A's press.
    EXPECT_EQ(Take(), (Events{"A:exit", "B:enter", "List:begindrag", "A:up", "List:drag"}));
    MouseTo(210, 25);
    EXPECT_EQ(Take(), (Events{"List:drag"}));
    MouseButton(false);
    // B under the pointer takes no drops, so the drop goes up to the list. A was let go when the
    // drag began and gets no second up and no click.
    EXPECT_EQ(Take(), (Events{"List:drop", "List:enddrag"}));
}

TEST_F(PointerSequenceTest, AButtonThatMovedAwayBeforeTheReleaseIsNotClicked) {
    MouseTo(50, 25);
    MouseButton(true);
    Take();
    // areas[0] belongs to A, the first target made. The mouse stays where it is while the button
    // goes away under it, so the release hits nothing: A still gets its up, because it was
    // pressed, but no click.
    raycaster->areas[0].rect = Rect(400, 400, 100, 50);
    MouseButton(false);
    EXPECT_EQ(Take(), (Events{"A:up", "A:exit", "List:exit"}));
}

TEST_F(PointerSequenceTest, ClickCountGrowsOnlyForQuickPressesOfTheSameObject) {
    MouseTo(50, 25);
    // A press and a release, one frame each. It returns the click count that A saw last.
    auto click = [&] {
        MouseButton(true);
        MouseButton(false);
        return a->lastClickCount;
    };
    EXPECT_EQ(click(), 1);
    // With the two frames of the click itself, the presses are 15 frames apart, which at 60 frames
    // a second is 0.25 s and still counts as a double click.
    Frames(13);  // the next press about 0.25 s after the first
    EXPECT_EQ(click(), 2);
    // Now the presses are 21 frames apart, about 0.35 s, which is too slow, so the count goes back
    // to 1.
    Frames(19);  // about 0.35 s later
    EXPECT_EQ(click(), 1);
    // Another object between two quick presses starts the count again.
    MouseTo(200, 25);
    MouseButton(true);
    MouseButton(false);
    MouseTo(50, 25);
    // Only 6 frames lie between this press on A and the one before it. Time alone would allow a
    // count of 2; the press on B in between is what resets it.
    EXPECT_EQ(click(), 1);
}

TEST_F(PointerSequenceTest, ScrollGoesToTheNearestScrollHandlerAbove) {
    // Sits on the list while the pointer is over A, so the scroll arrives only if the search
    // climbs from A to its parent.
    struct ScrollTaker : engine::Behaviour, engine::IScrollHandler {
        void OnScroll(engine::PointerEventData& e) override { total += e.scrollDelta.y; }
        float total = 0.0f;
    };
    auto* taker = list->AddComponent<ScrollTaker>();
    MouseTo(50, 25);
    // Queued input takes effect when the next frame begins, hence the frame before the check.
    Input::QueueScroll({0.0f, 2.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(taker->total, 2.0f);
}

// A module that wants to be active when told, and counts the event system's calls.
class CountingModule : public engine::BaseInputModule {
public:
    bool wants = true;
    int activated = 0, deactivated = 0, processed = 0, updated = 0;
    // The base class has its say first, so wants can turn activation down but cannot force it.
    bool ShouldActivateModule() override { return BaseInputModule::ShouldActivateModule() && wants; }
    void ActivateModule() override { ++activated; }
    void DeactivateModule() override { ++deactivated; }
    void UpdateModule() override { ++updated; }
    void Process() override { ++processed; }
};

class ModuleListTest : public uievents::EventTest {};

TEST_F(ModuleListTest, TheFirstModuleThatWantsToBeActiveProcessesTheFrame) {
    auto* first = systemObject->AddComponent<CountingModule>();
    auto* second = systemObject->AddComponent<CountingModule>();
    Frames(1);  // the change frame: activated, not yet processed
    EXPECT_EQ(eventSystem->CurrentInputModule(), first);
    EXPECT_EQ(first->activated, 1);
    EXPECT_EQ(first->processed, 0);
    Frames(2);
    EXPECT_EQ(first->processed, 2);
    EXPECT_EQ(second->processed, 0);
    // One update in the change frame and two in the frames after it. Updating does not depend on
    // being the active module, while processing does.
    EXPECT_EQ(second->updated, 3);  // every module is updated every frame

    first->wants = false;
    // The first of the two frames only switches modules, the second processes, so the second
    // module ends with a count of 1.
    Frames(2);
    EXPECT_EQ(eventSystem->CurrentInputModule(), second);
    EXPECT_EQ(first->deactivated, 1);
    EXPECT_EQ(second->activated, 1);
    EXPECT_EQ(second->processed, 1);

    // Nobody wants it: nobody is active.
    second->wants = false;
    Frames(1);
    EXPECT_EQ(eventSystem->CurrentInputModule(), nullptr);
    EXPECT_EQ(second->deactivated, 1);

    // A disabled module leaves the list.
    first->wants = true;
    // Both modules want to be active and this one comes first, so it would win if being disabled
    // did not take it out of the choice.
    first->SetEnabled(false);
    second->wants = true;
    Frames(1);
    EXPECT_EQ(eventSystem->CurrentInputModule(), second);
}

TEST_F(ModuleListTest, OnlyTheFirstEventSystemRuns) {
    auto* module = systemObject->AddComponent<CountingModule>();
    auto* other = engine::GameObject::Create("Second");
    other->AddComponent<engine::EventSystem>();
    auto* otherModule = other->AddComponent<CountingModule>();
    Frames(2);
    EXPECT_EQ(engine::EventSystem::Current(), eventSystem);
    // Of the two frames the first activates the module and the second processes it.
    EXPECT_EQ(module->processed, 1);
    // Not even updated: the second event system does nothing at all while the first is current.
    EXPECT_EQ(otherModule->updated, 0);
    eventSystem->SetEnabled(false);
    // Disabling the system deactivates its module at once, without waiting for a frame.
    EXPECT_EQ(module->deactivated, 1);
    // The other system takes over and starts from the beginning, with one frame to activate its
    // module and one to process.
    Frames(2);
    EXPECT_EQ(otherModule->processed, 1);
}

class SelectionTest : public uievents::EventTest {};

TEST_F(SelectionTest, SelectionChangesSendDeselectThenSelectAndRememberTheLast) {
    auto* a = Target("A", Rect());
    auto* b = Target("B", Rect());
    eventSystem->SetSelectedGameObject(a->GetGameObject());
    eventSystem->SetSelectedGameObject(a->GetGameObject());  // unchanged: nothing sent
    eventSystem->SetSelectedGameObject(b->GetGameObject());
    // Selecting nothing sends B its deselect and has no counterpart to select.
    eventSystem->SetSelectedGameObject(nullptr);
    EXPECT_EQ(Take(), (Events{"A:select", "A:deselect", "B:select", "B:deselect"}));
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
    // Clearing the selection leaves the last selected object as it was, so B can still be found.
    EXPECT_EQ(eventSystem->LastSelectedGameObject(), b->GetGameObject());
}

TEST_F(SelectionTest, SelectingFromInsideASelectEventIsRefused) {
    // Tries to move the selection on while its own select event is still being sent. The request
    // must be refused with a log message, and Grabby stays selected.
    struct Grabby : engine::Behaviour, engine::ISelectHandler {
        engine::Ref<GameObject> other;
        void OnSelect(engine::BaseEventData& e) override { e.SetSelectedObject(other.Get()); }
    };
    auto* grabby = engine::GameObject::Create("Grabby")->AddComponent<Grabby>();
    grabby->other = engine::GameObject::Create("Other");
    eventSystem->SetSelectedGameObject(grabby->GetGameObject());
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), grabby->GetGameObject());
    EXPECT_TRUE(log.Contains("while already selecting"));
}

TEST_F(SelectionTest, FirstSelectedIsSelectedAtTheFirstFrame) {
    auto* a = Target("A", Rect());
    eventSystem->firstSelectedGameObject = a->GetGameObject();
    Frames(1);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), a->GetGameObject());
}

class ExecuteEventsTest : public uievents::EventTest {};

TEST_F(ExecuteEventsTest, HierarchyExecutionFindsTheNearestEnabledActiveHandler) {
    // Builds Root, Mid and Leaf as a chain. Leaf has no handler, so each search from it has to
    // climb.
    auto* root = engine::GameObject::Create("Root");
    root->AddComponent<Recorder>();
    auto* mid = engine::GameObject::Create("Mid");
    mid->GetTransform()->SetParent(root->GetTransform());
    auto* midRecorder = mid->AddComponent<Recorder>();
    auto* leaf = engine::GameObject::Create("Leaf");
    leaf->GetTransform()->SetParent(mid->GetTransform());
    engine::BaseEventData data(eventSystem);

    EXPECT_EQ(engine::ExecuteEvents::ExecuteHierarchy<engine::ISubmitHandler>(leaf, data), mid);
    // With its recorder disabled, Mid no longer counts as a handler and the search goes on to
    // Root.
    midRecorder->SetEnabled(false);
    EXPECT_EQ(engine::ExecuteEvents::ExecuteHierarchy<engine::ISubmitHandler>(leaf, data), root);
    // Only finds the handler and sends nothing, which is why the log below holds just two submits.
    EXPECT_EQ(engine::ExecuteEvents::GetEventHandler<engine::ISubmitHandler>(leaf), root);
    // Execute looks at the given object alone. Its handler is disabled, so the result is false
    // even though Root could take the event.
    EXPECT_FALSE(engine::ExecuteEvents::Execute<engine::ISubmitHandler>(mid, data));
    EXPECT_EQ(engine::ExecuteEvents::GetEventHandler<engine::IDragHandler>(leaf), nullptr);
    EXPECT_EQ(Take(), (Events{"Mid:submit", "Root:submit"}));
    // Making the root inactive makes the objects below it inactive too, so no handler is left on
    // the whole path.
    root->SetActive(false);
    EXPECT_EQ(engine::ExecuteEvents::ExecuteHierarchy<engine::ISubmitHandler>(leaf, data), nullptr);
}

TEST(MoveDirectionTest, PushesReadAsDirectionsOutsideTheDeadZone) {
    struct Case {
        float x, y;
        engine::MoveDirection dir;
    };
    using D = engine::MoveDirection;
    // The dead zone of 0.6 applies to the length of the push: (0.4, 0.4) is about 0.57 long and
    // gives None, while (0.5, 0.5) is about 0.71 and counts although neither part reaches 0.6. The
    // larger part picks the axis, and a tie goes to the vertical one, so the latter reads as Up.
    for (const Case& c :
         {Case{0.4f, 0.4f, D::None}, Case{0.59f, 0.0f, D::None}, Case{0.7f, 0.0f, D::Right}, Case{-0.7f, 0.1f, D::Left},
          Case{0.0f, -0.9f, D::Down}, Case{0.5f, 0.5f, D::Up}, Case{0.0f, 1.0f, D::Up}})
        EXPECT_EQ(engine::BaseInputModule::DetermineMoveDirection(c.x, c.y, 0.6f), c.dir) << c.x << "," << c.y;
}

class StandaloneNavigationTest : public uievents::EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        systemObject->AddComponent<engine::StandaloneInputModule>();
        a = Target("A", Rect());
        Frames(1);
        // Selected after the frame that activates the module. Take then removes the select event,
        // so the tests see only navigation.
        eventSystem->SetSelectedGameObject(a->GetGameObject());
        Take();
    }
    // Counts without emptying the log, so the numbers in a test add up over time until the log is
    // cleared.
    int Moves() {
        int n = 0;
        for (auto& e : Recorder::Log()) n += e == "A:move";
        return n;
    }
    Recorder* a = nullptr;
};

TEST_F(StandaloneNavigationTest, AHeldDirectionMovesOnceThenRepeatsAfterTheDelay) {
    // A key stays down from this call until a release is queued, so the frames below all see it
    // held.
    Input::QueueKey(KeyCode::RightArrow, true);
    Frames(1);
    EXPECT_EQ(Moves(), 1);
    // 27 frames since the key went down. The first move came at once, and the repeat has to wait
    // for about half a second.
    Frames(26);  // 0.45 s
    EXPECT_EQ(Moves(), 1);
    Frames(6);  // 0.55 s
    EXPECT_EQ(Moves(), 2);
    Frames(30);  // 1.05 s: then about ten a second
    // A range, because a repeat every tenth of a second is about six frames and rounding of the
    // frame times can shift the last one past the end.
    EXPECT_GE(Moves(), 6);
    EXPECT_LE(Moves(), 7);
    Input::QueueKey(KeyCode::RightArrow, false);
    Frames(2);
    Recorder::Log().clear();
    // A new direction after a release moves at once and does not wait for the delay of the old
    // one.
    Input::QueueKey(KeyCode::LeftArrow, true);
    Frames(1);
    EXPECT_EQ(Moves(), 1);
}

TEST_F(StandaloneNavigationTest, SubmitAndCancelFromKeysAndPad) {
    Input::QueueKey(KeyCode::Return, true);
    Frames(1);
    Input::QueueKey(KeyCode::Return, false);
    // The release of Return and the press of Escape are queued together and land in the same
    // frame.
    Input::QueueKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(Take(), (Events{"A:submit", "A:cancel"}));
    engine::Gamepad::QueueConnect("Pad");
    engine::Gamepad::QueueButton(engine::GamepadButton::East, true);
    Frames(1);
    // Escape is still held here, but a held key does not cancel again: the single event comes from
    // the pad.
    EXPECT_EQ(Take(), (Events{"A:cancel"}));
}

class TouchModuleTest : public uievents::EventTest {};

TEST_F(TouchModuleTest, AFingerTapEntersPressesClicksAndLeaves) {
    systemObject->AddComponent<engine::TouchInputModule>();
    Target("A", Rect(0, 0, 100, 50));
    Frames(1);
    Input::QueueTouch(3, {20, 20}, true);
    Frames(2);  // the change frame activates the module, the next one processes
    EXPECT_EQ(Take(), (Events{"A:enter", "A:down"}));
    Input::QueueTouch(3, {22, 21}, false);
    Frames(1);
    // A lifted finger is no longer over anything, so an exit follows the click. The mouse stays
    // over the button after a release and sends none.
    EXPECT_EQ(Take(), (Events{"A:up", "A:click", "A:exit"}));
}

// A handler may destroy its own object at once, on pointer down or on the click, with the mouse or a finger: the
// module never reaches the freed object, and the next press on something else works.
class SelfDestroying : public Recorder {
public:
    // Names the event that destroys the object: "down" or "click".
    std::string on;
    void OnPointerDown(engine::PointerEventData& e) override {
        // Logs first, while the object still exists. Nothing may use this object after
        // DestroyImmediate, so that call has to stay last.
        Recorder::OnPointerDown(e);
        if (on == "down") engine::Object::DestroyImmediate(GetGameObject());
    }
    void OnPointerClick(engine::PointerEventData& e) override {
        Recorder::OnPointerClick(e);
        if (on == "click") engine::Object::DestroyImmediate(GetGameObject());
    }
};

class SelfDestroyingHandlerTest : public uievents::EventTest {
protected:
    void Press(bool touch, engine::Vector2 at) {
        if (touch) {
            Input::QueueTouch(1, at, true);
            // The touch itself makes the module become active in the first frame; the press is
            // handled in the second.
            Frames(2);
            Input::QueueTouch(1, at, false);
            Frames(1);
        } else {
            // The pointer has to be in place before the button goes down, since the press goes to
            // whatever lies under it.
            MouseTo(at.x, at.y);
            MouseButton(true);
            MouseButton(false);
        }
    }
};

TEST_F(SelfDestroyingHandlerTest, AHandlerDestroyingItsObjectLeavesTheModuleWorking) {
    for (bool touch : {false, true}) {
        for (const char* on : {"down", "click"}) {
            SCOPED_TRACE(std::string(touch ? "touch, " : "mouse, ") + on);
            // Each of the four rounds gets a new runtime, so the event system, the module and the
            // raycaster are made again and the fixture's pointers are set to the new ones.
            Runtime::Create();
            Input::Reset();
            Recorder::Log().clear();
            // Ties the input to the new runtime's frames; queued input is taken over in
            // BeginFrame.
            Runtime::Get().frameStarted +=
                engine::Delegate<>::Callable([] { Input::BeginFrame(engine::Time::UnscaledDeltaTime()); });
            systemObject = GameObject::Create("EventSystem");
            eventSystem = systemObject->AddComponent<engine::EventSystem>();
            if (touch) systemObject->AddComponent<engine::TouchInputModule>();
            else systemObject->AddComponent<engine::StandaloneInputModule>();
            raycaster = GameObject::Create("Raycaster")->AddComponent<uievents::RectRaycaster>();
            auto* doomed = Target<SelfDestroying>("Doomed", Rect(0, 0, 100, 50));
            doomed->on = on;
            Target("Other", Rect(200, 0, 100, 50));
            // Taken while the object is alive. A Ref turns false once its object is destroyed,
            // which a raw pointer could not show.
            engine::Ref<GameObject> ref(doomed->GetGameObject());
            Frames(1);
            Press(touch, {20, 20});
            EXPECT_FALSE(ref);
            // Drops the events of the first press, so the search below sees only those of the
            // second.
            Take();
            Press(touch, {220, 20});
            const Events events = Take();
            // Looks for the click alone, because mouse and touch log different events around it.
            EXPECT_NE(std::find(events.begin(), events.end(), "Other:click"), events.end());
            EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
        }
    }
}

}  // namespace
