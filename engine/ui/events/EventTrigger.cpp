#include "engine/ui/events/EventTrigger.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void EventTrigger::Fire(EventTriggerType id, BaseEventData& eventData) {
    // By index: a callback may add entries (Invoke works on its own copies, and destroys are deferred).
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == id) triggers[i].callback.Invoke(eventData);
}

void EventTrigger::Entry::RegisterType(TypeRegistry& registry) {
    registry.Register<EventTrigger::Entry>("EventTrigger.Entry")
        .Field("eventID", &EventTrigger::Entry::eventID)
        .Field("callback", &EventTrigger::Entry::callback);
}

void EventTrigger::RegisterType(TypeRegistry& registry) {
    registry.Enum<EventTriggerType>("EventTriggerType", EVENT_TRIGGER_TYPE_NAMES);
    registry.Register<EventTrigger, Behaviour>("EventTrigger").Field("triggers", &EventTrigger::triggers);
}

}  // namespace engine
