#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    // Its fields and methods, for scene files and calls by name.
    static void RegisterType(TypeRegistry& registry);

    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    bool ContainsPoint(const Vector3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    // The radius in world units.
    float WorldRadius() const;

protected:
    engine::Bounds LocalBounds() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
