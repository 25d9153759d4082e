#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Which per-frame calls a component type overrides; lets the frame loop skip the others.
enum CallbackBits : unsigned {
    CALLBACK_UPDATE = 1u << 0,
    CALLBACK_FIXED_UPDATE = 1u << 1,
    CALLBACK_LATE_UPDATE = 1u << 2,
    CALLBACK_GUI = 1u << 3,
    CALLBACK_ALL = 0xffu,
};

// Something attached to a scene object.
class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::string_view TypeName() const override;
    // Registered type name, set by whoever made the component.
    void SetTypeName(std::string_view typeName) { typeName_ = typeName; }

    unsigned CallbackMask() const { return callbackMask_; }
    void SetCallbackMask(unsigned mask) { callbackMask_ = mask; }
    int CreationOrder() const { return creationOrder_; }
    // A small number per concrete component class (its most derived type), handed out on first use; the key of
    // ComponentCast's tables.
    int ClassIndex() const {
        if (classIndex_ < 0) classIndex_ = ClassIndexOf(typeid(*this));
        return classIndex_;
    }
    static int ClassIndexOf(const std::type_info& type);

protected:
    friend class GameObject;
    friend class RuntimeAccess;
    // The engine's creation and activation calls, made by the owning scene object (RuntimeAccess::Awake).
    virtual void RunAwake() {}
    virtual void RunActivate(bool /*active*/) {}
    void DestroyNow() override;

private:
    GameObject* gameObject_ = nullptr;
    std::string_view typeName_;
    unsigned callbackMask_ = CALLBACK_ALL;
    int creationOrder_ = 0;
    mutable int classIndex_ = -1;
};

namespace detail {
// Per target type: for each component class index, how far the T inside an object of that class is from its
// Component part, or that it has none. Found once per pair by dynamic_cast, then read from the table.
inline constexpr std::ptrdiff_t CAST_UNKNOWN = std::numeric_limits<std::ptrdiff_t>::max();
inline constexpr std::ptrdiff_t CAST_NONE = std::numeric_limits<std::ptrdiff_t>::min();
template <class T>
struct CastTable {
    static inline std::vector<std::ptrdiff_t> offsets;
};
}  // namespace detail

// dynamic_cast<T*>(component) for lookups in the frame: the answer only depends on the component's concrete class
// and T, so it is worked out once per pair (dynamic_cast walks the class tree and compares type names each time).
// Main thread only, like every engine call on scene objects.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        const auto index = static_cast<size_t>(component->ClassIndex());
        auto& offsets = detail::CastTable<std::remove_cv_t<T>>::offsets;
        if (index >= offsets.size()) offsets.resize(index + 1, detail::CAST_UNKNOWN);
        std::ptrdiff_t offset = offsets[index];
        if (offset == detail::CAST_UNKNOWN) {
            auto* cast = dynamic_cast<std::remove_cv_t<T>*>(component);
            offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : detail::CAST_NONE;
            offsets[index] = offset;
        }
        return offset == detail::CAST_NONE ? nullptr
                                           : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine
