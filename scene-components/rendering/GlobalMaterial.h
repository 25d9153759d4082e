#pragma once

#include "scene-components/rendering/BaseMaterial.h"

namespace CorvaneCore::Rendering {

// The override layer of the global shader values (those every material reads where it sets none itself).
class GlobalMaterial : public BaseMaterial {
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
