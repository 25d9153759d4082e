/*
 * Keeps a mesh name and the mesh it leads to, resolving the name on the first GetMesh: built-in
 * shapes first, then a resource file. SetMesh stores a mesh directly and takes over its name,
 * while SetMeshName drops the kept mesh so that the next GetMesh looks again.
 */
#include "engine/rendering/meshes/MeshFilter.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/meshes/Mesh.h"

namespace engine {

Mesh* MeshFilter::GetMesh() const {
    // A kept mesh that was destroyed since is looked up again (a mesh file may be loaded anew).
    if (!looked_ || resolved_.IsStale()) {
        // Set whatever the lookup finds, so a name that gives nothing is not tried again on each
        // call.
        looked_ = true;
        static const std::pair<const char*, PrimitiveType> SHAPES[] = {
            {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
            {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
            {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
        resolved_ = nullptr;
        for (const auto& [shapeName, type] : SHAPES)
            if (mesh_ == shapeName) resolved_ = Mesh::GetPrimitive(type);
        if (!resolved_ && !mesh_.empty()) resolved_ = Mesh::LoadResource(mesh_);
    }
    return resolved_.Get();
}

void MeshFilter::SetMesh(Mesh* value) {
    resolved_ = value;
    mesh_ = value ? value->name : std::string();
    looked_ = true;
}

void MeshFilter::SetMeshName(const std::string& name) {
    if (looked_ && name == mesh_) return;
    mesh_ = name;
    resolved_ = nullptr;
    looked_ = false;
}

void MeshFilter::RegisterType(TypeRegistry& registry) {
    registry.Register<MeshFilter, Component>("MeshFilter")
        .Property("mesh", &MeshFilter::MeshName, &MeshFilter::SetMeshName);
}

}  // namespace engine
