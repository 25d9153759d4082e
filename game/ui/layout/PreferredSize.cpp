/*
 * Ties one side of a layout element to the other side of its rectangle. Start looks up both
 * components and does the first pass; Update then repeats it every frame, and the element is
 * written only when the measured side has changed.
 */
#include "game/ui/layout/PreferredSize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

void PreferredSize::Start() {
    cachedElement = GetGameObject()->GetComponent<engine::LayoutElement>();
    cachedTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    UpdatePreferredSize();
}

void PreferredSize::UpdatePreferredSize() {
    engine::LayoutElement* element = cachedElement.Get();
    engine::RectTransform* rect = cachedTransform.Get();
    if (!element || !rect) {
        // Once: the scene data will not mend itself from one frame to the next.
        if (!warned) engine::Logger::Warning(!element ? "Missing Layout Element" : "Missing Rect Transform");
        warned = true;
        return;
    }
    const engine::Rect r = rect->GetRect();
    const float size = mode == PreferredSizeMode::WidthFromHeight ? r.height : r.width;
    // lastSize starts at -1, so a first size of 0 still counts as a change.
    if (size == lastSize) return;
    lastSize = size;
    // With WidthFromHeight, a factor of 1.5 and a height of 200, the preferred width becomes 300.
    if (mode == PreferredSizeMode::WidthFromHeight) element->preferredWidth = factor * size;
    else element->preferredHeight = factor * size;
}

void PreferredSize::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<PreferredSizeMode>("PreferredSize.PreferredSizeMode", PREFERRED_SIZE_MODE_NAMES);
    registry.Register<PreferredSize, Behaviour>("PreferredSize")
        .Field("mode", &PreferredSize::mode)
        .Field("factor", &PreferredSize::factor)
        .Method("UpdatePreferredSize", &PreferredSize::UpdatePreferredSize);
}
