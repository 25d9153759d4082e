/*
 * Keeps the list of canvases, brings their placement and layout up to date, and turns their
 * graphics into batches for the active renderer. Render runs these steps in that order, since
 * drawing reads the transforms the update has just settled. The draw order is kept between calls
 * and rebuilt when the hierarchy, the root canvases or a recorded setting changes, while alpha,
 * raycast blocking and clip rectangles are worked out anew on each collection. Two rules hold the
 * data together: `placed_` runs parallel to `order_`, and a scope stands after its parent in
 * `scopes_`.
 */
#include "engine/ui/canvas/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/RenderDevice.h"
#include "engine/rendering/textures/GlyphAtlas.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Screen pixels to GL's clip space.
Matrix4x4 OverlayProjection() {
    // The floor of 1 keeps the divisions below defined when the screen has no size. At width 800,
    // x = 0 maps to -1, 400 to 0 and 800 to 1.
    const float w = static_cast<float>(std::max(1, Screen::Width())),
                h = static_cast<float>(std::max(1, Screen::Height()));
    Matrix4x4 m = Matrix4x4::Identity();
    m.m[0] = 2.0f / w;
    m.m[5] = 2.0f / h;
    m.m[10] = 0.0f;  // flat: overlays have no depth
    m.m[12] = -1.0f;
    m.m[13] = -1.0f;
    return m;
}

}  // namespace

// The screen rectangle (bottom-left origin) a rect transform covers as seen by its canvas's camera.
Rect UiScreenRect(const RectTransform& rt, const Canvas* canvas) {
    const std::array<Vector3, 4> corners = rt.GetWorldCorners();
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    // The bounds start inverted so that the first corner replaces both. Taking in all four corners
    // gives a rotated rectangle its enclosing upright box, which is larger than the rectangle
    // itself.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& c : corners) {
        const Vector3 s = camera ? camera->WorldToScreenPoint(c) : c;
        lo = Vector2::Min(lo, {s.x, s.y});
        hi = Vector2::Max(hi, {s.x, s.y});
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

UiSystem::UiSystem() : recording_(std::make_unique<RecordingUiRenderer>()) {}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    if (UiSystem* system = Find()) return *system;
    return *Runtime::Get().AddSystem(std::make_unique<UiSystem>());
}

UiSystem* UiSystem::Find() { return Runtime::FindSystem<UiSystem>(); }

// A registered backend wins over the built-in recorder. Draw compares the result with `recording_`
// to tell which of the two it got.
UiRenderer& UiSystem::Renderer() {
    if (auto* backend = Runtime::Get().Backends().Find<UiRenderer>()) return *backend;
    return *recording_;
}

void UiSystem::SetRenderer(std::unique_ptr<UiRenderer> renderer) { Runtime::Get().Backends().Set(std::move(renderer)); }

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

// A graphic is listed once, otherwise its tint would advance twice in a frame.
void UiSystem::InternalTintStarted(Graphic* graphic) {
    if (std::find(tints_.begin(), tints_.end(), graphic) == tints_.end()) tints_.push_back(graphic);
}

// Canvases, tints and the draw order hold plain pointers, so a component that goes away has to be
// dropped from them here.
void UiSystem::ComponentDestroyed(Component* component) {
    if (auto* canvas = ComponentCast<Canvas>(component)) RemoveCanvas(canvas);
    if (auto* graphic = ComponentCast<Graphic>(component))
        tints_.erase(std::remove(tints_.begin(), tints_.end(), graphic), tints_.end());
    // Entries are blanked rather than erased, which keeps `order_` in step with `placed_`.
    // BuildDrawOrder and Draw skip entries whose graphic is null.
    for (DrawEntry& e : order_)
        if (e.graphic == component || e.canvas == component) e = {};
    // The kept order may hold it (as a group, a mask or a rect a mask clips by).
    orderKept_ = false;
    LayoutRebuilder::InternalForget(component);
}

void UiSystem::InternalMarkTreeDirty(Transform* root) {
    if (!root) return;
    for (Graphic* g : root->GetGameObject()->GetComponentsInChildren<Graphic>(true)) {
        g->SetVerticesDirty();
        g->SetLayoutDirty();
    }
}

