/*
 * Keeps one event record per pointer id and moves it through hover, press, drag and release. The
 * mouse and touch getters refresh a record with position, movement and the object under it; the
 * processing steps then read it and send events through `ExecuteEvents`. What a press stores in
 * the record (target, drag candidate, start position) is what later drag and release steps act on,
 * so a record must live from press to release. The map owns the records, and pointers handed out
 * last only until `RemovePointerData` or `ClearSelection`.
 */
#include "engine/ui/events/PointerInputModule.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine {

bool PointerInputModule::MouseState::AnyPressesThisFrame() const {
    for (auto& b : buttons)
        if (b.PressedThisFrame()) return true;
    return false;
}

bool PointerInputModule::MouseState::AnyReleasesThisFrame() const {
    for (auto& b : buttons)
        if (b.ReleasedThisFrame()) return true;
    return false;
}

// False does not mean found: with `create` off, an unknown id gives false and a null `data`. True
// tells the caller that the record has no earlier position to measure movement from.
bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    auto it = pointerData.find(id);
    if (it != pointerData.end()) {
        data = it->second.get();
        return false;
    }
    if (!create) {
        data = nullptr;
        return false;
    }
    auto made = std::make_unique<PointerEventData>(GetEventSystem());
    made->pointerId = id;
    // Taken before the move empties `made`; the record itself stays at the same address.
    data = made.get();
    pointerData[id] = std::move(made);
    return true;
}

void PointerInputModule::RemovePointerData(int id) { pointerData.erase(id); }

PointerEventData* PointerInputModule::GetLastPointerEventData(int pointerId) const {
    auto it = pointerData.find(pointerId);
    return it == pointerData.end() ? nullptr : it->second.get();
}

// Answers from the stored record without a new raycast; an unknown id gives false.
bool PointerInputModule::IsPointerOverGameObject(int pointerId) {
    PointerEventData* data = GetLastPointerEventData(pointerId);
    return data && data->pointerEnter;
}

PointerEventData::FramePressState PointerInputModule::StateForMouseButton(int button) {
    const bool pressed = Input::GetMouseButtonDown(button);
    const bool released = Input::GetMouseButtonUp(button);
    // Tested first, because a press and release within one frame must report both edges or one of
    // them would be lost.
    if (pressed && released) return PointerEventData::FramePressState::PressedAndReleased;
    if (pressed) return PointerEventData::FramePressState::Pressed;
    if (released) return PointerEventData::FramePressState::Released;
    return PointerEventData::FramePressState::NotChanged;
}

namespace {
// What the left button's record says about the pointer, for the other two buttons.
void CopyFromTo(const PointerEventData& from, PointerEventData& to) {
    // Only motion and hover are shared. Press, drag and click state stay separate, so a
    // right-button drag does not disturb a left-button press.
    to.position = from.position;
    to.delta = from.delta;
    to.scrollDelta = from.scrollDelta;
    to.pointerCurrentRaycast = from.pointerCurrentRaycast;
    to.pointerEnter = from.pointerEnter;
}
}  // namespace

// One raycast, done for the left record, serves all three buttons. The returned state is a member
// that the next call overwrites.
const PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData() {
    PointerEventData* left = nullptr;
    const bool created = GetPointerData(MOUSE_LEFT_ID, left, true);
    left->Reset();
    const Vector3 mouse = Input::MousePosition();
    const Vector2 pos(mouse.x, mouse.y);
    // A new record starts at the mouse, so its first movement is zero and not a jump from its
    // initial position.
    if (created) left->position = pos;
    // Must come before the position is overwritten: going from (100, 50) to (103, 50) gives (3,
    // 0).
    left->delta = pos - left->position;
    left->position = pos;
    left->scrollDelta = Input::MouseScrollDelta();
    left->button = PointerEventData::InputButton::Left;
    if (EventSystem* es = GetEventSystem()) es->RaycastAll(*left, raycastResultCache);
    else raycastResultCache.clear();
    left->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
    raycastResultCache.clear();

    PointerEventData* right = nullptr;
    GetPointerData(MOUSE_RIGHT_ID, right, true);
    right->Reset();
    CopyFromTo(*left, *right);
    right->button = PointerEventData::InputButton::Right;

    PointerEventData* middle = nullptr;
    GetPointerData(MOUSE_MIDDLE_ID, middle, true);
    middle->Reset();
    CopyFromTo(*left, *middle);
    middle->button = PointerEventData::InputButton::Middle;

    // Same order as `InputButton`, since `i` below serves as button value, input button number and
    // index here.
    PointerEventData* datas[3] = {left, right, middle};
    for (int i = 0; i < 3; ++i) {
        mouseState.buttons[i].button = static_cast<PointerEventData::InputButton>(i);
        mouseState.buttons[i].buttonState = StateForMouseButton(i);
        mouseState.buttons[i].buttonData = datas[i];
    }
    return mouseState;
}

