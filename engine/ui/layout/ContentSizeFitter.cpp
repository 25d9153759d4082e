/*
 * Implements two components that resize their own rectangle. ContentSizeFitter waits for the
 * layout pass: changes only mark the rectangle for rebuild, and Fit later applies the measured
 * size on one axis. AspectRatioFitter works at once, in UpdateRect, whenever a setter or callback
 * runs. Each holds a flag while it resizes, so that its own change does not trigger it again.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    // A resize made by Fit is ignored here; otherwise every fit would request another rebuild.
    if (!fitting_) SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rt = GetRectTransform();
    if (mode == FitMode::Unconstrained || !rt) return;
    fitting_ = true;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    fitting_ = false;
}

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    aspectMode_ = mode;
    UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    aspectRatio_ = ratio;
    UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
    RectTransform* rt = GetRectTransform();
    // Written as a negated comparison so that a NaN ratio is turned away along with zero and
    // negative ones.
    if (!rt || updating_ || !IsActive() || !(aspectRatio_ > 0.0f)) return;
    updating_ = true;
    const Rect r = rt->GetRect();
    switch (aspectMode_) {
        case AspectMode::None: break;
        // A width of 300 at ratio 1.5 gives a height of 200.
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.width / aspectRatio_);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.height * aspectRatio_);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rt->ParentRect();
            const Vector2 p = parent ? parent->GetRect().Size() : r.Size();
            Vector2 size{p.x, p.x / aspectRatio_};
            const bool tooTall = size.y > p.y;
            // Starts from the parent's full width and switches to its full height when the mode
            // needs it. For a 400x200 parent and ratio 1, the first size is 400x400, too tall:
            // FitInParent takes 200x200, EnvelopeParent keeps 400x400. The size deltas are then
            // (-200, 0) and (0, 200).
            if ((aspectMode_ == AspectMode::FitInParent) == tooTall) size = {p.y * aspectRatio_, p.y};
            // Anchored to the whole parent, the size is what the parent lacks or exceeds.
            rt->SetAnchorMin(Vector2::Zero());
            rt->SetAnchorMax(Vector2::One());
            rt->SetAnchoredPosition(Vector2::Zero());
            rt->SetSizeDelta(size - p);
            break;
        }
    }
    updating_ = false;
}

void ContentSizeFitter::RegisterType(TypeRegistry& registry) {
    registry.Enum<FitMode>("FitMode", FIT_MODE_NAMES);
    registry.Register<ContentSizeFitter, UIBehaviour>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void AspectRatioFitter::RegisterType(TypeRegistry& registry) {
    registry.Enum<AspectMode>("AspectMode", ASPECT_MODE_NAMES);
    registry.Register<AspectRatioFitter, UIBehaviour>("AspectRatioFitter")
        .Property("aspectMode", &AspectRatioFitter::GetAspectMode, &AspectRatioFitter::SetAspectMode)
        .Property("aspectRatio", &AspectRatioFitter::AspectRatio, &AspectRatioFitter::SetAspectRatio);
}

}  // namespace engine
