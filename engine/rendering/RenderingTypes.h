#pragma once

namespace engine {

class TypeRegistry;

// Registers Camera with its projection settings for scene data.
void RegisterRenderingTypes(TypeRegistry& registry);

}  // namespace engine
