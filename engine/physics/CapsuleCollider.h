#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

// A capsule along a local axis (direction 0 = X, 1 = Y, 2 = Z); height is the whole length, caps included, and
// a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    // Its fields and methods, for scene files and calls by name.
    static void RegisterType(TypeRegistry& registry);

    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    // Values outside 0..2 are refused with an error line.
    void SetDirection(int direction);

    bool ContainsPoint(const Vector3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

protected:
    engine::Bounds LocalBounds() const override;

private:
    // World radius and half length of the inner segment for an absolute scale.
    void Scaled(const Vector3& scale, float& radius, float& halfSegment) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
