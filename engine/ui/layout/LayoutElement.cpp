/*
 * Asks for a new layout when the component is switched on or off, and registers its hand-set sizes
 * by name; the sizes themselves are read straight from the fields when layout asks.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine {

void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

// Leaving needs a mark as well, since the object's sizes then come from its other layout elements.
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void LayoutElement::RegisterType(TypeRegistry& registry) {
    registry.Register<LayoutElement, UIBehaviour>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

}  // namespace engine
