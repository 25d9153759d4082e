/*
 * Turns a vertex list and an index list into a Bullet triangle shape. SetMesh only stores the
 * lists and marks the shape dirty; they are checked when BuildShape runs, which copies the
 * triangles out with the scale applied. The built shape therefore doesn't refer back to the
 * collider's vectors.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/physics/BulletConvert.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {
struct MeshHolder {
    std::unique_ptr<btTriangleMesh> mesh;
};
// A triangle-mesh shape that owns its triangles (the holder base is built first).
class OwnedMeshShape : private MeshHolder, public btBvhTriangleMeshShape {
public:
    // Bullet's shape keeps a bare pointer to the triangles. Bases are destroyed in reverse order,
    // so the holder frees them only after the shape is gone.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshHolder{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};
}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    MarkShapeDirty();
}

bool MeshCollider::MeshIsValid(bool log) const {
    std::string owner = GetGameObject() ? GetGameObject()->name : std::string("?");
    if (triangles_.size() % 3 != 0) {
        if (log) Logger::Error("MeshCollider on '" + owner + "': the triangle list length is not a multiple of 3.");
        return false;
    }
    for (int index : triangles_)
        if (index < 0 || index >= static_cast<int>(vertices_.size())) {
            if (log)
                Logger::Error("MeshCollider on '" + owner + "': triangle index " + std::to_string(index) +
                              " is outside the " + std::to_string(vertices_.size()) + " vertices.");
            return false;
        }
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    // An empty list passes MeshIsValid, since 0 is a multiple of 3, so it is caught here and gives
    // no shape without logging an error.
    if (!MeshIsValid(true) || triangles_.empty()) return nullptr;
    auto mesh = std::make_unique<btTriangleMesh>();
    // The lookup has no range check of its own and relies on MeshIsValid having passed.
    auto v = [&](int i) {
        const Vector3& p = vertices_[static_cast<size_t>(i)];
        return btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z);
    };
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3)
        mesh->addTriangle(v(triangles_[i]), v(triangles_[i + 1]), v(triangles_[i + 2]));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

engine::Bounds MeshCollider::LocalBounds() const {
    if (vertices_.empty()) return {};
    // Starts from the first vertex, not a default box, so the origin isn't drawn in: x values 5
    // and 7 give 5 to 7. Vertices that no triangle uses count too.
    engine::Bounds b(vertices_[0], Vector3::Zero());
    for (const Vector3& p : vertices_) b.Encapsulate(p);
    return b;
}

void MeshCollider::RegisterType(TypeRegistry& registry) {
    registry.Register<MeshCollider, Collider>("MeshCollider")
        .Field("vertices", &MeshCollider::vertices_)
        .Field("triangles", &MeshCollider::triangles_);
}

}  // namespace engine
