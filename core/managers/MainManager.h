#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/events/MulticastAction.h"
#include "core/managers/DataManager.h"
#include "engine/core/Object.h"

namespace CorvaneCore::Managers {

// A data asset listing manager assets: its first Initialize copies each, initialises the copy and indexes the
// copies by class. Nothing in this build loads it; the constants name its place and bundle.
class MainManager final : public engine::Object {
public:
    static constexpr std::string_view MAIN_MANAGER_RELATIVE_PATH = "MainManager/MainManager.asset";
    static constexpr std::string_view MANAGER_BUNDLE_NAME = "managers";

    std::vector<engine::Ref<Manager>> managerList;

    static MainManager* Instance() { return instance.Get(); }
    static void SetInstance(MainManager* manager) { instance = manager; }

    void AddManagersInitialized(const Utility::MulticastAction<>::Handler& handler) {
        managersInitialized.Add(handler);
    }
    void RemoveManagersInitialized(const Utility::MulticastAction<>::Handler& handler) {
        managersInitialized.Remove(handler);
    }

    // Registers this asset on its first call. A list naming one class twice is refused with
    // std::invalid_argument before anything is registered, so a corrected list can be initialised afterwards.
    // A second MainManager is destroyed.
    void Initialize();

    // The initialised manager whose class is exactly T; null when none.
    template <class T>
    T* GetManager() const {
        auto it = initializedManagers.find(std::type_index(typeid(T)));
        return it == initializedManagers.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<Manager>> initializedManagers;
    Utility::MulticastAction<> managersInitialized;
    static engine::Ref<MainManager> instance;
};

}  // namespace CorvaneCore::Managers
