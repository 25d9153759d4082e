/*
 * Turns a list of manager assets into a registry of initialised copies, looked up by exact class.
 * Initialize first settles which MainManager is the registered one, then checks the list, and only
 * then clones, initialises and stores the entries in list order. The event comes last, so its
 * handlers can already look up every manager that was stored.
 */
#include "core/managers/MainManager.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "core/utility/TypeDisplayName.h"
#include "engine/core/Logger.h"

namespace CorvaneCore::Managers {

engine::Ref<MainManager> MainManager::instance;

void MainManager::Initialize() {
    MainManager* current = instance.Get();
    // A repeated call on the registered asset ends here, so the copies are not rebuilt and the
    // event is not raised again.
    if (current == this) return;
    if (current != nullptr) {
        engine::Object::Destroy(this);
        return;
    }
    // Check the whole list first: failing half-way would leave a registry that is set but never completed.
    std::unordered_set<std::type_index> classes;
    for (const auto& asset : managerList) {
        if (!asset) continue;
        const auto& manager = *asset.Get();
        if (!classes.insert(std::type_index(typeid(manager))).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        Utility::TypeDisplayName(typeid(manager)));
    }
    // Set before the copies are initialised, so a manager's set-up can already use Instance();
    // GetManager then finds only managers from earlier in the list.
    instance = this;
    initializedManagers.clear();
    for (const auto& asset : managerList) {
        if (!asset) {
            engine::Logger::Error("[MainManager] The manager list holds an empty entry.");
            continue;
        }
        std::unique_ptr<Manager> copy = asset->Clone();
        if (!copy) {
            engine::Logger::Error("[MainManager] " + asset->name + " could not be copied.");
            continue;
        }
        copy->Initialize();
        Manager* raw = copy.get();
        initializedManagers.emplace(std::type_index(typeid(*raw)), std::move(copy));
    }
    managersInitialized.Invoke();
}

}  // namespace CorvaneCore::Managers
