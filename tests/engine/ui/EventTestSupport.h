/*
 * Support for pointer, selection and drag event tests: handlers that write what they receive to
 * one shared log, and a raycaster that tests plain screen rectangles instead of rendered graphics.
 * A test makes objects with Target, queues mouse input through MouseTo or MouseButton, which also
 * run a frame, and then compares Take with the expected "name:event" strings. The log is static
 * and outlives a test, so the fixture empties it on both sides of a test.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"
#include "support/EngineFixture.h"

namespace uievents {

// Hits whatever screen rectangles it is given; later entries lie on top.
class RectRaycaster : public engine::BaseRaycaster {
public:
    // The rectangle is in screen coordinates and has no tie to the target's transform, so moving
    // the object does not move the area that is hit.
    struct Area {
        engine::Rect rect;
        engine::Ref<engine::GameObject> target;
    };
    std::vector<Area> areas;

    // Walks from the last area to the first, so the topmost hit is appended first. With hits in
    // areas 0 and 2, area 2 comes out with depth 2 ahead of area 0 with depth 0.
    void Raycast(const engine::PointerEventData& data, std::vector<engine::RaycastResult>& results) override {
        for (int i = static_cast<int>(areas.size()) - 1; i >= 0; --i) {
            const auto& a = areas[i];
            // An area whose target is empty is passed over, so it neither reports a hit nor blocks
            // the areas beneath it.
            if (!a.target || !a.rect.Contains(data.position)) continue;
            engine::RaycastResult r;
            r.gameObject = a.target;
            r.module = this;
            r.depth = i;
            // Taken before the push, this is the result's own place in the list, counting entries
            // that were there before this call.
            r.index = static_cast<int>(results.size());
            r.screenPosition = data.position;
            results.push_back(r);
        }
    }
};

// Writes every event it receives to a shared log as "<object>:<event>".
class Recorder : public engine::Behaviour,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::ISelectHandler,
                 public engine::IDeselectHandler,
                 public engine::IMoveHandler,
                 public engine::ISubmitHandler,
                 public engine::ICancelHandler {
public:
    // One log for all recorders keeps the order of events between different objects, which
    // separate logs would lose.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // The prefix is the object's name at the time of the event, so targets need distinct names to
    // be told apart.
    void Note(const char* what) { Log().push_back(GetGameObject()->name + ":" + what); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData& e) override {
        Note("click");
        // The click count is not part of the log text, so a test for double clicks reads it from
        // the recorder.
        lastClickCount = e.clickCount;
    }
    void OnSelect(engine::BaseEventData&) override { Note("select"); }
    void OnDeselect(engine::BaseEventData&) override { Note("deselect"); }
    void OnMove(engine::AxisEventData&) override { Note("move"); }
    void OnSubmit(engine::BaseEventData&) override { Note("submit"); }
    void OnCancel(engine::BaseEventData&) override { Note("cancel"); }
    int lastClickCount = 0;
};

// Also takes the drag family.
class DragRecorder : public Recorder,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDropHandler {
public:
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Note("potentialdrag"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begindrag"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("enddrag"); }
    void OnDrop(engine::PointerEventData&) override { Note("drop"); }
};

// A headless engine whose frames read queued input, with an event system object and a rectangle raycaster.
class EventTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::Log().clear();
        // Queued input is taken in at the start of a frame, so a queued change needs a frame to
        // run before the log can show it. Unscaled time is passed, so input timing does not follow
        // the time scale.
        engine::Runtime::Get().frameStarted +=
            engine::Delegate<>::Callable([] { engine::Input::BeginFrame(engine::Time::UnscaledDeltaTime()); });
        systemObject = engine::GameObject::Create("EventSystem");
        eventSystem = systemObject->AddComponent<engine::EventSystem>();
        raycaster = engine::GameObject::Create("Raycaster")->AddComponent<RectRaycaster>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Cleared after the base teardown so that anything logged while it runs is dropped too.
        Recorder::Log().clear();
    }

    // Creation order is stacking order: a target made later covers earlier ones where they
    // overlap, whatever the parent. The parent only sets the hierarchy. R must derive from
    // Behaviour or another component type the object can add.
    template <class R = Recorder>
    R* Target(const std::string& name, engine::Rect rect, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* r = go->AddComponent<R>();
        raycaster->areas.push_back({rect, go});
        return r;
    }
    void MouseTo(float x, float y) {
        engine::Input::QueueMousePosition({x, y});
        Frames(1);
    }
    void MouseButton(bool down) {
        engine::Input::QueueMouseButton(0, down);
        Frames(1);
    }
    // The log since the last call.
    std::vector<std::string> Take() {
        // Copied before the clear, since Log returns a reference to the shared vector.
        auto out = Recorder::Log();
        Recorder::Log().clear();
        return out;
    }

    engine::GameObject* systemObject = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    RectRaycaster* raycaster = nullptr;
};

}  // namespace uievents
