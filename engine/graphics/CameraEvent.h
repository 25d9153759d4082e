#pragma once

#include "engine/registry/EnumNames.h"

namespace engine {

// The points of a camera's frame where attached command lists run, in the order they come. The numbers are the
// ones scene data may use.
enum class CameraEvent {
    BeforeSkybox = 0,  // after the clear
    AfterSkybox = 1,
    BeforeForwardOpaque = 2,
    AfterForwardOpaque = 3,  // the opaque things and the projectors' marks are drawn
    BeforeForwardAlpha = 4,
    AfterForwardAlpha = 5,   // the transparent things are drawn
    BeforeImageEffects = 6,  // the scene is done; the post-processing and render-image effects come next
    AfterImageEffects = 7,
    AfterEverything = 8,
};
inline constexpr EnumName<CameraEvent> CAMERA_EVENT_NAMES[] = {{CameraEvent::BeforeSkybox, "BeforeSkybox"},
                                                               {CameraEvent::AfterSkybox, "AfterSkybox"},
                                                               {CameraEvent::BeforeForwardOpaque, "BeforeForwardOpaqu"
                                                                                                  "e"},
                                                               {CameraEvent::AfterForwardOpaque, "AfterForwardOpaque"},
                                                               {CameraEvent::BeforeForwardAlpha, "BeforeForwardAlpha"},
                                                               {CameraEvent::AfterForwardAlpha, "AfterForwardAlpha"},
                                                               {CameraEvent::BeforeImageEffects, "BeforeImageEffects"},
                                                               {CameraEvent::AfterImageEffects, "AfterImageEffects"},
                                                               {CameraEvent::AfterEverything, "AfterEverything"}};
constexpr int CAMERA_EVENT_COUNT = 9;
// Where a command list goes unless told otherwise: over the finished scene, before its image effects.
constexpr CameraEvent DEFAULT_CAMERA_EVENT = CameraEvent::BeforeImageEffects;

const char* CameraEventName(CameraEvent event);

class TypeRegistry;
// Registers the camera events for scene data.
void RegisterGraphicsTypes(TypeRegistry& registry);

}  // namespace engine
