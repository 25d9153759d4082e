#pragma once

#include <string>
#include <string_view>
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

    // Engine internals: called by the owning scene object.
    virtual void InternalAwake() {}
    virtual void InternalActivate(bool active) {}
    unsigned CallbackMask() const { return callbackMask_; }
    void SetCallbackMask(unsigned mask) { callbackMask_ = mask; }
    int CreationOrder() const { return creationOrder_; }

protected:
    friend class GameObject;
    friend class Runtime;
    void DestroyNow() override;

private:
    GameObject* gameObject_ = nullptr;
    std::string_view typeName_;
    unsigned callbackMask_ = CALLBACK_ALL;
    int creationOrder_ = 0;
};

}  // namespace engine