void UiSystem::FrameUpdate(float) {
    const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    // The list is emptied before the graphics advance, so a tint started meanwhile lands in the
    // new list without disturbing this loop. A graphic whose advance returns false drops out.
    std::vector<Graphic*> running = tints_;
    tints_.clear();
    for (Graphic* g : running)
        if (g->InternalAdvanceTint(scaled, unscaled)) tints_.push_back(g);
}

void UiSystem::UpdateCanvases() {
    // The copy keeps this loop's iterators valid if the registered list changes while a canvas is
    // being handled.
    const std::vector<Canvas*> canvases = canvases_;
    for (Canvas* c : canvases) {
        if (!c->IsActive() || !c->IsRootCanvas()) continue;
        for (CanvasScaler* scaler : c->GetGameObject()->GetComponents<CanvasScaler>())
            if (scaler->Enabled()) scaler->Handle();
        // The root is placed before its subtree is refreshed, because the refresh re-places
        // children whose parent's rectangle changed.
        c->InternalPlaceRoot();
        if (RectTransform* rt = c->GetRectTransform()) rt->InternalRefreshTree();
    }
    // Layout marks wait until the roots above have been handled, so layouts work from this frame's
    // rectangles.
    LayoutRebuilder::ProcessMarks();
}

// Goes over the object's components three times: canvases and groups, then masks, then graphics.
// One pass would not do, since a group or mask listed after a graphic on the same object must
// still apply to it. Children follow their parent's graphics and are therefore drawn over them.
// Settings that are read go into `seen_` even when switched off, so that switching them on later
// is noticed.
void UiSystem::Collect(Transform* t, int scope, std::vector<Placed>& placed, std::vector<DrawEntry>& out,
                       std::vector<Canvas*>& nested) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    // Copied out of the scope because the pushes further down may move the storage of `scopes_`.
    Canvas* sorting = scopes_[scope].sorting;
    std::vector<CanvasGroup*> groups;
    for (auto& c : go->Components()) {
        Component* comp = c.get();
        if (comp->IsDestroyRequested()) continue;
        if (auto* canvas = ComponentCast<Canvas>(comp)) {
            // The canvas this walk started from is passed over; listing it as nested again would
            // keep BuildDrawOrder's loop from ending.
            if (canvas == sorting) continue;
            seen_.push_back({Seen::Kind::Canvas, canvas, canvas->Enabled(), canvas->overrideSorting});
            if (canvas->Enabled() && canvas->overrideSorting) {
                // A canvas with its own sorting is left, subtree included, to a separate walk.
                // That walk opens a fresh top scope, so masks above the canvas do not clip it,
                // while groups above it still count through RefreshDrawOrder.
                nested.push_back(canvas);
                return;
            }
        } else if (auto* group = ComponentCast<CanvasGroup>(comp)) {
            seen_.push_back({Seen::Kind::Switch, group, group->Enabled(), 0});
            if (group->Enabled()) groups.push_back(group);
        }
    }
    bool masking = false, showGraphics = true;
    for (auto& c : go->Components()) {
        auto* ui = ComponentCast<UIBehaviour>(c.get());
        if (!ui || ui->IsDestroyRequested()) continue;
        auto* mask = ComponentCast<Mask>(ui);
        if (!mask && !ComponentCast<RectMask2D>(ui)) continue;
        // The flag is 0 for a RectMask2D, since `mask` is null there. StillReads forms its value
        // with the same expression, and the two must stay alike.
        seen_.push_back({Seen::Kind::Mask, ui, ui->Enabled(), mask && mask->showMaskGraphic});
        if (!ui->Enabled()) continue;
        masking = true;
        if (mask && !mask->showMaskGraphic) showGraphics = false;
    }
    int own = scope;
    // Objects without an enabled group or mask add no scope and share the one passed in, so the
    // scope list grows with groups and masks, not with objects.
    if (!groups.empty() || masking) {
        Scope s;
        s.parent = scope;
        s.sorting = sorting;
        s.groups = std::move(groups);
        s.masking = masking;
        if (masking) s.clipBy = ComponentCast<RectTransform>(t);
        own = static_cast<int>(scopes_.size());
        scopes_.push_back(std::move(s));
    }
    for (auto& c : go->Components()) {
        auto* g = ComponentCast<Graphic>(c.get());
        if (!g || g->IsDestroyRequested()) continue;
        seen_.push_back({Seen::Kind::Switch, g, g->Enabled(), 0});
        if (!g->Enabled()) continue;
        if (!showGraphics) {
            // The mask's own graphics are hidden and get no place in the order, but the children
            // are still collected and clipped by the mask.
            g->InternalSetDepth(-1);
            continue;
        }
        DrawEntry e;
        e.graphic = g;
        e.canvas = sorting;
        out.push_back(e);
        // Pushed together with the entry above to keep the two lists parallel. The second value
        // marks a graphic that sits on the masking object itself.
        placed.push_back({own, masking});
    }
    for (Transform* child : t->Children()) Collect(child, own, placed, out, nested);
}

