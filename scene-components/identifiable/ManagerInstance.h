#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Object.h"

namespace CorvaneCore::LegacyManagers {

// The one live instance of a library manager component (the identifiable registry, the audio manager): found in
// the loaded scenes or made on first use, and taken over by a manager placed in a scene when there is none.
// `initialize` sets a manager up once it becomes the instance.
template <class T>
class ManagerInstance {
public:
    static bool IsLive(const T* manager) { return manager && !manager->IsDestroyRequested(); }

    // The instance when it lives; else the first live one of the loaded scenes, else a new object `objectName`
    // carrying one.
    template <class Initialize>
    static T* Ensure(engine::Ref<T>& instance, std::string_view objectName, Initialize initialize) {
        if (IsLive(instance.Get())) return instance.Get();
        T* found = nullptr;
        for (T* candidate : engine::FindObjectsOfType<T>())
            if (IsLive(candidate)) {
                found = candidate;
                break;
            }
        if (!found) found = engine::GameObject::Create(std::string(objectName))->template AddComponent<T>();
        instance = found;
        initialize(found);
        return found;
    }

    // A manager's first frame: it becomes the instance when none lives; another one warns and removes only its
    // component.
    template <class Initialize>
    static void Start(engine::Ref<T>& instance, T* self, std::string_view multipleWarning, Initialize initialize) {
        T* current = instance.Get();
        if (!IsLive(current)) {
            instance = self;
            initialize(self);
        } else if (current != self) {
            engine::Logger::Warning(multipleWarning);
            engine::Object::Destroy(self);
        }
    }
};

}  // namespace CorvaneCore::LegacyManagers
