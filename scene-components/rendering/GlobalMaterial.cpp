/*
 * Connects the override layer of the base class to the shader globals: reads look up the current
 * global by property id, and writes let the value apply itself. No copy is kept here, so a read
 * also sees changes made elsewhere.
 */
#include "scene-components/rendering/GlobalMaterial.h"

#include "engine/rendering/materials/Shader.h"

namespace CorvaneCore::Rendering {

engine::Color GlobalMaterial::InternalGetColor(int id) const { return engine::Shader::GetGlobalColor(id); }
float GlobalMaterial::InternalGetFloat(int id) const { return engine::Shader::GetGlobalFloat(id); }
int GlobalMaterial::InternalGetInt(int id) const { return engine::Shader::GetGlobalInt(id); }
engine::Matrix4x4 GlobalMaterial::InternalGetMatrix(int id) const { return engine::Shader::GetGlobalMatrix(id); }
engine::Texture* GlobalMaterial::InternalGetTexture(int id) const { return engine::Shader::GetGlobalTexture(id); }
engine::Vector4 GlobalMaterial::InternalGetVector(int id) const { return engine::Shader::GetGlobalVector(id); }
// The value carries its own property, so no id is passed.
void GlobalMaterial::InternalSetShaderValue(const ShaderValue& value) { value.SetGlobal(); }

}  // namespace CorvaneCore::Rendering