void UiSystem::BuildDrawOrder(const std::vector<Canvas*>& roots) {
    // What is no longer drawn has no depth.
    for (DrawEntry& e : order_)
        if (e.graphic) e.graphic->InternalSetDepth(-1);
    order_.clear();
    placed_.clear();
    scopes_.clear();
    seen_.clear();
    std::vector<Canvas*> sorting = roots;
    std::vector<std::vector<DrawEntry>> lists;
    std::vector<std::vector<Placed>> placedLists;
    // The list grows during the loop as nested canvases are found, so it is walked by index with
    // the size read afresh; iterators would not survive the pushes.
    for (size_t i = 0; i < sorting.size(); ++i) {
        Canvas* canvas = sorting[i];
        std::vector<DrawEntry> list;
        std::vector<Placed> placed;
        std::vector<Canvas*> nested;
        Scope top;
        top.sorting = canvas;
        scopes_.push_back(top);
        Collect(canvas->GetTransform(), static_cast<int>(scopes_.size()) - 1, placed, list, nested);
        for (Canvas* n : nested) sorting.push_back(n);
        lists.push_back(std::move(list));
        placedLists.push_back(std::move(placed));
        // The sorting order is recorded as well, so changing it alone is enough to cause a
        // rebuild.
        seen_.push_back({Seen::Kind::SortingCanvas, canvas, true, canvas->sortingOrder});
    }
    // Lower sorting orders first; equal orders keep the order the canvases were found in.
    std::vector<size_t> index(sorting.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    // Sorting orders 5, 0, 0 give the index 1, 2, 0. Indices are sorted instead of canvases so
    // that both lists of a canvas can be fetched afterwards.
    std::stable_sort(index.begin(), index.end(),
                     [&](size_t a, size_t b) { return sorting[a]->sortingOrder < sorting[b]->sortingOrder; });
    for (size_t i : index) {
        order_.insert(order_.end(), lists[i].begin(), lists[i].end());
        placed_.insert(placed_.end(), placedLists[i].begin(), placedLists[i].end());
    }
    // Depths count through the canvases without a break, so a higher depth means drawn later,
    // whichever canvas the graphic belongs to.
    for (size_t i = 0; i < order_.size(); ++i) order_[i].graphic->InternalSetDepth(static_cast<int>(i));
    orderKept_ = true;
    // These two, with the settings in `seen_`, are what DrawOrderKept compares before the order is
    // used again.
    orderHierarchy_ = HierarchyChanges();
    orderRoots_ = roots;
}

// Reads a recorded setting again and tells whether it still has the value the kept order was built
// with. An unknown kind counts as changed, which leads to a rebuild.
bool UiSystem::StillReads(const Seen& seen) {
    switch (seen.kind) {
        case Seen::Kind::Switch: return seen.behaviour->Enabled() == seen.enabled;
        case Seen::Kind::Canvas:
            return seen.behaviour->Enabled() == seen.enabled &&
                   static_cast<int>(static_cast<Canvas*>(seen.behaviour)->overrideSorting) == seen.flag;
        case Seen::Kind::SortingCanvas: return static_cast<Canvas*>(seen.behaviour)->sortingOrder == seen.flag;
        case Seen::Kind::Mask: {
            auto* mask = ComponentCast<Mask>(seen.behaviour);
            return seen.behaviour->Enabled() == seen.enabled &&
                   static_cast<int>(mask && mask->showMaskGraphic) == seen.flag;
        }
    }
    return false;
}

bool UiSystem::DrawOrderKept(const std::vector<Canvas*>& roots) const {
    // A destroyed component clears orderKept_ before anything here could read it.
    if (!orderKept_ || orderHierarchy_ != HierarchyChanges() || roots != orderRoots_) return false;
    return std::all_of(seen_.begin(), seen_.end(), StillReads);
}

// One forward pass is enough because a parent scope is stored before its children. `inClip` is the
// clip inherited from above, `ownClip` the same after the scope's own mask, and children inherit
// the latter.
void UiSystem::RefreshDrawOrder() {
    for (Scope& s : scopes_) {
        if (s.parent < 0) {
            // Groups above a canvas still count.
            const Transform* parent = s.sorting->GetTransform()->Parent();
            s.alpha = parent ? CanvasGroup::EffectiveAlpha(parent) : 1.0f;
            s.blocked = parent && !CanvasGroup::RaycastsAllowed(parent);
            s.inClipped = false;
            s.inClip = Rect();
        } else {
            const Scope& p = scopes_[s.parent];
            s.alpha = p.alpha;
            s.blocked = p.blocked;
            s.inClipped = p.ownClipped;
            s.inClip = p.ownClip;
        }
        for (const CanvasGroup* group : s.groups) {
            // Groups multiply: an inherited 0.5 and a group of 0.5 give 0.25. A group that ignores
            // its parents starts over, so with alpha 0.8 the result is 0.8, and groups listed
            // before it on the same object lose their effect too.
            s.alpha = group->ignoreParentGroups ? group->alpha : s.alpha * group->alpha;
            s.blocked = group->ignoreParentGroups ? !group->blocksRaycasts : s.blocked || !group->blocksRaycasts;
        }
        s.ownClipped = s.inClipped;
        s.ownClip = s.inClip;
        if (s.clipBy) {
            const Rect r = UiScreenRect(*s.clipBy, s.sorting);
            // Nested masks narrow each other; without an inherited clip the mask's own screen
            // rectangle is taken as it is.
            s.ownClip = s.inClipped ? Intersect(s.inClip, r) : r;
            s.ownClipped = true;
        }
    }
    for (size_t i = 0; i < order_.size(); ++i) {
        DrawEntry& e = order_[i];
        const Scope& s = scopes_[placed_[i].scope];
        e.alpha = s.alpha;
        e.raycastBlocked = s.blocked;
        // A graphic that is not maskable is drawn unclipped, though alpha and raycast blocking
        // still reach it. The rectangle is filled in regardless, so `clipped` has to be looked at
        // first.
        const bool maskable = e.graphic->maskable;
        if (placed_[i].onScopeObject) {
            // A masked graphic is hit only inside its own mask too.
            e.clipped = maskable && s.ownClipped;
            e.clipRect = maskable ? s.ownClip : s.inClip;
        } else {
            e.clipped = maskable && s.ownClipped;
            e.clipRect = s.ownClip;
        }
    }
}

// The roots are gathered afresh in registration order, which also settles ties between equal
// sorting orders. The returned list is the kept one, so it changes with the next collection.
const std::vector<UiSystem::DrawEntry>& UiSystem::CollectDrawOrder() {
    roots_.clear();
    for (Canvas* c : canvases_)
        if (c->IsActive() && c->IsRootCanvas()) roots_.push_back(c);
    if (!DrawOrderKept(roots_)) BuildDrawOrder(roots_);
    RefreshDrawOrder();
    return order_;
}

void UiSystem::Render() {
    UpdateCanvases();
    Draw();
}

// Walks the order once and gathers neighbouring runs into `batch_` for as long as their state
// agrees. A run is compared with the open batch and no earlier one, because joining an earlier
// batch would change what covers what.
void UiSystem::Draw() {
    FrameStats stats;
    stats.canvases = static_cast<int>(canvases_.size());
    UiRenderer& renderer = Renderer();
    renderer.BeginFrame();
    // The order also gives each graphic the depth that pointer events go by.
    CollectDrawOrder();
    // A headless run that reads no counts (NullRenderDevice::Counts) is handed nothing: with no backend of our own
    // the graphics' geometry is not made, nor their texts' glyphs drawn.
    const RenderDevice* device = RenderDevice::Active();
    if (device && !device->TakesDraws() && &renderer == recording_.get()) {
        // BeginFrame has already run, so the frame is closed here as well. The statistics then
        // show the canvases but no graphics, batches or vertices.
        renderer.EndFrame();
        last_ = stats;
        return;
    }
    const Matrix4x4 overlay = OverlayProjection();
    batch_.vertices.clear();
    // Tells whether `batch_` carries the state of a current run; its texture, clip and projection
    // mean nothing while this is false.
    bool open = false;
    auto flush = [&] {
        if (open && !batch_.vertices.empty()) {
            renderer.Draw(batch_);
            ++stats.batches;
            stats.vertices += static_cast<int>(batch_.vertices.size());
        }
        batch_.vertices.clear();
        open = false;
    };
    for (const DrawEntry& e : order_) {
        Graphic* g = e.graphic;
        if (!g) continue;
        // The scope's alpha and the tint's multiply: 0.5 and 0.5 give 0.25. The test comes before
        // Geometry(), so an invisible graphic is not asked for its triangles.
        const float alpha = e.alpha * g->TintColor().a;
        if (alpha <= 0.0f) continue;
        const UiGeometry& geometry = g->Geometry();
        if (geometry.vertices.empty()) continue;
        ++stats.graphics;
        Matrix4x4 vp = overlay;
        if (const Camera* camera = e.canvas->EventCamera())
            vp = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        const Matrix4x4& model = g->GetTransform()->LocalToWorldMatrix();
        Color tint = g->TintColor();
        tint.a = alpha;
        for (const UiGeometry::Run& run : geometry.runs) {
            if (run.count == 0) continue;
            // Plain white joins a glyph page's batch by sampling the page's white block, and the other way round.
            Vector2 white;
            const bool joinsPage = open && !run.texture && GlyphAtlas::WhiteUv(batch_.texture, white);
            const bool takesPage = open && !batch_.texture && GlyphAtlas::WhiteUv(run.texture, white);
            // Clip rectangles count only when clipping is on, and projections must match exactly.
            // With equal clip and projection, a plain run, a glyph page run and another plain run
            // end up in one batch, while runs on two different pages need two.
            const bool same = open && (batch_.texture == run.texture || joinsPage || takesPage) &&
                              batch_.clipped == e.clipped &&
                              (!e.clipped || (batch_.clipRect.x == e.clipRect.x && batch_.clipRect.y == e.clipRect.y &&
                                              batch_.clipRect.width == e.clipRect.width &&
                                              batch_.clipRect.height == e.clipRect.height)) &&
                              std::equal(std::begin(vp.m), std::end(vp.m), std::begin(batch_.viewProjection.m));
            if (!same) {
                flush();
                batch_.texture = run.texture;
                batch_.clipped = e.clipped;
                batch_.clipRect = e.clipRect;
                batch_.viewProjection = vp;
                open = true;
            } else if (takesPage) {
                // The batch was plain white so far, so its vertices are all moved to the page's
                // white spot. This has to happen before the new run's vertices, which bring their
                // own coordinates, are added.
                for (UiVertex& v : batch_.vertices) v.uv = white;
                batch_.texture = run.texture;
            }
            for (int i = run.first; i < run.first + run.count; ++i) {
                UiVertex v = geometry.vertices[i];
                // Positions are stored in world space, which lets graphics with different
                // transforms share a batch.
                v.position = model.MultiplyPoint3x4(v.position);
                v.color = v.color * tint;
                // Without the `same` test, a run that has just opened a new batch would take
                // coordinates meant for the previous batch's page.
                if (same && joinsPage) v.uv = white;
                batch_.vertices.push_back(v);
            }
        }
    }
    // The last batch has no following run to push it out.
    flush();
    renderer.EndFrame();
    last_ = stats;
}

}  // namespace engine
