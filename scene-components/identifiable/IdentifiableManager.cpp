/*
 * Keeps one map entry per identifier and a list of state behaviours, both reached through a single
 * instance that the static calls find or make on demand. A state behaviour enters the list only
 * after the map has accepted it. Destruction leaves entries in place, so liveness is tested at
 * lookup.
 */
#include "scene-components/identifiable/IdentifiableManager.h"

#include <algorithm>

#include "core/managers/ManagerRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeRegistry.h"
#include "scene-components/identifiable/ManagerInstance.h"
#include "scene-components/identifiable/StateBehaviour.h"

namespace CorvaneCore::LegacyManagers {

using Identifiable::IIdentifiable;
using Identifiable::StateBehaviour;

engine::Ref<IdentifiableManager> IdentifiableManager::instance;

// The raw pointer is not cleared on destruction, so the weak handle decides whether it may be
// used.
IIdentifiable* IdentifiableManager::Entry::Live() const { return object ? identifiable : nullptr; }

IdentifiableManager* IdentifiableManager::Instance() {
    EnsureExistence();
    return instance.Get();
}

void IdentifiableManager::EnsureExistence() {
    ManagerInstance<IdentifiableManager>::Ensure(instance, OBJECT_NAME,
                                                 [](IdentifiableManager* manager) { manager->Initialize(); });
}

void IdentifiableManager::Initialize() {
    // A second run would empty the map and list, losing whatever has registered since the first.
    if (initialized_) return;
    initialized_ = true;
    identifiables.clear();
    stateBehaviours.clear();
    stateBehaviours.reserve(STATE_BEHAVIOUR_CAPACITY);
    ManagerRoot::Add(GetTransform(), ManagerRoot::SceneRoot());
}

void IdentifiableManager::Start() {
    // Components may register before this runs; if Ensure has already picked this manager, it is
    // the instance and nothing changes here.
    ManagerInstance<IdentifiableManager>::Start(instance, this, MULTIPLE_MANAGERS_WARNING,
                                                [](IdentifiableManager* manager) { manager->Initialize(); });
}

void IdentifiableManager::Add(StateBehaviour* behaviour) { Instance()->AddInternal(behaviour); }
void IdentifiableManager::Add(IIdentifiable* identifiable) { Instance()->AddInternal(identifiable); }

bool IdentifiableManager::AddInternal(IIdentifiable* identifiable) {
    if (!identifiable) return false;
    const int16_t id = identifiable->Identifier();
    if (id == static_cast<int16_t>(Identifiable::Identifier::None) ||
        id == static_cast<int16_t>(Identifiable::Identifier::Ignore) ||
        id == static_cast<int16_t>(Identifiable::Identifier::Error))
        return false;
    auto* object = dynamic_cast<engine::Object*>(identifiable);
    if (!object) {
        engine::Logger::Warning("Identifier " + std::to_string(id) + " not registered: only engine objects can be.");
        return false;
    }
    auto it = identifiables.find(id);
    if (it != identifiables.end()) {
        // The same component registering again under its key is refused too, so that call adds no
        // second list entry.
        if (it->second.Live()) return false;  // the first registration wins
        it->second = Entry{engine::Ref<engine::Object>(object), identifiable};
        return true;
    }
    identifiables.emplace(id, Entry{engine::Ref<engine::Object>(object), identifiable});
    return true;
}

bool IdentifiableManager::AddInternal(StateBehaviour* behaviour) {
    // The cast selects the map overload; without it this function would call itself forever. If a
    // live component holds identifier 7, a second behaviour with 7 is refused here and stays out
    // of the list.
    if (!AddInternal(static_cast<IIdentifiable*>(behaviour))) return false;
    stateBehaviours.emplace_back(behaviour);
    return true;
}

void IdentifiableManager::Remove(StateBehaviour* behaviour) {
    if (!behaviour) return;
    auto& list = Instance()->stateBehaviours;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const engine::Ref<StateBehaviour>& entry) { return entry.Get() == behaviour; });
    // Erasing keeps the order but shifts later entries, so do not call this while iterating over
    // StateBehaviours().
    if (it != list.end()) list.erase(it);
    Remove(static_cast<IIdentifiable*>(behaviour));
}

void IdentifiableManager::Remove(IIdentifiable* identifiable) {
    if (!identifiable) return;
    auto& map = Instance()->identifiables;
    // The lookup uses the identifier reported now, so removal has to happen before that identifier
    // changes.
    auto it = map.find(identifiable->Identifier());
    if (it != map.end() && it->second.identifiable == identifiable && it->second.object) map.erase(it);
}

std::vector<engine::Ref<StateBehaviour>>& IdentifiableManager::StateBehaviours() { return Instance()->stateBehaviours; }

void IdentifiableManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<IdentifiableManager, engine::Behaviour>("IdentifiableManager");
}

}  // namespace CorvaneCore::LegacyManagers
