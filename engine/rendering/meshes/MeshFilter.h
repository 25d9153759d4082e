#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;
class Mesh;

// Holds the mesh its object's MeshRenderer draws. In data: `mesh: Cube` (a built-in shape: Cube, Sphere,
// Capsule, Cylinder, Plane, Quad) or a mesh file's resource path ("Meshes/Bed").
class MeshFilter : public Component {
public:
    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);
    Mesh* SharedMesh() const { return GetMesh(); }

    std::string mesh;

private:
    mutable Ref<Mesh> resolved_;
    mutable std::string resolvedName_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
