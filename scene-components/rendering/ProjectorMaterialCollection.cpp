/*
 * Supplies the layer for a projector's single slot, wrapping the material the projector holds at
 * that moment.
 */
#include "scene-components/rendering/ProjectorMaterialCollection.h"

#include "engine/rendering/frame/Projector.h"
#include "engine/rendering/materials/Material.h"

namespace CorvaneCore::Identifiable {

ProjectorMaterialCollection::ProjectorMaterialCollection(engine::Projector* projector) : projector(projector) {}

std::unique_ptr<Rendering::MaterialWrapper> ProjectorMaterialCollection::CreateMaterialWrapper(int index) {
    if (index != 0) return nullptr;
    // A wrapper is made even without a material and is then kept, so a material assigned later is
    // not picked up.
    return std::make_unique<Rendering::MaterialWrapper>(projector ? projector->material.Get() : nullptr);
}

}  // namespace CorvaneCore::Identifiable
