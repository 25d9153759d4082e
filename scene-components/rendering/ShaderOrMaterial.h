#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {
class Material;
class Shader;
class TypeRegistry;
}  // namespace engine

namespace CorvaneCore::Rendering {

// An effect's material given by scene data either as a shader (a material is then made for it, and owned here) or
// as a ready material (the scene data's, never destroyed here). In data `{shader: "Image Effects/Tint"}` names a
// built-in shader, `{obj: {resource: Materials/Tint}}` a material.
class ShaderOrMaterial {
public:
    enum class SourceMode { None = 0, Shader = 1, Material = 2 };

    // A shader or a material.
    engine::Ref<engine::Object> obj;
    // A built-in shader by name, taken as `obj` while no object is set.
    std::string shader;
    SourceMode sourceMode = SourceMode::None;

    ShaderOrMaterial() = default;
    ShaderOrMaterial(const ShaderOrMaterial& other);
    ShaderOrMaterial& operator=(const ShaderOrMaterial& other);
    ~ShaderOrMaterial();

    // Caches anew when the source changed (or none is cached yet).
    void Initialize();
    // Dispose, then: a shader is cached with a new material made for it (Shader); a live material is cached with
    // its shader (Material); anything else leaves the cache empty and the mode as it was.
    void CacheValues(engine::Object* source);
    // After Initialize: whether the cached shader is there.
    bool HasValue();
    engine::Material* Material();
    engine::Shader* Shader();
    // Destroys the material made here (not a given one) and forgets the cache; the next use caches anew.
    void Dispose();

    static engine::Material* CreateMaterial(engine::Shader* shader);
    // Nothing for none; a deferred destroy.
    static void Destroy(engine::Material* material);

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Object* Source();

    engine::Ref<engine::Material> material_;
    engine::Ref<engine::Shader> shader_;
};

}  // namespace CorvaneCore::Rendering
