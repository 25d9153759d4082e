#pragma once

namespace engine {
class Transform;
}

namespace CorvaneCore::Identifiable {

class ControlledTransform;

// Null-safe helpers for a possibly missing controlled transform.
class ControlledTransformExtensions {
public:
    // True when there is a component and it moves a rigid body, so whoever drives it must do so in physics steps.
    // A destroyed component reads as absent through the Ref it is kept in.
    static bool RequiresFixedUpdate(const ControlledTransform* controlledTransform);
    // Its transform; null without a component.
    static engine::Transform* GetTransform(const ControlledTransform* controlledTransform);
};

}  // namespace CorvaneCore::Identifiable
