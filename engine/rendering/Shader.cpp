/*
 * Keeps the shader data shared by the whole process: the built-in shaders, the table that gives
 * property names their ids, and the global property values. Find searches the built-ins by name.
 * The global setters and getters work on ids; the float pair also takes a name, which goes through
 * PropertyToID first. Each of the three stores is a function-local static, built on its first use.
 */
#include "engine/rendering/Shader.h"

#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/rendering/MaterialValues.h"

namespace engine {
namespace {

// A two-way table: an id is the index of its name in names, and ids leads from the name back to
// that index. Entries are only ever added, so an id keeps its meaning until the process ends. A
// deque keeps references to its strings valid while it grows at the end, which PropertyName relies
// on.
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names;
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// The built-in programs live for the whole process: materials in every runtime point at them.
std::vector<std::unique_ptr<Shader>>& BuiltIns() {
    // Filled by push_back inside a lambda because an initializer list would have to copy its
    // elements, and a unique_ptr cannot be copied.
    static std::vector<std::unique_ptr<Shader>> shaders = [] {
        std::vector<std::unique_ptr<Shader>> s;
        s.push_back(std::make_unique<Shader>("Lit", ShaderProgram::Lit, BlendMode::Opaque, true, Shader::QUEUE_GEOMETRY));
        s.push_back(std::make_unique<Shader>("Unlit", ShaderProgram::Unlit, BlendMode::Opaque, true, Shader::QUEUE_GEOMETRY));
        s.push_back(std::make_unique<Shader>("Transparent", ShaderProgram::Transparent, BlendMode::Alpha, false,
                                             Shader::QUEUE_TRANSPARENT));
        s.push_back(std::make_unique<Shader>("Additive", ShaderProgram::Additive, BlendMode::Additive, false,
                                             Shader::QUEUE_TRANSPARENT));
        s.push_back(std::make_unique<Shader>("Skybox", ShaderProgram::Skybox, BlendMode::Opaque, false,
                                             Shader::QUEUE_BACKGROUND));
        // Its queue value is one below that of Transparent, Additive and Text.
        s.push_back(std::make_unique<Shader>("Projector", ShaderProgram::Projector, BlendMode::Multiply, false,
                                             Shader::QUEUE_TRANSPARENT - 1));
        s.push_back(std::make_unique<Shader>("Text", ShaderProgram::Text, BlendMode::Alpha, false, Shader::QUEUE_TRANSPARENT));
        return s;
    }();
    return shaders;
}

MaterialValues& Globals() {
    static MaterialValues globals;
    // Being static, this registers ResetGlobals once, on the first use of the globals, and not on
    // each call.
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
    // The prefix is optional and taken off once; substr stops at the end of a shorter name, so
    // that simply fails to match.
    if (shaderName.substr(0, PREFIX.size()) == PREFIX) shaderName.remove_prefix(PREFIX.size());
    for (auto& s : BuiltIns())
        if (s->name == shaderName) return s.get();
    return nullptr;
}

int Shader::PropertyToID(std::string_view propertyName) {
    PropertyNames& n = Names();
    // One lock spans both the search and the insertion, so two threads asking for the same new
    // name get the same id.
    std::lock_guard lock(n.mutex);
    auto it = n.ids.find(std::string(propertyName));
    if (it != n.ids.end()) return it->second;
    // The size before adding is the new name's index: the first name gets 0, the next 1.
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(propertyName);
    n.ids.emplace(n.names.back(), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    // An id that was never given out yields the empty string. The reference outlives the lock,
    // since stored names are neither moved nor removed.
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[id] : none;
}

void Shader::SetGlobalFloat(std::string_view propertyName, float value) { SetGlobalFloat(PropertyToID(propertyName), value); }
void Shader::SetGlobalFloat(int id, float value) { Globals().Set(id, ShaderValue::Of(value)); }
float Shader::GetGlobalFloat(std::string_view propertyName) { return GetGlobalFloat(PropertyToID(propertyName)); }
float Shader::GetGlobalFloat(int id) { return Globals().Get(id).AsFloat(); }
void Shader::SetGlobalColor(int id, const Color& value) { Globals().Set(id, ShaderValue::Of(value)); }
Color Shader::GetGlobalColor(int id) { return Globals().Get(id).AsColor(); }
void Shader::SetGlobalVector(int id, const Vector4& value) { Globals().Set(id, ShaderValue::Of(value)); }
Vector4 Shader::GetGlobalVector(int id) { return Globals().Get(id).AsVector(); }
void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) { Globals().Set(id, ShaderValue::Of(value)); }
Matrix4x4 Shader::GetGlobalMatrix(int id) { return Globals().Get(id).AsMatrix(); }
void Shader::SetGlobalTexture(int id, Texture* value) { Globals().Set(id, ShaderValue::Of(value)); }
Texture* Shader::GetGlobalTexture(int id) { return Globals().Get(id).AsTexture(); }
bool Shader::HasGlobal(int id) { return Globals().Has(id); }
// Clears the values only; the name table stays, so ids that callers have kept still fit their
// names.
void Shader::ResetGlobals() { Globals().Clear(); }

}  // namespace engine
