#pragma once

namespace engine {

class TypeRegistry;

// Makes sequence assets (tracks, clips, clip assets, playable behaviours) and the director usable in scene and
// resource files.
void RegisterSequencerTypes(TypeRegistry& registry);

}  // namespace engine
