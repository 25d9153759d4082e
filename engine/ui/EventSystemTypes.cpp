/*
 * Registers the event system's types with the registry in a fixed sequence: event data, then the
 * event system with its input modules and raycasters, then the selectable controls. It only
 * forwards to each type's own RegisterType, so a new type needs a line here to be registered with
 * the rest.
 */
#include "engine/ui/EventSystemTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/AxisSelectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TouchInputModule.h"

namespace engine {

void RegisterEventSystemTypes(TypeRegistry& r) {
    BaseEventData::RegisterType(r);

    EventSystem::RegisterType(r);
    BaseInputModule::RegisterType(r);
    PointerInputModule::RegisterType(r);
    StandaloneInputModule::RegisterType(r);
    TouchInputModule::RegisterType(r);
    BaseRaycaster::RegisterType(r);
    // The nested Entry type goes in ahead of the EventTrigger that encloses it.
    EventTrigger::Entry::RegisterType(r);
    EventTrigger::RegisterType(r);
    GraphicRaycaster::RegisterType(r);

    // These four are registered ahead of Selectable and the controls after it.
    Navigation::RegisterType(r);
    ColorBlock::RegisterType(r);
    SpriteState::RegisterType(r);
    AnimationTriggers::RegisterType(r);
    Selectable::RegisterType(r);
    Button::RegisterType(r);
    Toggle::RegisterType(r);
    ToggleGroup::RegisterType(r);
    AxisSelectable::RegisterType(r);
    Slider::RegisterType(r);
    Scrollbar::RegisterType(r);
    ScrollRect::RegisterType(r);
}

}  // namespace engine
