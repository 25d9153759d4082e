#pragma once

#include "engine/core/Object.h"
#include "scene-components/rendering/BaseMaterial.h"

namespace engine {
class Material;
}

namespace CorvaneCore::Rendering {

// The override layer of one material instance. Without a material (none given, or destroyed) it reads zeros and
// applies nothing.
class MaterialWrapper : public BaseMaterial {
public:
    MaterialWrapper() = default;
    explicit MaterialWrapper(engine::Material* material);

    engine::Ref<engine::Material> material;

    // Destroys the material (the collections never do: the instances belong to their renderers).
    void Dispose();

protected:
    engine::Color InternalGetColor(int id) const override;
    float InternalGetFloat(int id) const override;
    int InternalGetInt(int id) const override;
    engine::Matrix4x4 InternalGetMatrix(int id) const override;
    engine::Texture* InternalGetTexture(int id) const override;
    engine::Vector4 InternalGetVector(int id) const override;
    void InternalSetShaderValue(const ShaderValue& value) override;
};

}  // namespace CorvaneCore::Rendering