PointerEventData* PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released) {
    PointerEventData* data = nullptr;
    const bool created = GetPointerData(touch.fingerId, data, true);
    data->Reset();
    // A finger without a record counts as pressed even if its first phase seen is not `Began`, so
    // a press comes before any drag.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
    if (created) data->position = touch.position;
    data->delta = pressed ? Vector2::Zero() : touch.position - data->position;
    data->position = touch.position;
    data->button = PointerEventData::InputButton::Left;
    // A cancelled touch is over nothing. When that null object reaches `ReleasePointer`, no click
    // handler matches and no drop target is found.
    if (touch.phase == TouchPhase::Canceled) {
        data->pointerCurrentRaycast.Clear();
    } else {
        if (EventSystem* es = GetEventSystem()) es->RaycastAll(*data, raycastResultCache);
        else raycastResultCache.clear();
        data->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
        raycastResultCache.clear();
    }
    return data;
}

void PointerInputModule::ProcessMove(PointerEventData& pointerEvent) {
    HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.gameObject.Get());
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 >= 100
    // and starts a drag; (6, 7) gives 85 and does not.
    return (pressPos - currentPos).SqrMagnitude() >= threshold * threshold;
}

// A pointer that is still, or has no drag candidate, sends nothing, even in the middle of a drag.
void PointerInputModule::ProcessDrag(PointerEventData& pointerEvent) {
    if (!pointerEvent.IsPointerMoving() || !pointerEvent.pointerDrag) return;
    EventSystem* es = GetEventSystem();
    const float threshold = es ? static_cast<float>(es->pixelDragThreshold) : 10.0f;
    if (!pointerEvent.dragging &&
        ShouldStartDrag(pointerEvent.pressPosition, pointerEvent.position, threshold, pointerEvent.useDragThreshold)) {
        // Sent while `dragging` is still false, so the begin handler sees the state before the
        // drag.
        ExecuteEvents::Execute<IBeginDragHandler>(pointerEvent.pointerDrag.Get(), pointerEvent);
        pointerEvent.dragging = true;
    }
    // Not an else branch: the frame that begins a drag also sends its first drag event.
    if (pointerEvent.dragging) {
        // A drag that began elsewhere than the press takes the press away: no click at the release.
        if (pointerEvent.pointerPress != pointerEvent.pointerDrag) {
            if (pointerEvent.pointerPress)
                ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent.pointerPress.Get(), pointerEvent);
            pointerEvent.eligibleForClick = false;
            // Cleared so that `ReleasePointer` does not send a second pointer up to the same
            // object.
            pointerEvent.pointerPress = nullptr;
            pointerEvent.rawPointerPress = nullptr;
        }
        // Checked again because the handlers run above may have destroyed the object.
        if (pointerEvent.pointerDrag)
            ExecuteEvents::Execute<IDragHandler>(pointerEvent.pointerDrag.Get(), pointerEvent);
    }
}

void PointerInputModule::ProcessScroll(PointerEventData& pointerEvent) {
    if (pointerEvent.scrollDelta.SqrMagnitude() <= 1e-12f) return;
    GameObject* over = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(ExecuteEvents::GetEventHandler<IScrollHandler>(over), pointerEvent);
}

