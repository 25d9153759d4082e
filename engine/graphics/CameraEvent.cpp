#include "engine/graphics/CameraEvent.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

const char* CameraEventName(CameraEvent event) {
    switch (event) {
        case CameraEvent::BeforeSkybox: return "BeforeSkybox";
        case CameraEvent::AfterSkybox: return "AfterSkybox";
        case CameraEvent::BeforeForwardOpaque: return "BeforeForwardOpaque";
        case CameraEvent::AfterForwardOpaque: return "AfterForwardOpaque";
        case CameraEvent::BeforeForwardAlpha: return "BeforeForwardAlpha";
        case CameraEvent::AfterForwardAlpha: return "AfterForwardAlpha";
        case CameraEvent::BeforeImageEffects: return "BeforeImageEffects";
        case CameraEvent::AfterImageEffects: return "AfterImageEffects";
        case CameraEvent::AfterEverything: return "AfterEverything";
    }
    return "?";
}

void RegisterGraphicsTypes(TypeRegistry& registry) {
    registry.Enum<CameraEvent>("CameraEvent", {{"BeforeSkybox", 0},
                                               {"AfterSkybox", 1},
                                               {"BeforeForwardOpaque", 2},
                                               {"AfterForwardOpaque", 3},
                                               {"BeforeForwardAlpha", 4},
                                               {"AfterForwardAlpha", 5},
                                               {"BeforeImageEffects", 6},
                                               {"AfterImageEffects", 7},
                                               {"AfterEverything", 8}});
}

}  // namespace engine
