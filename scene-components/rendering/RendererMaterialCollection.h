#pragma once

#include "engine/core/Object.h"
#include "scene-components/rendering/MaterialCollection.h"

namespace engine {
class Renderer;
}

namespace CorvaneCore::Rendering {

// The override layers of a renderer's material slots. Slot 0 wraps the renderer's own copy of its first material,
// slot i its own copy of the i-th (the renderer makes its copies on that access and keeps them), so overriding
// never touches a shared material.
class RendererMaterialCollection : public MaterialCollection {
public:
    RendererMaterialCollection() = default;
    explicit RendererMaterialCollection(engine::Renderer* renderer);

    engine::Ref<engine::Renderer> renderer;

    // The renderer's material count; 0 without a renderer.
    int AllocationCount() const override;

protected:
    std::unique_ptr<MaterialWrapper> CreateMaterialWrapper(int index) override;
};

}  // namespace CorvaneCore::Rendering
