/*
 * Gives a layout element the part of its parent's size that its neighbours leave over. Awake looks
 * up the element and the parent; Start and each Update then measure the parent and the neighbours
 * again, and write a new preferred size only when one of the two sums differs from the last pass.
 */
#include "game/ui/layout/PreferredSizeFromParent.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/math/Mathf.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

void PreferredSizeFromParent::Awake() {
    cachedLayoutElement = GetGameObject()->GetComponent<engine::LayoutElement>();
    // The parent is taken once, so a later change of parent is not followed.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform())) cachedParent = rect->ParentRect();
}

float PreferredSizeFromParent::GetSize(const engine::RectTransform* element) const {
    // The enum's number is passed on as the axis, so its values must stay 0 for width and 1 for
    // height. An empty neighbour counts as 0.
    return element ? engine::LayoutUtility::GetPreferredSize(element, static_cast<int>(axis)) : 0.0f;
}

void PreferredSizeFromParent::UpdatePreferredSize() {
    engine::LayoutElement* element = cachedLayoutElement.Get();
    engine::RectTransform* parent = cachedParent.Get();
    if (!element || !parent) {
        // Once: the scene data will not mend itself from one frame to the next.
        if (!warned) engine::Logger::Warning(!element ? "Missing Layout Element" : "Missing Parent Recttransform");
        warned = true;
        return;
    }
    float neighbours = 0.0f;
    for (const auto& n : neighbors) neighbours += GetSize(n.Get());
    const engine::Rect r = parent->GetRect();
    const float parentNow = axis == Axis::Width ? r.width : r.height;
    // Both remembered values start at -1, so the first pass gets through even if everything
    // measures 0.
    if (neighbours == neighborSize && parentNow == parentSize) return;
    neighborSize = neighbours;
    parentSize = parentNow;
    // Parent 800, parentScale 0.5, neighbours 100 and scale 2 give (400 - 100) x 2 = 600; with
    // neighbours of 500 the result would be -200 and is held at 0.
    const float size = engine::Mathf::Clamp((parentSize * parentScale - neighborSize) * scale, 0.0f,
                                            std::numeric_limits<float>::max());
    if (axis == Axis::Width) element->preferredWidth = size;
    else element->preferredHeight = size;
}

void PreferredSizeFromParent::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<Axis>("PreferredSizeFromParent.Axis", AXIS_NAMES);
    registry.Register<PreferredSizeFromParent, Behaviour>("PreferredSizeFromParent")
        .Field("parentScale", &PreferredSizeFromParent::parentScale)
        .Field("scale", &PreferredSizeFromParent::scale)
        .Field("axis", &PreferredSizeFromParent::axis)
        .Field("neighbors", &PreferredSizeFromParent::neighbors)
        .Method("UpdatePreferredSize", &PreferredSizeFromParent::UpdatePreferredSize);
}
