#pragma once

namespace engine {

class TypeRegistry;

// The event system, its input modules and raycasters, the event trigger and the selectables.
void RegisterEventSystemTypes(TypeRegistry& registry);

}  // namespace engine
