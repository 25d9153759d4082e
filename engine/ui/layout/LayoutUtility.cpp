/*
 * Settles, for one object and axis, which of its layout elements decides each size. Components
 * that are disabled, about to be destroyed or answer with a negative value are passed over; the
 * rest compete by priority, then by size. GetSizes does this for three values in one walk, the
 * single getters in one walk per value through Property, and both must keep to the same rules.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {
namespace {

// Returns `fallback` when `rect` is null or no element gives a value.
float Property(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& get, float fallback) {
    if (!rect) return fallback;
    float value = fallback;
    int priority = -1000000;
    for (auto& c : rect->GetGameObject()->Components()) {
        if (c->IsDestroyRequested()) continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        const float v = get(*element);
        // Zero is a real answer and can win; a negative one leaves the choice to the other
        // elements.
        if (v < 0.0f) continue;
        const int p = element->LayoutPriority();
        // A text of priority 0 asking for 120 loses to an element of priority 1 asking for 80; if
        // another of priority 1 asks for 90, the 90 wins.
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    Sizes out;
    if (!rect) return out;
    // Each value keeps its own priority, so the minimum may come from one component and the
    // preferred size from another.
    int priority[3] = {-1000000, -1000000, -1000000};
    float* values[3] = {&out.min, &out.preferred, &out.flexible};
    for (auto& c : rect->GetGameObject()->Components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || c->IsDestroyRequested()) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        const float v[3] = {axis == 0 ? element->MinWidth() : element->MinHeight(),
                            axis == 0 ? element->PreferredWidth() : element->PreferredHeight(),
                            axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight()};
        const int p = element->LayoutPriority();
        for (int k = 0; k < 3; ++k) {
            if (v[k] < 0.0f) continue;
            if (p > priority[k] || (p == priority[k] && v[k] > *values[k])) {
                priority[k] = p;
                *values[k] = v[k];
            }
        }
    }
    // A minimum of 100 lifts a preferred size of 60 to 100, just as GetPreferredSize does.
    if (out.preferred < out.min) out.preferred = out.min;
    return out;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred = axis == 0 ? Property(
                                            rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                                      : Property(
                                            rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    // The minimum takes a second walk over the components, so a caller that needs several sizes
    // does better with GetSizes.
    const float min = GetMinSize(rect, axis);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

}  // namespace engine
