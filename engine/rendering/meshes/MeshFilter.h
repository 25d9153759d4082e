#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;
class Mesh;

// Holds the mesh its object's MeshRenderer draws. In data: `mesh: Cube` (a built-in shape: Cube, Sphere,
// Capsule, Cylinder, Plane, Quad) or a mesh file's resource path ("Meshes/Bed"). The mesh a name gives is looked up
// once and kept until the name changes (or the mesh is destroyed); a name that gives none is reported once.
class MeshFilter : public Component {
public:
    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);
    Mesh* SharedMesh() const { return GetMesh(); }

    const std::string& MeshName() const { return mesh_; }
    void SetMeshName(const std::string& name);

private:
    std::string mesh_;
    mutable Ref<Mesh> resolved_;
    mutable bool looked_ = false;  // resolved_ is what mesh_ gives (null: it gives none)

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
