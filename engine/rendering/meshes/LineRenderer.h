#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/rendering/frame/Renderer.h"

namespace engine {

class TypeRegistry;

// A band through its points, turned toward the camera, its width and colour running from start to end (the
// leash between the creature and the sleepwalker). Points are in world space unless useWorldSpace is false.
class LineRenderer : public Renderer {
public:
    LineRenderer();
    ~LineRenderer() override;

    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count > 0 ? count : 0); }
    // Out-of-range indices are ignored (reads give the origin).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;

    void PrepareForCamera(const Vector3& eye) override;
    const Mesh* DrawMesh() override;
    Matrix4x4 DrawMatrix() const override;

private:
    std::unique_ptr<Mesh> mesh_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
