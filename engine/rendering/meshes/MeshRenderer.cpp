/*
 * Hands over the mesh of the object's MeshFilter, looking the filter up again on each draw until
 * one is found and then keeping it.
 */
#include "engine/rendering/meshes/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/meshes/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::DrawMesh() {
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_ ? filter_->GetMesh() : nullptr;
}

void MeshRenderer::RegisterType(TypeRegistry& registry) { registry.Register<MeshRenderer, Renderer>("MeshRenderer"); }

}  // namespace engine
