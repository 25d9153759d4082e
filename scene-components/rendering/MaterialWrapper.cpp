/*
 * Applies the override layer of the base class to a single material, held through a reference that
 * is tested on each read. The fallbacks let a wrapper without a material still take part in
 * reading a record, which MaterialCollection relies on to skip slots it lacks.
 */
#include "scene-components/rendering/MaterialWrapper.h"

#include "engine/rendering/materials/Material.h"

namespace CorvaneCore::Rendering {

MaterialWrapper::MaterialWrapper(engine::Material* material) : material(material) {}

void MaterialWrapper::Dispose() {
    // Get() gives null for a missing material, so there is nothing to destroy then.
    if (engine::Material* m = material.Get()) engine::Object::Destroy(m);
}

engine::Color MaterialWrapper::InternalGetColor(int id) const {
    return material ? material->GetColor(id) : engine::Color();
}
float MaterialWrapper::InternalGetFloat(int id) const { return material ? material->GetFloat(id) : 0.0f; }
int MaterialWrapper::InternalGetInt(int id) const { return material ? material->GetInt(id) : 0; }
engine::Matrix4x4 MaterialWrapper::InternalGetMatrix(int id) const {
    return material ? material->GetMatrix(id) : engine::Matrix4x4();
}
engine::Texture* MaterialWrapper::InternalGetTexture(int id) const {
    return material ? material->GetTexture(id) : nullptr;
}
engine::Vector4 MaterialWrapper::InternalGetVector(int id) const {
    return material ? material->GetVector(id) : engine::Vector4();
}
// The pointer is handed over unchecked, so ShaderValue::Set has to accept null.
void MaterialWrapper::InternalSetShaderValue(const ShaderValue& value) { value.Set(material.Get()); }

}  // namespace CorvaneCore::Rendering
