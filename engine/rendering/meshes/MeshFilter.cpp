#include "engine/rendering/meshes/MeshFilter.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/meshes/Mesh.h"

namespace engine {

Mesh* MeshFilter::GetMesh() const {
    if (resolvedName_ != mesh || (!resolved_ && !mesh.empty())) {
        resolvedName_ = mesh;
        static const std::pair<const char*, PrimitiveType> SHAPES[] = {
            {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
            {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
            {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
        resolved_ = nullptr;
        for (const auto& [shapeName, type] : SHAPES)
            if (mesh == shapeName) resolved_ = Mesh::GetPrimitive(type);
        if (!resolved_ && !mesh.empty()) resolved_ = Mesh::LoadResource(mesh);
    }
    return resolved_.Get();
}

void MeshFilter::SetMesh(Mesh* value) {
    resolved_ = value;
    mesh = value ? value->name : std::string();
    resolvedName_ = mesh;
}

void MeshFilter::RegisterType(TypeRegistry& registry) {
    registry.Register<MeshFilter, Component>("MeshFilter").Field("mesh", &MeshFilter::mesh);
}

}  // namespace engine
