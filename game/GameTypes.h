#pragma once

namespace engine {
class TypeRegistry;
}

// The game module's component types and enumerations, by the names scene data uses, with the fields that scene
// data sets.
void RegisterGameTypes(engine::TypeRegistry& registry);
