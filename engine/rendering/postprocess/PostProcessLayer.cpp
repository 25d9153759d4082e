/*
 * Registers the layer component and its antialiasing enum, the enum's names going in ahead of the
 * field that has that type.
 */
#include "engine/rendering/postprocess/PostProcessLayer.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void PostProcessLayer::RegisterType(TypeRegistry& registry) {
    registry.Enum<PostProcessAntialiasing>("PostProcessAntialiasing", POST_PROCESS_ANTIALIASING_NAMES);
    registry.Register<PostProcessLayer, Behaviour>("PostProcessLayer")
        .Field("antialiasingMode", &PostProcessLayer::antialiasingMode);
}

}  // namespace engine
