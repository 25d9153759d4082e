/*
 * Gathers the registration of the event system, its modules and raycasters, and the interface
 * controls into one call that fills the given registry. It runs straight through, event types
 * first and controls after them, and keeps no state of its own.
 */
#include "engine/ui/events/EventSystemTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/controls/AxisSelectable.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PointerInputModule.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "engine/ui/events/TouchInputModule.h"

namespace engine {

void RegisterEventSystemTypes(TypeRegistry& r) {
    // Also registers the MoveDirection enum, which has no call of its own here.
    BaseEventData::RegisterType(r);

    EventSystem::RegisterType(r);
    BaseInputModule::RegisterType(r);
    PointerInputModule::RegisterType(r);
    StandaloneInputModule::RegisterType(r);
    TouchInputModule::RegisterType(r);
    BaseRaycaster::RegisterType(r);
    // The entry type goes in before EventTrigger, whose triggers field is a list of entries.
    EventTrigger::Entry::RegisterType(r);
    EventTrigger::RegisterType(r);
    GraphicRaycaster::RegisterType(r);

    Navigation::RegisterType(r);
    ColorBlock::RegisterType(r);
    SpriteState::RegisterType(r);
    AnimationTriggers::RegisterType(r);
    // Selectable is registered ahead of Toggle, which derives from it.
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
