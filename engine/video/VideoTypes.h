#pragma once

namespace engine {

class TypeRegistry;

// Registers VideoClip (a data record: "type: VideoClip" with length, frameRate, width, height), VideoPlayer with
// its settings and calls, and the video enumerations.
void RegisterVideoTypes(TypeRegistry& registry);

}  // namespace engine
