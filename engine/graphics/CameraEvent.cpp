#include "engine/graphics/CameraEvent.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

// The table holds string literals, so its names end in a terminating zero.
const char* CameraEventName(CameraEvent event) { return NameOf(CAMERA_EVENT_NAMES, event, "?").data(); }

void RegisterGraphicsTypes(TypeRegistry& registry) { registry.Enum<CameraEvent>("CameraEvent", CAMERA_EVENT_NAMES); }

}  // namespace engine
