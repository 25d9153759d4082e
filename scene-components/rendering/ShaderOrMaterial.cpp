/*
 * Turns scene data that names either a shader or a ready material into one usable material. Each
 * accessor goes through Initialize, which compares the current source with what is cached and
 * rebuilds only on a difference, so nothing has to be initialised beforehand. sourceMode doubles
 * as the ownership mark: in Material mode the material belongs to the scene data, in the other
 * modes a cached one was made here and is destroyed here.
 */
#include "scene-components/rendering/ShaderOrMaterial.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"

namespace CorvaneCore::Rendering {

// A copy takes the source, not the material made for it: each owner makes and destroys its own.
ShaderOrMaterial::ShaderOrMaterial(const ShaderOrMaterial& other) : obj(other.obj), shader(other.shader) {}

ShaderOrMaterial& ShaderOrMaterial::operator=(const ShaderOrMaterial& other) {
    if (this == &other) return *this;
    // Runs before the mode is reset: Dispose reads the old mode to decide whether the old material
    // is ours to destroy.
    Dispose();
    obj = other.obj;
    shader = other.shader;
    sourceMode = SourceMode::None;
    return *this;
}

ShaderOrMaterial::~ShaderOrMaterial() {
    if (sourceMode != SourceMode::Material && material_) Destroy(material_.Get());
}

engine::Object* ShaderOrMaterial::Source() {
    // The shader found by name is stored in obj, so a later change of the name has no effect while
    // obj stays set.
    if (!obj && !shader.empty()) obj = engine::Shader::Find(shader);
    return obj.Get();
}

void ShaderOrMaterial::Initialize() {
    engine::Object* source = Source();
    const bool cached = (sourceMode == SourceMode::Shader && shader_ && shader_.Get() == source && material_) ||
                        (sourceMode == SourceMode::Material && material_ && material_.Get() == source);
    if (!cached) CacheValues(source);
}

void ShaderOrMaterial::CacheValues(engine::Object* source) {
    // Has to come before sourceMode changes. Going from a given material to a shader, the old mode
    // Material is what spares the given one.
    Dispose();
    if (auto* asShader = dynamic_cast<engine::Shader*>(source)) {
        shader_ = asShader;
        material_ = CreateMaterial(asShader);
        sourceMode = SourceMode::Shader;
    } else if (auto* asMaterial = dynamic_cast<engine::Material*>(source);
               asMaterial && !asMaterial->IsDestroyRequested()) {
        material_ = asMaterial;
        shader_ = asMaterial->GetShader();
        sourceMode = SourceMode::Material;
    }
}

bool ShaderOrMaterial::HasValue() {
    Initialize();
    return static_cast<bool>(shader_);
}

engine::Material* ShaderOrMaterial::Material() {
    Initialize();
    return material_.Get();
}

engine::Shader* ShaderOrMaterial::Shader() {
    Initialize();
    return shader_.Get();
}

void ShaderOrMaterial::Dispose() {
    if (sourceMode != SourceMode::Material) Destroy(material_.Get());
    material_.Reset();
    shader_.Reset();
}

engine::Material* ShaderOrMaterial::CreateMaterial(engine::Shader* shader) { return engine::Material::Create(shader); }

void ShaderOrMaterial::Destroy(engine::Material* material) {
    if (material) engine::Object::Destroy(material);
}

void ShaderOrMaterial::RegisterType(engine::TypeRegistry& registry) {
    registry.Enum<SourceMode>("ShaderOrMaterial.SourceMode", {{"None", 0}, {"Shader", 1}, {"Material", 2}});
    registry.Register<ShaderOrMaterial>("ShaderOrMaterial")
        .Field("obj", &ShaderOrMaterial::obj)
        .Field("shader", &ShaderOrMaterial::shader);
}

}  // namespace CorvaneCore::Rendering
