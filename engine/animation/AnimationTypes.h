#pragma once

namespace engine {

class TypeRegistry;

// Clips, curves, clip players, controllers and animators, with their enumerations and records.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
