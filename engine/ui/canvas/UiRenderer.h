#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/ui/canvas/UiGeometry.h"

namespace engine {

class Texture2D;

// A run of UI triangles sharing texture, projection and clip, in drawing order.
struct UiDrawBatch {
    // World space to GL's clip space: screen pixels for overlays, the camera's view for the others.
    Matrix4x4 viewProjection = Matrix4x4::Identity();
    Texture2D* texture = nullptr;  // null: plain white
    // Screen pixels (bottom-left origin) outside which nothing shows.
    bool clipped = false;
    Rect clipRect;
    // World positions and final colours, three vertices a triangle.
    std::vector<UiVertex> vertices;
};

// Where the UI's drawing goes: once a frame BeginFrame, the batches in order (lower canvases first), EndFrame.
class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    virtual void BeginFrame() {}
    virtual void Draw(const UiDrawBatch& batch) = 0;
    virtual void EndFrame() {}
};

// The UI renderer of runs without a picture: it keeps the last frame's batches for inspection.
class RecordingUiRenderer : public UiRenderer {
public:
    void BeginFrame() override { batches_.clear(); }
    void Draw(const UiDrawBatch& batch) override { batches_.push_back(batch); }
    const std::vector<UiDrawBatch>& Batches() const { return batches_; }

private:
    std::vector<UiDrawBatch> batches_;
};

}  // namespace engine
