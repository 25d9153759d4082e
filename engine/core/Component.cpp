/*
 * Answers a component's questions through its game object, with fallbacks when it has none, and
 * numbers component types.
 */
#include "engine/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

std::string_view DemangledName(const std::type_info& type);

Component::~Component() = default;

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

const std::string& Component::Tag() const {
    // Static because a reference to it is returned.
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return Tag() == tag; }

std::string_view Component::TypeName() const { return typeName_.empty() ? DemangledName(typeid(*this)) : typeName_; }

void Component::DestroyNow() {}

// Numbers types from 0 in the order they are first asked for; a known type keeps its number, as
// try_emplace changes nothing then.
int Component::ClassIndexOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> indices;
    return indices.try_emplace(type, static_cast<int>(indices.size())).first->second;
}

}  // namespace engine
