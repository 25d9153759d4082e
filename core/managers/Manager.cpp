/*
 * Gives manager components their common start-up: one-time set-up, a place under a root object,
 * and registration of the first instance to start. FullInitialize may run before Start, as
 * EnsureExistence does; the call made by Start then returns at once.
 */
#include "core/managers/Manager.h"

#include "core/utility/TextFormat.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::LegacyManagers {

void Manager::FullInitialize() {
    if (initialized) return;
    Initialize();
    AddToManagerRoot();
    // Set last, so a set-up that throws leaves the manager uninitialised and a later call tries
    // again.
    initialized = true;
}

void Manager::AddToManagerRoot() { ManagerRoot::Add(GetTransform(), EnvironmentType()); }

void Manager::Start() {
    Manager* current = StaticInstance();
    if (current == nullptr) {
        SetStaticInstance(this);
        FullInitialize();
    } else if (current != this) {
        engine::Logger::Warning(Utility::FormatText("Multiple {0} in scene.", {Name()}));
        engine::Object::Destroy(GetGameObject());
    }
}

void Manager::RegisterType(engine::TypeRegistry& registry) { registry.Register<Manager, Behaviour>("Manager"); }

}  // namespace CorvaneCore::LegacyManagers
