/*
 * Gives each object a shared control block with its id and a pointer back, which the destructor
 * clears so that handles read as null. Destroy calls go on to the runtime's object store and do
 * nothing when no runtime exists.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/ObjectStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"

namespace engine {
namespace {
int g_lastInstanceId = 0;
}

Object::Object() : control_(std::make_shared<ObjectControl>()) {
    control_->object = this;
    control_->instanceId = ++g_lastInstanceId;
}

Object::~Object() { control_->object = nullptr; }

std::string_view DemangledName(const std::type_info& type) {
    static std::mutex mutex;
    // Keeps each name for the life of the process: the returned view points into the map, whose
    // entries stay put when it grows.
    static std::unordered_map<const std::type_info*, std::string> names;
    std::lock_guard lock(mutex);
    auto it = names.find(&type);
    if (it != names.end()) return it->second;
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    std::free(text);
    // Drops the namespace, engine::Object giving Object; a template name stays whole, as its last
    // :: may lie inside the arguments.
    if (auto pos = name.rfind("::"); pos != std::string::npos && name.rfind('<') == std::string::npos)
        name = name.substr(pos + 2);
    return names.emplace(&type, std::move(name)).first->second;
}

std::string_view Object::TypeName() const { return DemangledName(typeid(*this)); }

void Object::Destroy(Object* object) { Destroy(object, 0.0f); }

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || !Runtime::Exists()) return;
    RuntimeAccess::Objects(Runtime::Get()).RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (Runtime::Exists()) {
        RuntimeAccess::Objects(Runtime::Get()).DestroyImmediate(object);
    }
}

void Object::DestroyNow() {}

}  // namespace engine
