#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rect.h"
#include "engine/ui/canvas/UiRenderer.h"

namespace engine {

class Canvas;
class Graphic;
class Transform;

// The retained UI's part of the frame: running colour fades after the frame calls; then, before drawing and
// after the scene's cameras, every canvas is updated (scalers, root placement, rect transforms, layout marks)
// and drawn into the UI renderer. Immediate-mode GUI draws later, above it.
class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    static UiSystem& Get();
    static UiSystem* Find();

    unsigned Stages() const override { return StageBit(EngineStage::Frame) | StageBit(EngineStage::Drawing); }
    // After the scene's cameras.
    int StageOrder(EngineStage stage) const override { return stage == EngineStage::Drawing ? 100 : 0; }
    void FrameUpdate(float deltaTime) override;
    void Render() override;
    void ComponentDestroyed(Component* component) override;

    UiRenderer& Renderer();
    // Sets the runtime's UI renderer backend; null goes back to recording.
    void SetRenderer(std::unique_ptr<UiRenderer> renderer);

    // Scalers, root placement, rect transforms and layout marks of every canvas, now.
    void UpdateCanvases();

    // One graphic in drawing order, with what its place in the tree gives it.
    struct DrawEntry {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;  // the canvas it is drawn with (its sorting canvas)
        float alpha = 1.0f;        // canvas groups' alpha
        bool clipped = false;
        Rect clipRect;                // screen pixels, bottom-left origin
        bool raycastBlocked = false;  // a canvas group above says no
    };
    // The graphics of every canvas in drawing order (back to front), lower sorting orders first.
    const std::vector<DrawEntry>& CollectDrawOrder();

    // What the last frame drew.
    struct FrameStats {
        int canvases = 0;
        int graphics = 0;
        int batches = 0;
        int vertices = 0;
    };
    const FrameStats& LastFrame() const { return last_; }

    // Engine internals.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

private:
    friend class Canvas;
    friend class Graphic;
    // A graphic's cross-fade started: advanced each frame until it ends.
    void InternalTintStarted(Graphic* graphic);
    // Marks every graphic below `root` for new geometry (a canvas's new scale).
    void InternalMarkTreeDirty(Transform* root);

    void Collect(Transform* t, Canvas* sorting, float alpha, bool blocked, bool clipped, const Rect& clip,
                 std::vector<DrawEntry>& out, std::vector<Canvas*>& nested);
    void Draw();

    std::unique_ptr<RecordingUiRenderer> recording_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> tints_;
    std::vector<DrawEntry> order_;
    UiDrawBatch batch_;
    FrameStats last_;
};

}  // namespace engine
