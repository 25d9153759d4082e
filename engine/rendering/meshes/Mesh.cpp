/*
 * Stores triangle geometry and fills it from three sources: code calling the setters, the built-in
 * shapes and a line-based text format. All three go through the same setters, which keep the
 * bounds and the version number current. SetTriangles checks its indices against the vertices
 * already stored, so vertices have to be set first. Shapes are gathered in a Builder, which
 * settles the winding from the vertex normals, and Finish turns them into a mesh. Meshes from
 * Build and Create belong to the Runtime; callers get plain pointers.
 */
#include "engine/rendering/meshes/Mesh.h"

#include <charconv>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Files.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/RenderDevice.h"
#include "engine/resources/Resources.h"

namespace engine {

Mesh::~Mesh() {
    if (nativeHandle != 0)
        if (RenderDevice* device = RenderDevice::Active()) device->ReleaseMesh(*this);
}

// version_ starts at 1 and nativeVersion at 0, so a new mesh already differs from its uploaded
// state before any setter runs.
void Mesh::Changed() { ++version_; }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        // Starting from the first vertex keeps the origin out of the box. Vertices (2, 0, 0) and
        // (4, 6, 0) give centre (3, 3, 0) and size (2, 6, 0).
        Vector3 lo = vertices_[0], hi = vertices_[0];
        for (const Vector3& v : vertices_) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
    }
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Changed();
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Logger::Error("Mesh '" + name + "': the triangle list must hold whole triangles.");
        return false;
    }
    // The whole list is checked before anything is stored, so a refused one leaves the old
    // triangles and the version as they were. With 4 vertices the highest index accepted is 3.
    for (uint32_t i : triangles)
        if (i >= vertices_.size()) {
            Logger::Error("Mesh '" + name + "': a triangle names vertex " + std::to_string(i) + " of " +
                          std::to_string(vertices_.size()) + ".");
            return false;
        }
    triangles_ = std::move(triangles);
    Changed();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Front faces wind clockwise seen from outside, so this cross product points out of the surface.
        const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is added at full length, twice the triangle's area, so larger faces
        // pull a shared normal more strongly. Normalizing waits until the sums are complete.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.Normalized();
    SetNormals(std::move(normals));
}

