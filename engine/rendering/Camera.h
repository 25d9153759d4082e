#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// A view into the scene: its projection and where on the screen it shows. It draws nothing until a rendering
// backend exists; the conversions between screen, viewport and world points work without one.
//
// Spaces: screen points are pixels from the bottom-left corner of the screen (Screen::Width x Height); viewport
// points are 0..1 across the camera's own rectangle. In both, z is the distance in world units in front of the
// camera along its forward axis. The camera looks along its transform's +z; the transform's scale is ignored.
class Camera : public Behaviour {
public:
    bool orthographic = false;
    // Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical opening angle in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Drawing order among cameras: lower first.
    float depth = 0.0f;
    // The part of the screen the camera shows, 0..1 from the bottom left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    // The first enabled camera on an active object tagged "MainCamera", in scene load order; null when none.
    static Camera* Main();
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The camera's rectangle in screen pixels.
    Rect PixelRect() const;
    // Width over height of the pixel rectangle; 1 when it has no height.
    float Aspect() const;

    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // A ray from the near plane through the screen point (its z is ignored). Orthographic: straight along the
    // camera's forward axis; perspective: away from the camera's position.
    Ray ScreenPointToRay(const Vector3& screen) const;

private:
    // Half the view's width and height at a distance in front of the camera.
    void HalfExtents(float distance, float& halfWidth, float& halfHeight) const;
};

}  // namespace engine
