#pragma once

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore {

// The scene-component library's types (components, state-machine behaviours, sequencer tracks, clips and
// playables, enumerations) by the names scene data uses. Bases come before the types derived from them.
void RegisterSceneComponentTypes(engine::TypeRegistry& registry);

}  // namespace CorvaneCore
