/*
 * Marks the element's rect transform for a layout rebuild both when enabled and when disabled.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

}  // namespace engine
