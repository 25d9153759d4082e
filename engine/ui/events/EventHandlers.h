#pragma once

#include "engine/ui/events/EventData.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

// The event handler interfaces. A component takes an event by implementing its interface; ExecuteEvents finds the
// active, enabled components that do. Each interface knows how to deliver its own event (Invoke), so the event
// system needs no table of functions.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

#define ENGINE_UI_HANDLER(Interface, Method, Data)                         \
    class Interface : public virtual IEventSystemHandler {                 \
    public:                                                                \
        virtual void Method(Data& eventData) = 0;                          \
        static void Invoke(Interface* handler, BaseEventData& eventData) { \
            handler->Method(static_cast<Data&>(eventData));                \
        }                                                                  \
        using EventDataType = Data;                                        \
    };

ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
ENGINE_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
ENGINE_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
ENGINE_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
ENGINE_UI_HANDLER(IMoveHandler, OnMove, AxisEventData)
ENGINE_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
ENGINE_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)

#undef ENGINE_UI_HANDLER

}  // namespace engine
