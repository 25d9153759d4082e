/*
 * Routes UI events to callbacks chosen by an event kind. Each handler override passes its own kind
 * and the event, by reference, to `Fire`, which picks the matching entries of `triggers`. Because
 * the class implements every one of these handler interfaces, the handler searches in
 * `ExecuteEvents` find it for any of these events, even when `triggers` has no entry for the kind.
 * An active, enabled trigger on a child therefore ends an upward search there: a scroll over it
 * does not reach a scroll handler on its parent.
 */
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/registry/CallbackList.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

class TypeRegistry;

// The numbers are written out, so moving a line changes no value. A new kind also takes a row in
// the name table, a handler base and an override that fires it.
enum class EventTriggerType : int {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};
// Pairs each kind with its text name. The array takes its size from the rows, so the compiler does
// not notice when an enumerator has none.
inline constexpr EnumName<EventTriggerType> EVENT_TRIGGER_TYPE_NAMES[] = {
    {EventTriggerType::PointerEnter, "PointerEnter"},
    {EventTriggerType::PointerExit, "PointerExit"},
    {EventTriggerType::PointerDown, "PointerDown"},
    {EventTriggerType::PointerUp, "PointerUp"},
    {EventTriggerType::PointerClick, "PointerClick"},
    {EventTriggerType::Drag, "Drag"},
    {EventTriggerType::Drop, "Drop"},
    {EventTriggerType::Scroll, "Scroll"},
    {EventTriggerType::UpdateSelected, "UpdateSelected"},
    {EventTriggerType::Select, "Select"},
    {EventTriggerType::Deselect, "Deselect"},
    {EventTriggerType::Move, "Move"},
    {EventTriggerType::InitializePotentialDrag, "InitializePotentialDrag"},
    {EventTriggerType::BeginDrag, "BeginDrag"},
    {EventTriggerType::EndDrag, "EndDrag"},
    {EventTriggerType::Submit, "Submit"},
    {EventTriggerType::Cancel, "Cancel"}};

// Hands the events that reach its object to callback lists bound in scene data, one list per event kind.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    // Several entries may carry the same kind, since nothing here keys them by `eventID`.
    struct Entry {
        // An entry that is given no kind answers clicks.
        EventTriggerType eventID = EventTriggerType::PointerClick;
        // Listeners receive the base type whatever the kind; one that needs a pointer position or
        // a move direction has to cast down.
        CallbackList1<BaseEventData> callback;
        static void RegisterType(TypeRegistry& registry);
    };

    // The order of this list is the order in which entries of one kind run.
    std::vector<Entry> triggers;

    // The event is passed on by reference, so a listener that marks it used is seen by the sender.
    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }
    void OnUpdateSelected(BaseEventData& e) override { Fire(EventTriggerType::UpdateSelected, e); }
    void OnSelect(BaseEventData& e) override { Fire(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Fire(EventTriggerType::Deselect, e); }
    // `SendMoveEventToSelectedObject` reads the used state of this same object afterwards to
    // decide whether submit is still sent.
    void OnMove(AxisEventData& e) override { Fire(EventTriggerType::Move, e); }
    void OnSubmit(BaseEventData& e) override { Fire(EventTriggerType::Submit, e); }
    void OnCancel(BaseEventData& e) override { Fire(EventTriggerType::Cancel, e); }

private:
    // Every entry of that kind, in order.
    void Fire(EventTriggerType id, BaseEventData& eventData);

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
