#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/managers/DataManager.h"
#include "core/pool/IPoolable.h"
#include "core/pool/ObjectPoolPreloader.h"
#include "core/pool/PoolableObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Managers::ObjectPool {

// Reuses copies of originals (object templates, scene objects, data assets): Fetch hands out a free copy (the
// one returned last) or makes one; Release takes it back after the frame's updates, inactive under
// "ObjectPool/StorageParent". A manager of MainManager; the static entry points act on its copy and log an error
// (answering null or false) when there is none. Main thread only.
class ObjectPoolManager : public Manager {
public:
    std::vector<engine::Ref<ObjectPoolPreloader>> preloaders;

    ~ObjectPoolManager() override;
    std::unique_ptr<Manager> Clone() const override;

    // The pool manager of MainManager, or null (with an error line).
    static ObjectPoolManager* ManagerInstance();

    static engine::GameObject* Fetch(engine::GameObject* original, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, bool useWorldSpace, engine::Transform* parent);
    static engine::GameObject* Fetch(engine::GameObject* original, const engine::Vector3& position, bool useWorldSpace,
                                     engine::Transform* parent);
    static engine::GameObject* Fetch(engine::GameObject* original, engine::Transform* parent, bool useWorldSpace);
    static engine::GameObject* Fetch(engine::GameObject* original, engine::Transform* parent = nullptr);

    // A copy without placement. For a component original the pool is that of its object and the result is the
    // copy's T; for anything else a copy that is not a T gives null and an error line.
    template <class T>
    static T* Fetch(engine::Object* original);
    // The scene-object forms for a component original; the result is the copy's T.
    template <class T>
    static T* FetchComponent(const T* original, const engine::Vector3& position, const engine::Quaternion& rotation,
                             bool useWorldSpace, engine::Transform* parent) {
        if (!original) return nullptr;
        engine::GameObject* copy = Fetch(original->GetGameObject(), position, rotation, useWorldSpace, parent);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* FetchComponent(const T* original, engine::Transform* parent = nullptr) {
        if (!original) return nullptr;
        engine::GameObject* copy = Fetch(original->GetGameObject(), parent);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }

    // True when the object is taken back at the end of the frame; false when it was not handed out by the pool
    // (and is no PoolableObject): it is then destroyed at once, with a warning.
    static bool Release(engine::Object* instance);
    // An IPoolable that is no engine object is released as nothing (false).
    static bool Release(IPoolable* poolable);
    static bool Release(PoolableObject* poolable) { return Release(static_cast<engine::Object*>(poolable)); }
    static void ClearAll();

    void PreloadObject(engine::Object* prefab, int numberToPreload);
    engine::Object* GetInstance(engine::Object* original);
    bool QueueReleasedInstances(engine::Object* instance);
    void ReleaseInstance(engine::Object* instance, engine::Object* original = nullptr);
    void ClearPool(engine::Object* original);
    void ClearAllInternal();
    void OnLateUpdate();

    bool IsCheckedOut(const engine::Object* copy) const;
    int FreeCount(const engine::Object* original) const;
    engine::Transform* DefaultParent() const { return defaultParent.Get(); }
    engine::Transform* StorageParent() const { return storageParent.Get(); }

protected:
    void InitializeManager() override;

private:
    struct Pool {
        std::vector<engine::Ref<engine::Object>> all;
        std::vector<engine::Ref<engine::Object>> freeStack;
    };
    Pool& GetPool(engine::Object* original);
    void ReleaseInternal(engine::Object* object);
    void Park(engine::GameObject* object);

    std::map<int, Pool> pools;  // by the original's instance id
    struct CheckedOut {
        engine::Ref<engine::Object> copy;
        engine::Ref<engine::Object> original;
    };
    std::map<int, CheckedOut> checkedOutObjects;  // by the copy's instance id
    std::vector<engine::Ref<engine::Object>> objectsToFree;
    engine::Ref<engine::Transform> defaultParent, storageParent;
    bool hooked = false;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

template <class T>
T* ObjectPoolManager::Fetch(engine::Object* original) {
    if (!original) return nullptr;
    ObjectPoolManager* manager = ManagerInstance();
    if (!manager) return nullptr;
    if (auto* component = dynamic_cast<engine::Component*>(original)) {
        auto* copy = dynamic_cast<engine::GameObject*>(manager->GetInstance(component->GetGameObject()));
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return copy ? copy->template GetComponent<T>() : nullptr;
        } else {
            return dynamic_cast<T*>(copy);
        }
    }
    engine::Object* copy = manager->GetInstance(original);
    T* typed = dynamic_cast<T*>(copy);
    if (copy && !typed) {
        // Hand it straight back: the caller cannot use it.
        if (auto* go = dynamic_cast<engine::GameObject*>(copy)) manager->Park(go);
        manager->ReleaseInstance(copy);
        engine::Logger::Error("[ObjectPool] A copy of " + original->name + " is not of the requested type.");
    }
    return typed;
}

}  // namespace CorvaneCore::Managers::ObjectPool
