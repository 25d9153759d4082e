#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "core/managers/ManagerEnvironmentType.h"
#include "core/managers/ManagerRoot.h"
#include "core/utility/GameObjectExtensions.h"
#include "core/utility/TypeDisplayName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::LegacyManagers {

// Base of the library's singleton manager components. A manager is found or made on first use, initialised once
// (Initialize, then hung under its root), and registered as its class's static instance at its first frame; a
// later one found at that point warns "Multiple {0} in scene." and destroys its whole object.
// Subclasses that override Start call Manager::Start first.
class Manager : public engine::Behaviour {
public:
    bool initialized = false;

    virtual Manager* StaticInstance() const = 0;
    virtual void SetStaticInstance(Manager* manager) = 0;
    virtual ManagerEnvironmentType EnvironmentType() const { return ManagerEnvironmentType::Scene; }
    // The class name, for messages.
    virtual std::string Name() const { return Utility::TypeDisplayName(typeid(*this)); }
    // Initialize and hang under the root, once.
    virtual void FullInitialize();
    virtual void AddToManagerRoot();

    void Start() override;

    // The static instance when it is alive and part of the active scene; else the first active T in the loaded
    // scenes (kept objects included); else null.
    template <class T>
    static T* GetExistence(const engine::Ref<T>& staticInstance) {
        if (T* current = staticInstance.Get();
            current && Utility::GameObjectExtensions::IsPartOfActiveScene(current->GetGameObject()))
            return current;
        return engine::FindObjectOfType<T>();
    }

    // GetExistence, else a new manager, initialised at once. The static instance is set at the manager's first
    // frame, not here.
    template <class T>
    static T* EnsureExistence(const engine::Ref<T>& staticInstance) {
        if (T* existing = GetExistence(staticInstance)) return existing;
        T* created = CreateManager<T>();
        created->FullInitialize();
        return created;
    }

    // The same, the new manager copied from the template at resourcePath. A path without a template carrying a T
    // has been logged by CreateManager; a plain manager is made instead, so that a caller always gets one.
    template <class T>
    static T* EnsureExistence(const engine::Ref<T>& staticInstance, std::string_view resourcePath) {
        if (T* existing = GetExistence(staticInstance)) return existing;
        T* created = CreateManager<T>(resourcePath);
        if (!created) created = CreateManager<T>();
        created->FullInitialize();
        return created;
    }

    // A new scene object named after the class, carrying the manager.
    template <class T>
    static T* CreateManager() {
        engine::GameObject* object = engine::GameObject::Create(Utility::TypeDisplayName(typeid(T)));
        return object->AddComponent<T>();
    }

    // A copy of a template's whole object; its manager component.
    template <class T>
    static T* CreateManager(const T* original) {
        if (!original || !original->GetGameObject()) return nullptr;
        engine::GameObject* copy = engine::Instantiate(original->GetGameObject());
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // A copy of the template loaded from the built-in resources at resourcePath; null, with an error line, when
    // there is no template there or it carries no T.
    template <class T>
    static T* CreateManager(std::string_view resourcePath) {
        const engine::GameObject* original = engine::Resources::Load<engine::GameObject>(resourcePath);
        const T* manager = original ? original->GetComponent<T>() : nullptr;
        if (!manager) {
            engine::Logger::Error("No " + Utility::TypeDisplayName(typeid(T)) + " template at resource '" +
                                  std::string(resourcePath) + "'");
            return nullptr;
        }
        return CreateManager<T>(manager);
    }

protected:
    // The subclass's one-time set-up.
    virtual void Initialize() = 0;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::LegacyManagers
