#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore {

// The controlled wrappers of the engine's services and what they use: colliders, directors, the audio mixer and
// manager, renderers and command lists, navigation agents, particle systems. Bases come before the types derived
// from them; called at the end of RegisterSceneComponentTypes.
void RegisterServiceComponentTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore
