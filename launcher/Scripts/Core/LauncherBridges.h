#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace Corvane::Launcher {

// The implementations of ILauncherBridge the application holds, in registration order. The launcher's model asks
// each in turn for a bridge: a plain class is constructed; a scene component already active in the open scenes is
// used, and a missing one is made on a new scene object. The last bridge found wins.
class LauncherBridges {
public:
    struct Factory {
        std::string typeName;
        bool isComponent = false;
        // A scene component: the active one in the open scenes, else null.
        std::function<ILauncherBridge*()> findInScenes;
        // A scene component: added to `holder` (its creation step runs at once). A plain class: a new instance.
        std::function<ILauncherBridge*(engine::GameObject* holder)> addTo;
        std::function<std::shared_ptr<ILauncherBridge>()> construct;
    };

    template <class T>
    static void RegisterComponent(std::string typeName) {
        Factory factory;
        factory.typeName = std::move(typeName);
        factory.isComponent = true;
        factory.findInScenes = [] { return static_cast<ILauncherBridge*>(engine::FindObjectOfType<T>()); };
        factory.addTo = [](engine::GameObject* holder) {
            return static_cast<ILauncherBridge*>(holder->AddComponent<T>());
        };
        Register(std::move(factory));
    }
    template <class T>
    static void RegisterPlain(std::string typeName) {
        Factory factory;
        factory.typeName = std::move(typeName);
        factory.construct = [] { return std::static_pointer_cast<ILauncherBridge>(std::make_shared<T>()); };
        Register(std::move(factory));
    }

    // A second registration of a type name replaces the first in its place.
    static void Register(Factory factory);
    static const std::vector<Factory>& All();
    // Tests.
    static void Clear();
};

}  // namespace Corvane::Launcher
