/*
 * Maps table positions to negative ids and registers the four reference tables as named fields of
 * the type.
 */
#include "core/state/GlobalReferences.h"

#include <string>

#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Reference {

State::ReferenceId GlobalReferences::IndexToId(int index) {
    if (index < 0 || index > 127) {
        engine::Logger::Error("Index " + std::to_string(index) + " is not within id range");
        // Valid ids are all negative, so 0 can stand for no id.
        return 0;
    }
    // The complement maps 0 to -1 and 127 to -128, the lowest signed 8-bit value; applying it
    // again restores the index.
    return static_cast<State::ReferenceId>(~index);
}

void GlobalReferences::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<GlobalReferences, Object>("GlobalReferences")
        .Field("objects", &GlobalReferences::objects)
        .Field("prefabs", &GlobalReferences::prefabs)
        .Field("materials", &GlobalReferences::materials)
        .Field("textures", &GlobalReferences::textures);
}

}  // namespace CorvaneCore::Reference
