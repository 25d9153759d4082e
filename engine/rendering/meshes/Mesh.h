#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class TypeRegistry;

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// Triangles with per-vertex position, normal, texture coordinate and colour (white when not given).
// Every setter marks the mesh changed, so the backend uploads it again before its next draw.
class Mesh : public Object {
public:
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& UV() const { return uv_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<uint32_t>& Triangles() const { return triangles_; }
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    // Indices past the vertex list, or a count that is not a multiple of 3, are refused with an error line.
    bool SetTriangles(std::vector<uint32_t> triangles);
    void Clear();
    // Flat normals per face where a vertex is shared, averaged over the faces that use it.
    void RecalculateNormals();
    // The box around every vertex, in the mesh's own space.
    const Bounds& GetBounds() const { return bounds_; }

    // An empty mesh owned by the runtime, to fill with SetVertices, SetTriangles and the rest.
    static Mesh* Create();
    // The built-in shapes, shared for the whole run: unit cube, sphere of diameter 1, capsule 2 high, cylinder
    // 2 high, plane of 10 x 10 on x-z facing +y, quad of 1 x 1 on x-y facing -z (toward a camera looking along +z).
    static Mesh* GetPrimitive(PrimitiveType type);
    static Mesh* Build(PrimitiveType type);

    // A mesh file below the resources folder by its path without extension (".mesh", see docs/rendering.md),
    // cached for the run; null (with error lines naming file and line) when missing or broken.
    static Mesh* LoadResource(std::string_view path);
    // Reads our mesh text format; false with "line N: message" in error when broken or without a face.
    bool ReadMeshText(std::string_view text, std::string& error);

    // Backend internals.
    uint32_t nativeHandle = 0;
    uint64_t nativeVersion = 0;
    uint32_t nativeDevice = 0;  // RenderDevice::Serial() of the device that made nativeHandle
    uint64_t Version() const { return version_; }
    ~Mesh() override;

private:
    void Changed();
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = 1;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
