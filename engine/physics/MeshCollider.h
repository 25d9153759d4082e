#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

// A static triangle mesh. A triangle's front face is the side that Cross(v1 - v0, v2 - v0) points to; rays do
// not hit back faces. Meant for level geometry: under a dynamic body it would have no sensible inertia.
class MeshCollider : public Collider {
public:
    // Its fields and methods, for scene files and calls by name.
    static void RegisterType(TypeRegistry& registry);

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    // Three indices per triangle. A bad index or a count that is not a multiple of three logs an error and
    // leaves the collider without a shape.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    bool IsConvex() const override { return false; }
    // False (with the error logged) when the triangle list does not fit the vertices.
    bool MeshIsValid(bool log) const;

protected:
    engine::Bounds LocalBounds() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
