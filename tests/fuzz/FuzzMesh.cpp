// Feeds arbitrary text to the mesh file's reader: it reads a mesh whose faces name only its vertices, or refuses
// the text with the line that is wrong.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/rendering/meshes/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Mesh mesh;
    std::string error;
    if (!mesh.ReadMeshText(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    const auto& vertices = mesh.Vertices();
    const auto& triangles = mesh.Triangles();
    if (triangles.empty() || triangles.size() % 3 != 0) __builtin_trap();
    for (auto index : triangles)
        if (static_cast<size_t>(index) >= vertices.size()) __builtin_trap();
    for (const auto& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) __builtin_trap();
    (void)mesh.GetBounds();
    return 0;
}
