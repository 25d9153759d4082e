#include "engine/graphics/CameraEvent.h"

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

}  // namespace engine
