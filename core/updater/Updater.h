#pragma once

#include "core/events/MulticastAction.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace CorvaneCore::Utility {

// Lets code that is not a scene component take part in the frame: one hidden, persistent object "Updater" turns its
// frame, physics-step and after-frame calls into three static events, and runs routines for callers that own no
// component. The object is made by the first addition to an event or the first RunCoroutine; the handlers live in
// static lists, so they outlive the object and are raised again by a new one.
class Updater final : public engine::Behaviour {
public:
    using Handler = MulticastAction<>::Handler;

    // Adding makes sure the object exists; removing never makes it.
    static void AddUpdateEvent(const Handler& handler);
    static void RemoveUpdateEvent(const Handler& handler);
    static void AddFixedUpdateEvent(const Handler& handler);
    static void RemoveFixedUpdateEvent(const Handler& handler);
    static void AddLateUpdateEvent(const Handler& handler);
    static void RemoveLateUpdateEvent(const Handler& handler);

    // Starts the routine on the persistent object, so it lives as long as that object.
    static engine::RoutineHandle RunCoroutine(engine::Routine routine);

    // Makes a new persistent object "Updater" with this component.
    static void CreateInstance();

    // The live component, or null.
    static Updater* Instance() { return instance.Get(); }
    // No object and no hooks; every new runtime runs it (engine::ProcessState).
    static void ResetStatics();

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    static void EnsureInstance();
    static void Raise(const MulticastAction<>& event, const char* eventName);

    static engine::Ref<Updater> instance;
    static MulticastAction<> update;
    static MulticastAction<> fixedUpdate;
    static MulticastAction<> lateUpdate;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace CorvaneCore::Utility
