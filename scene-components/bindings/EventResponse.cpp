/*
 * Runs the bound callback list and publishes Respond under its name, so that subclasses calling it
 * from code and scene data calling it by name take the same path.
 */
#include "scene-components/bindings/EventResponse.h"

#include "core/reflection/InvokableMethodAttribute.h"
#include "engine/registry/TypeRegistry.h"

namespace CorvaneCore::Utility {

void EventResponse::Respond() { response.Invoke(); }

void EventResponse::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<EventResponse, engine::Behaviour>("EventResponse")
        .Field("response", &EventResponse::response)
        .Method("Respond", &EventResponse::Respond)
        .Attribute(InvokableMethodAttribute::KIND, "Respond", "Calls the response list");
}

}  // namespace CorvaneCore::Utility
