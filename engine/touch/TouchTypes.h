#pragma once

namespace engine {

class TypeRegistry;

// The on-screen touch controls, their sprites and their manager.
void RegisterTouchTypes(TypeRegistry& registry);

}  // namespace engine
