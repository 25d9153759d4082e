#pragma once
// Template bodies of GameObject and Component lookups; included at the end of GameObject.h.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    for (GameObject* o : objects)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectSubtree(objects, includeInactive);
    std::vector<T*> out;
    for (GameObject* o : objects)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->Parent()) {
        GameObject* o = t->GetGameObject();
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (Transform* t = transform_; t; t = t->Parent()) {
        GameObject* o = t->GetGameObject();
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* o : Runtime::Get().AllObjectsInOrder(includeInactive))
        for (T* t : o->GetComponents<T>()) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !t->Enabled()) continue;
            }
            out.push_back(t);
        }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* o : Runtime::Get().AllObjectsInOrder(includeInactive))
        for (T* t : o->GetComponents<T>()) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !t->Enabled()) continue;
            }
            return t;
        }
    return nullptr;
}

}  // namespace engine
