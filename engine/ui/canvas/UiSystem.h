#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rect.h"
#include "engine/ui/canvas/UiRenderer.h"

namespace engine {

class Behaviour;
class Canvas;
class CanvasGroup;
class RectTransform;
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
    // The graphics of every canvas in drawing order (back to front), lower sorting orders first. The order is
    // found by a walk of the canvases' trees and kept until a hierarchy changes or a component it was found by
    // reads otherwise (switched on or off, a canvas's sorting, a mask's own graphic shown); alphas, raycast
    // blocks and mask clips are worked out anew on every call.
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

    // What the kept order was found by. A scope is an object with canvas groups or a mask (or a sorting canvas's
    // own object): what its graphics and its subtree take from it.
    struct Scope {
        int parent = -1;  // the scope above, or -1 for a sorting canvas's top
        Canvas* sorting = nullptr;
        std::vector<CanvasGroup*> groups;  // its enabled groups, in component order
        bool masking = false;
        RectTransform* clipBy = nullptr;  // the masking object's rect (null: a mask on a plain transform)
        // Worked out on every call.
        float alpha = 1.0f;
        bool blocked = false;
        bool inClipped = false, ownClipped = false;
        Rect inClip, ownClip;
    };
    struct Placed {
        int scope = 0;
        bool onScopeObject = false;  // on the scope's own object (its mask clips it only when maskable)
    };
    // A component the walk read, with what it read there.
    struct Seen {
        enum class Kind { Switch, Canvas, SortingCanvas, Mask };
        Kind kind = Kind::Switch;
        Behaviour* behaviour = nullptr;
        bool enabled = false;
        int flag = 0;  // a canvas's override, a sorting canvas's order, a mask's shown graphic
    };
    void Collect(Transform* t, int scope, std::vector<Placed>& placed, std::vector<DrawEntry>& out,
                 std::vector<Canvas*>& nested);
    void BuildDrawOrder(const std::vector<Canvas*>& roots);
    bool DrawOrderKept(const std::vector<Canvas*>& roots) const;
    static bool StillReads(const Seen& seen);
    void RefreshDrawOrder();
    void Draw();

    std::unique_ptr<RecordingUiRenderer> recording_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> tints_;
    std::vector<DrawEntry> order_;
    // The kept order's making: order_[i] is placed_[i].
    bool orderKept_ = false;
    uint64_t orderHierarchy_ = 0;
    std::vector<Canvas*> orderRoots_;
    std::vector<Scope> scopes_;
    std::vector<Placed> placed_;
    std::vector<Seen> seen_;
    std::vector<Canvas*> roots_;  // scratch: this call's root canvases
    UiDrawBatch batch_;
    FrameStats last_;
};

}  // namespace engine
