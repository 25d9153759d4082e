#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

class BoxCollider : public Collider {
public:
    // Its fields and methods, for scene files and calls by name.
    static void RegisterType(TypeRegistry& registry);

    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 Size() const { return size_; }
    // Negative components count as their absolute value.
    void SetSize(const Vector3& size);

    bool ContainsPoint(const Vector3& worldPoint) const override;
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

protected:
    engine::Bounds LocalBounds() const override;

private:
    Vector3 size_ = Vector3::One();
};

}  // namespace engine