// Exits go out before the records are dropped, since the records hold what each pointer hovers.
// Button data kept in `mouseState` is stale until `GetMousePointerEventData` runs again.
void PointerInputModule::ClearSelection() {
    BaseEventData& base = GetBaseEventData();
    for (auto& [id, data] : pointerData) HandlePointerExitAndEnter(*data, nullptr);
    pointerData.clear();
    if (EventSystem* es = GetEventSystem()) es->SetSelectedGameObject(nullptr, &base);
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent) {
    EventSystem* es = GetEventSystem();
    if (!es) return;
    // Compares the select handler, not the object hit, so pressing a child of the selected object
    // keeps the selection. Pressing empty space gives null and clears it. Nothing new is selected
    // here.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != es->CurrentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &pointerEvent);
}

void PointerInputModule::PressPointer(PointerEventData& pointerEvent, GameObject* currentOverGo) {
    pointerEvent.eligibleForClick = true;
    // Also keeps a `ProcessDrag` later in the same frame from starting a drag.
    pointerEvent.delta = Vector2::Zero();
    pointerEvent.dragging = false;
    pointerEvent.useDragThreshold = true;
    pointerEvent.pressPosition = pointerEvent.position;
    pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;

    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, pointerEvent);
    // An object that handles clicks but not pointer down still becomes the pressed object, which
    // the click at release requires.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);

    const float now = Time::UnscaledTime();
    if (newPressed && newPressed == pointerEvent.lastPress.Get()) {
        // Measured from press to press: presses of one object at 1.0, 1.2 and 1.6 seconds count 1,
        // 2, 1. `lastPress` and `clickTime` must be read before they are overwritten below.
        pointerEvent.clickCount = now - pointerEvent.clickTime < CLICK_INTERVAL ? pointerEvent.clickCount + 1 : 1;
    } else {
        pointerEvent.clickCount = 1;
    }
    pointerEvent.pointerPress = newPressed;
    pointerEvent.lastPress = newPressed;
    pointerEvent.rawPointerPress = currentOverGo;
    pointerEvent.clickTime = now;

    // The candidate hears of the press before any movement and can turn off `useDragThreshold`, so
    // that the first movement starts the drag.
    pointerEvent.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    if (pointerEvent.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(pointerEvent.pointerDrag.Get(), pointerEvent);
}

void PointerInputModule::ReleasePointer(PointerEventData& pointerEvent, GameObject* currentOverGo, bool dropNeedsDrag) {
    if (pointerEvent.pointerPress)
        ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent.pointerPress.Get(), pointerEvent);

    // Resolved up the hierarchy, so a release over a child of the pressed object still clicks.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // With `dropNeedsDrag` false a mere candidate is enough for drop and end-drag. Stored now
    // because `dragging` is cleared below.
    const bool dragged = pointerEvent.pointerDrag && (pointerEvent.dragging || !dropNeedsDrag);
    // Click wins over drop: an object that is both pressed and dragged stays eligible and gets the
    // click when released over itself.
    if (pointerEvent.pointerPress && pointerEvent.pointerPress.Get() == clickHandler && pointerEvent.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pointerEvent.pointerPress.Get(), pointerEvent);
    } else if (dragged) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, pointerEvent);
    }

    pointerEvent.eligibleForClick = false;
    pointerEvent.pointerPress = nullptr;
    pointerEvent.rawPointerPress = nullptr;
    // End-drag handlers see the press already cleared but `dragging` still set.
    if (dragged && pointerEvent.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(pointerEvent.pointerDrag.Get(), pointerEvent);
    pointerEvent.dragging = false;
    pointerEvent.pointerDrag = nullptr;

    if (currentOverGo != pointerEvent.pointerEnter.Get()) {
        // Leaves everything first, then enters afresh from the object now under the pointer.
        HandlePointerExitAndEnter(pointerEvent, nullptr);
        HandlePointerExitAndEnter(pointerEvent, currentOverGo);
    }
}

void PointerInputModule::RegisterType(TypeRegistry& registry) {
    registry.Register<PointerInputModule, BaseInputModule>("PointerInputModule");
}

}  // namespace engine
