/*
 * Holds three process-wide stores: the built-in shaders, the table of property names by id, and
 * the global values that materials fall back on. Find looks up a shader by name; PropertyToID
 * hashes a property name and records it, so PropertyName can go back from id to name. The global
 * setters and getters all work on one MaterialValues, which ResetGlobals empties. Each store is
 * made on first use.
 */
#include "engine/rendering/materials/Shader.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/NameHash.h"
#include "engine/core/ProcessState.h"
#include "engine/rendering/materials/MaterialValues.h"

namespace engine {
namespace {

// The names seen so far by id, for PropertyName and to catch two names with one id.
struct PropertyNames {
    // Guards names; PropertyToID and PropertyName both hold it while they touch the map.
    std::mutex mutex;
    std::unordered_map<int, std::string> names;
};

PropertyNames& Names() {
    // A function-local static, so the table is ready however early during start-up the first
    // property is looked up.
    static PropertyNames names;
    return names;
}

// The built-in programs live for the whole process: materials in every runtime point at them.
std::vector<std::unique_ptr<Shader>>& BuiltIns() {
    // Filled by a lambda because unique_ptrs cannot be copied out of an initializer list. The list
    // is not changed after this, so the raw pointers Find hands out stay good.
    static std::vector<std::unique_ptr<Shader>> shaders = [] {
        std::vector<std::unique_ptr<Shader>> s;
        s.push_back(
            std::make_unique<Shader>("Lit", ShaderProgram::Lit, BlendMode::Opaque, true, Shader::QUEUE_GEOMETRY));
        s.push_back(
            std::make_unique<Shader>("Unlit", ShaderProgram::Unlit, BlendMode::Opaque, true, Shader::QUEUE_GEOMETRY));
        s.push_back(std::make_unique<Shader>("Transparent", ShaderProgram::Transparent, BlendMode::Alpha, false,
                                             Shader::QUEUE_TRANSPARENT));
        s.push_back(std::make_unique<Shader>("Additive", ShaderProgram::Additive, BlendMode::Additive, false,
                                             Shader::QUEUE_TRANSPARENT));
        s.push_back(std::make_unique<Shader>("Skybox", ShaderProgram::Skybox, BlendMode::Opaque, false,
                                             Shader::QUEUE_BACKGROUND));
        // One below the transparent queue, so projectors have a queue number of their own, between
        // opaque geometry and the transparent programs.
        s.push_back(std::make_unique<Shader>("Projector", ShaderProgram::Projector, BlendMode::Multiply, false,
                                             Shader::QUEUE_TRANSPARENT - 1));
        s.push_back(
            std::make_unique<Shader>("Text", ShaderProgram::Text, BlendMode::Alpha, false, Shader::QUEUE_TRANSPARENT));
        // Full-screen passes: the plain copy command lists use to hand a picture on, and a tint.
        s.push_back(std::make_unique<Shader>("Image Effects/ImageEffectTexture", ShaderProgram::ImageEffect,
                                             BlendMode::Opaque, false, Shader::QUEUE_TRANSPARENT));
        s.push_back(std::make_unique<Shader>("Image Effects/Tint", ShaderProgram::ImageEffect, BlendMode::Opaque, false,
                                             Shader::QUEUE_TRANSPARENT));
        return s;
    }();
    return shaders;
}

MaterialValues& Globals() {
    static MaterialValues globals;
    // A static initialiser runs once, so the first use of the globals registers the reset and
    // later calls do not register it again.
    [[maybe_unused]] static const bool reset = ProcessState::Register(&Shader::ResetGlobals);
    return globals;
}

}  // namespace

Shader::Shader(std::string shaderName, ShaderProgram program, BlendMode blend, bool writesDepth, int renderQueue)
    : program_(program), blend_(blend), writesDepth_(writesDepth), renderQueue_(renderQueue) {
    name = std::move(shaderName);
}

Shader* Shader::Find(std::string_view shaderName) {
    constexpr std::string_view PREFIX = "Ulorra/";
    // A name with the prefix and the bare name find the same shader. A name shorter than the
    // prefix is fine, as substr stops at its end. The prefix is removed once, and the rest must
    // match exactly, case included.
    if (shaderName.substr(0, PREFIX.size()) == PREFIX) shaderName.remove_prefix(PREFIX.size());
    for (auto& s : BuiltIns())
        if (s->name == shaderName) return s.get();
    // Callers must handle null: Material's constructor falls back to Lit, while ApplyRecord logs
    // an error.
    return nullptr;
}

int Shader::PropertyToID(std::string_view propertyName) {
    // The id comes from the name alone, so it does not depend on the order in which names are
    // first seen.
    const int id = NameHash(propertyName);
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    // try_emplace keeps the name that came first. When a second name hashes to the same id,
    // PropertyName goes on giving the first one, and the error is logged at each lookup of the
    // second.
    auto [it, added] = n.names.try_emplace(id, propertyName);
    // The lock is still held while logging, and std::mutex is not recursive, so the logger must
    // not look up property names.
    if (!added && it->second != propertyName)
        Logger::Error("Shader properties '" + it->second + "' and '" + std::string(propertyName) +
                      "' have the same id; a value of one is read as the other.");
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    // Unlike PropertyToID this never adds an entry; an unknown id gives the empty string. The
    // reference survives later additions too, because an unordered_map does not move its elements
    // when it grows.
    auto it = n.names.find(id);
    // Entries are never removed, so the string outlives the lock.
    return it != n.names.end() ? it->second : none;
}

void Shader::SetGlobalFloat(std::string_view propertyName, float value) {
    SetGlobalFloat(PropertyToID(propertyName), value);
}
void Shader::SetGlobalFloat(int id, float value) { Globals().Set(id, ShaderValue::Of(value)); }
float Shader::GetGlobalFloat(std::string_view propertyName) { return GetGlobalFloat(PropertyToID(propertyName)); }
// Get gives an empty value for a missing id, so this reads zero. Callers that must tell "missing"
// from "set to zero" ask HasGlobal first.
float Shader::GetGlobalFloat(int id) { return Globals().Get(id).AsFloat(); }
void Shader::SetGlobalInt(int id, int value) { Globals().Set(id, ShaderValue::OfInt(value)); }
// Stored as a float and cut towards zero on the way out, as in Material::GetInt.
int Shader::GetGlobalInt(int id) { return static_cast<int>(Globals().Get(id).AsFloat()); }
void Shader::SetGlobalColor(int id, const Color& value) { Globals().Set(id, ShaderValue::Of(value)); }
Color Shader::GetGlobalColor(int id) { return Globals().Get(id).AsColor(); }
void Shader::SetGlobalVector(int id, const Vector4& value) { Globals().Set(id, ShaderValue::Of(value)); }
Vector4 Shader::GetGlobalVector(int id) { return Globals().Get(id).AsVector(); }
void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) { Globals().Set(id, ShaderValue::Of(value)); }
// A missing global, or one of another kind, reads as the identity matrix.
Matrix4x4 Shader::GetGlobalMatrix(int id) { return Globals().Get(id).AsMatrix(); }
void Shader::SetGlobalTexture(int id, Texture* value) { Globals().Set(id, ShaderValue::Of(value)); }
Texture* Shader::GetGlobalTexture(int id) { return Globals().Get(id).AsTexture(); }
bool Shader::HasGlobal(int id) { return Globals().Has(id); }
// Clears the values only: the property names and their ids stay, so ids kept in statics such as
// Material::COLOR_ID() still hold.
void Shader::ResetGlobals() { Globals().Clear(); }

}  // namespace engine