namespace {

// Builds a shape vertex by vertex; triangles are turned so their front faces look along the vertex normals.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;

    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // Needs the corners' normals in place, since their sum decides which side is the front.
    // Callers can therefore pass corners in either winding; swapping b and c turns the triangle
    // over.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 cross = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        const Vector3 n = normals[a] + normals[b] + normals[c];
        if (cross.SqrMagnitude() < 1e-14f) return;  // degenerate (sphere poles)
        if (Vector3::Dot(cross, n) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // The corners go around the edge in order, so that a to c is the diagonal both triangles
    // share.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (columns + 1) x (rows + 1) vertices from a position function over u, v in 0..1.
    template <class F>
    void Grid(int columns, int rows, F at) {
        // Indices start after the vertices already present, which lets a capsule append two caps
        // to its side.
        const uint32_t first = static_cast<uint32_t>(positions.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= columns; ++i) {
                const float u = static_cast<float>(i) / columns, v = static_cast<float>(j) / rows;
                Vector3 p, n;
                at(u, v, p, n);
                Vertex(p, n, {u, v});
            }
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                // One row holds columns + 1 vertices. With 24 columns, cell i = 2 of row j = 1
                // starts at first + 27, and its other corners are first + 28, + 53 and + 52.
                const uint32_t a = first + j * (columns + 1) + i;
                Quad(a, a + 1, a + columns + 2, a + columns + 1);
            }
    }
    std::unique_ptr<Mesh> Finish(const char* meshName) {
        auto mesh = std::make_unique<Mesh>();
        mesh->name = meshName;
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// At 24 segments a step around is 15 degrees; the sphere's 12 rows and a cap's 6 make the steps
// toward the poles 15 degrees too.
constexpr int SEGMENTS = 24;
constexpr float TAU = 6.28318530718f;

void Cylinder(Builder& b, float radius, float halfHeight, bool caps) {
    // The first and last columns share positions but not texture coordinates (u is 0 and 1), so
    // the texture can close around the seam.
    b.Grid(SEGMENTS, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        const float a = u * TAU;
        n = {std::sin(a), 0.0f, std::cos(a)};
        p = {n.x * radius, (v * 2.0f - 1.0f) * halfHeight, n.z * radius};
    });
    if (!caps) return;
    for (float side : {-1.0f, 1.0f}) {
        // The discs get vertices of their own: the side's normals point outward, these point up or
        // down, and sharing them would shade the rim as if it were round.
        const Vector3 n{0.0f, side, 0.0f};
        const uint32_t centre = b.Vertex({0.0f, side * halfHeight, 0.0f}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(b.positions.size());
        for (int i = 0; i <= SEGMENTS; ++i) {
            const float a = static_cast<float>(i) / SEGMENTS * TAU;
            b.Vertex({std::sin(a) * radius, side * halfHeight, std::cos(a) * radius}, n,
                     {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        }
        for (int i = 0; i < SEGMENTS; ++i) b.Triangle(centre, first + i, first + i + 1);
    }
}

// A half sphere (top or bottom) whose equator sits at `offset` above or below the centre.
void Cap(Builder& b, float radius, float offset, float side) {
    b.Grid(SEGMENTS, SEGMENTS / 4, [&](float u, float v, Vector3& p, Vector3& n) {
        // polar runs from 0 at the equator to 90 degrees at the pole. At the equator the normal is
        // level, matching the cylinder's side, so a capsule shades smoothly across the joint.
        const float a = u * TAU, polar = v * Mathf::PI * 0.5f;
        n = {std::sin(a) * std::cos(polar), side * std::sin(polar), std::cos(a) * std::cos(polar)};
        p = n * radius + Vector3{0.0f, side * offset, 0.0f};
    });
}

}  // namespace

Mesh* Mesh::Build(PrimitiveType type) {
    Builder b;
    const char* meshName = "Mesh";
    switch (type) {
        case PrimitiveType::Cube: {
            meshName = "Cube";
            const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
            for (int axis = 0; axis < 3; ++axis)
                for (float side : {-1.0f, 1.0f}) {
                    // Each face has four vertices of its own, 24 in all, so the edges stay hard.
                    // For axis 0 and side 1 the centre c is (0.5, 0, 0), u runs along y, v along
                    // z, and a lands at (0.5, -0.5, -0.5).
                    const Vector3 n = axes[axis] * side;
                    const Vector3 u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
                    const Vector3 c = n * 0.5f;
                    const uint32_t a = b.Vertex(c - u - v, n, {0, 0});
                    const uint32_t d = b.Vertex(c + u - v, n, {1, 0});
                    const uint32_t e = b.Vertex(c + u + v, n, {1, 1});
                    const uint32_t f = b.Vertex(c - u + v, n, {0, 1});
                    b.Quad(a, d, e, f);
                }
            break;
        }
        case PrimitiveType::Sphere:
            meshName = "Sphere";
            b.Grid(SEGMENTS, SEGMENTS / 2, [](float u, float v, Vector3& p, Vector3& n) {
                const float a = u * TAU, polar = (v - 0.5f) * Mathf::PI;
                n = {std::sin(a) * std::cos(polar), std::sin(polar), std::cos(a) * std::cos(polar)};
                p = n * 0.5f;
            });
            break;
        case PrimitiveType::Capsule:
            meshName = "Capsule";
            // The side covers y from -0.5 to 0.5 without discs, as the half spheres close it; each
            // adds its radius of 0.5, for a height of 2.
            Cylinder(b, 0.5f, 0.5f, false);
            Cap(b, 0.5f, 0.5f, 1.0f);
            Cap(b, 0.5f, 0.5f, -1.0f);
            break;
        case PrimitiveType::Cylinder:
            meshName = "Cylinder";
            Cylinder(b, 0.5f, 1.0f, true);
            break;
        case PrimitiveType::Plane:
            meshName = "Plane";
            b.Grid(10, 10, [](float u, float v, Vector3& p, Vector3& n) {
                n = Vector3::Up();
                // The grid's first vertex lies at (5, 0, 5). The flip below gives it texture
                // coordinate (1, 1), so the texture runs along +x and +z.
                p = {5.0f - u * 10.0f, 0.0f, 5.0f - v * 10.0f};
            });
            // Seen from above the plane's texture reads the right way round.
            for (Vector2& t : b.uv) t = {1.0f - t.x, 1.0f - t.y};
            break;
        case PrimitiveType::Quad: {
            meshName = "Quad";
            const Vector3 n = Vector3::Back();
            const uint32_t a = b.Vertex({-0.5f, -0.5f, 0.0f}, n, {0, 0});
            const uint32_t c = b.Vertex({0.5f, -0.5f, 0.0f}, n, {1, 0});
            const uint32_t d = b.Vertex({0.5f, 0.5f, 0.0f}, n, {1, 1});
            const uint32_t e = b.Vertex({-0.5f, 0.5f, 0.0f}, n, {0, 1});
            b.Quad(a, c, d, e);
            break;
        }
    }
    auto mesh = b.Finish(meshName);
    // Taken before the move, which leaves the unique_ptr empty.
    Mesh* raw = mesh.get();
    Runtime::Get().Own(std::move(mesh));
    return raw;
}

Mesh* Mesh::Create() {
    auto mesh = std::make_unique<Mesh>();
    Mesh* raw = mesh.get();
    Runtime::Get().Own(std::move(mesh));
    return raw;
}

Mesh* Mesh::GetPrimitive(PrimitiveType type) {
    // One shared set per runtime: a new runtime builds its own, since the old ones read as null once their runtime
    // is gone.
    static std::map<int, Ref<Mesh>> shared;
    // The first request for a shape creates an empty slot, and the reference lets the next line
    // fill it inside the map. The mesh is shared, so editing it changes that shape for everyone
    // who got it here.
    Ref<Mesh>& slot = shared[static_cast<int>(type)];
    if (!slot) slot = Build(type);
    return slot.Get();
}

bool Mesh::ReadMeshText(std::string_view text, std::string& error) {
    // Parsing fills local lists, so an error in the text leaves the mesh's present geometry alone.
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    bool anyNormal = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> words;
        size_t i = 0;
        // A carriage return counts as blank, so files with Windows line ends read the same.
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
            if (j > i) words.push_back(line.substr(i, j - i));
            i = j;
        }
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& message) {
            error = "line " + std::to_string(lineNumber) + ": " + message;
            return false;
        };
        if (words[0] == "f") {
            // Vertex numbers are whole numbers, read as such: a float that only looks like one (2.5, 1e30) is
            // refused for what it is.
            if (words.size() < 4) return fail("a face needs at least three vertex numbers");
            // "f 0 1 2 3" gives triangles 0 1 2 and 0 2 3. Unlike in Builder, nothing here turns
            // the winding, so the file's order decides which side is the front.
            std::vector<uint32_t> face;
            for (size_t w = 1; w < words.size(); ++w) {
                const std::string_view word = words[w];
                unsigned long long index = 0;
                auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), index);
                // Both tests are needed: "2.5" parses as 2 without an error but stops at the dot,
                // while "-1" fails at once because the type is unsigned.
                if (ec != std::errc() || ptr != word.data() + word.size())
                    return fail("'" + std::string(word) + "' is not a vertex number (a whole number from 0)");
                // Only vertices read so far count, so a face has to come after its vertices.
                if (index >= positions.size())
                    return fail("face vertex " + std::string(word) + " is not a vertex above");
                face.push_back(static_cast<uint32_t>(index));
            }
            // A polygon is a fan around its first vertex.
            for (size_t k = 1; k + 1 < face.size(); ++k)
                triangles.insert(triangles.end(), {face[0], face[k], face[k + 1]});
            if (end == text.size()) break;
            continue;
        }
        std::vector<float> numbers;
        for (size_t w = 1; w < words.size(); ++w) {
            float value = 0.0f;
            auto [ptr, ec] = std::from_chars(words[w].data(), words[w].data() + words[w].size(), value);
            // from_chars also accepts "inf" and "nan", which isfinite turns away before they can
            // reach the bounds.
            if (ec != std::errc() || ptr != words[w].data() + words[w].size() || !std::isfinite(value))
                return fail("'" + std::string(words[w]) + "' is not a number");
            numbers.push_back(value);
        }
        if (words[0] == "v") {
            const size_t n = numbers.size();
            if (n != 3 && n != 5 && n != 6 && n != 8)
                return fail("a vertex is x y z, optionally with u v, nx ny nz, or nx ny nz u v");
            positions.push_back({numbers[0], numbers[1], numbers[2]});
            const bool hasNormal = n >= 6;
            // A vertex without a normal still gets an entry, which keeps normals level with
            // positions.
            normals.push_back(hasNormal ? Vector3{numbers[3], numbers[4], numbers[5]}.Normalized() : Vector3());
            anyNormal = anyNormal || hasNormal;
            uv.push_back(n == 5   ? Vector2{numbers[3], numbers[4]}
                         : n == 8 ? Vector2{numbers[6], numbers[7]}
                                  : Vector2());
        } else {
            return fail("unknown record '" + std::string(words[0]) + "' (v or f)");
        }
        if (end == text.size()) break;
    }
    // A mesh file of no faces draws nothing: an empty or cut-off file, not a shape.
    if (triangles.empty()) {
        error = "line " + std::to_string(lineNumber) + ": the mesh has no faces";
        return false;
    }
    SetVertices(std::move(positions));
    SetUV(std::move(uv));
    if (!SetTriangles(std::move(triangles))) {
        error = "bad triangles";
        return false;
    }
    if (anyNormal) SetNormals(std::move(normals));
    else RecalculateNormals();
    return true;
}

Mesh* Mesh::LoadResource(std::string_view path) {
    Mesh* mesh = Resources::Load<Mesh>(path);
    if (!mesh) {
        std::string why;
        // An empty error list is what tells a missing file from a broken one in the message.
        for (const std::string& e : Resources::LastErrors()) why += "; " + e;
        Logger::Error("Mesh '" + std::string(path) + "' cannot be loaded" + (why.empty() ? " (no such file)" : why) +
                      ".");
    }
    return mesh;
}

void Mesh::RegisterType(TypeRegistry& registry) { registry.Register<Mesh, Object>("Mesh"); }

}  // namespace engine
