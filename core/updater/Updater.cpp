#include "core/updater/Updater.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/registry/TypeBuilder.h"

namespace CorvaneCore::Utility {

engine::Ref<Updater> Updater::instance;
MulticastAction<> Updater::update;
MulticastAction<> Updater::fixedUpdate;
MulticastAction<> Updater::lateUpdate;

void Updater::EnsureInstance() {
    // The events outlive the object within a run, not the run: a new runtime starts with no hooks.
    [[maybe_unused]] static const bool reset = engine::ProcessState::Register(&Updater::ResetStatics);
    if (!instance) CreateInstance();
}

void Updater::ResetStatics() {
    instance = nullptr;
    update.Clear();
    fixedUpdate.Clear();
    lateUpdate.Clear();
}

void Updater::CreateInstance() {
    engine::GameObject* object = engine::GameObject::Create("Updater");
    engine::DontDestroyOnLoad(object);
    instance = object->AddComponent<Updater>();
}

void Updater::AddUpdateEvent(const Handler& handler) {
    EnsureInstance();
    update.Add(handler);
}
void Updater::RemoveUpdateEvent(const Handler& handler) { update.Remove(handler); }

void Updater::AddFixedUpdateEvent(const Handler& handler) {
    EnsureInstance();
    fixedUpdate.Add(handler);
}
void Updater::RemoveFixedUpdateEvent(const Handler& handler) { fixedUpdate.Remove(handler); }

void Updater::AddLateUpdateEvent(const Handler& handler) {
    EnsureInstance();
    lateUpdate.Add(handler);
}
void Updater::RemoveLateUpdateEvent(const Handler& handler) { lateUpdate.Remove(handler); }

engine::RoutineHandle Updater::RunCoroutine(engine::Routine routine) {
    EnsureInstance();
    return instance->StartCoroutine(std::move(routine));
}

// Each handler is isolated: one that throws is logged and the others still run, so a single faulty hook cannot
// starve the rest (the asset system's polling among them) frame after frame.
void Updater::Raise(const MulticastAction<>& event, const char* eventName) {
    auto snapshot = event.Snapshot();
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) {
        try {
            handler();
        } catch (const std::exception& e) {
            engine::Logger::Error(std::string("[Updater] ") + eventName + " handler failed: " + e.what());
        } catch (...) {
            engine::Logger::Error(std::string("[Updater] ") + eventName + " handler failed.");
        }
    }
}

void Updater::Update() { Raise(update, "UpdateEvent"); }
void Updater::FixedUpdate() { Raise(fixedUpdate, "FixedUpdateEvent"); }
void Updater::LateUpdate() { Raise(lateUpdate, "LateUpdateEvent"); }

void Updater::RegisterType(engine::TypeRegistry& registry) { registry.Register<Updater, Behaviour>("Updater"); }

}  // namespace CorvaneCore::Utility
