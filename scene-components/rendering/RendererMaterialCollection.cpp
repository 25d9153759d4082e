/*
 * Supplies layers for a renderer's slots, sizing the array from its material count and fetching
 * the material when a slot is first used.
 */
#include "scene-components/rendering/RendererMaterialCollection.h"

#include "engine/rendering/frame/Renderer.h"

namespace CorvaneCore::Rendering {

RendererMaterialCollection::RendererMaterialCollection(engine::Renderer* renderer) : renderer(renderer) {}

int RendererMaterialCollection::AllocationCount() const { return renderer ? renderer->MaterialCount() : 0; }

std::unique_ptr<MaterialWrapper> RendererMaterialCollection::CreateMaterialWrapper(int index) {
    engine::Renderer* r = renderer.Get();
    // The array length was fixed earlier, so the index is checked again against the renderer's
    // present count.
    if (!r || index < 0 || index >= r->MaterialCount()) return nullptr;
    if (index == 0) return std::make_unique<MaterialWrapper>(r->GetMaterial());
    const std::vector<engine::Material*> own = r->GetMaterials();
    // If the returned list is shorter than the count, the slot gets a wrapper around null instead
    // of an out-of-range read.
    return std::make_unique<MaterialWrapper>(static_cast<size_t>(index) < own.size() ? own[static_cast<size_t>(index)]
                                                                                     : nullptr);
}

}  // namespace CorvaneCore::Rendering
