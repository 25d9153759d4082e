#pragma once

namespace engine {

class TypeRegistry;

// The retained UI's component types, with their fields as scene files spell them.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
