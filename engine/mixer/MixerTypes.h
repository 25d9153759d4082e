#pragma once

namespace engine {

class TypeRegistry;

// Makes audio mixers (with their groups, parameters and snapshots) loadable from resource data.
void RegisterMixerTypes(TypeRegistry& registry);

}  // namespace engine
