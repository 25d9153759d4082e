/*
 * Supplies the mesh from a MeshFilter on the same object, searching again until one is found.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::DrawMesh() {
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_ ? filter_->GetMesh() : nullptr;
}

}  // namespace engine
