/*
 * Makes the two clipping behaviours known to the type registry, with showMaskGraphic as the one
 * registered field.
 */
#include "engine/ui/canvas/Mask.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void Mask::RegisterType(TypeRegistry& registry) {
    registry.Register<Mask, UIBehaviour>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
}

void RectMask2D::RegisterType(TypeRegistry& registry) { registry.Register<RectMask2D, UIBehaviour>("RectMask2D"); }

}  // namespace engine
