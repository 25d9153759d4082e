#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Fire(EventTriggerType id, BaseEventData& eventData) {
    // By index: a callback may add entries (Invoke works on its own copies, and destroys are deferred).
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == id) triggers[i].callback.Invoke(eventData);
}

}  // namespace engine
