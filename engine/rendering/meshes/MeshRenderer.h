#pragma once

#include "engine/rendering/frame/Renderer.h"

namespace engine {

class TypeRegistry;
class MeshFilter;

// Draws the mesh of its object's MeshFilter.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() { placedByTransformAndMesh_ = true; }
    const Mesh* DrawMesh() override;

private:
    Ref<MeshFilter> filter_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
