/*
 * Carries a behaviour through Awake, OnEnable, Start, OnDisable and OnDestroy, with each call into
 * game code guarded. The enabled_ flag is what was asked for, while enabledCalled_ records that
 * OnEnable was called with no OnDisable since; comparing the two with the object's active state
 * keeps those calls paired. Start is only queued here and runs later through RunStart.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeAccess.h"

namespace engine {

Behaviour::~Behaviour() = default;

bool Behaviour::IsActiveAndEnabled() const { return enabledCalled_; }

// Each of these is a walk: what its calls destroy at once is freed when it returns (or when the walk around it
// ends), so nothing below reads a freed object, this one included.

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Kept even when no call follows: RunAwake and RunActivate read it later.
    enabled_ = enabled;
    // A behaviour that is going hears only its teardown's calls from now on.
    if (!awoken_ || IsGoing() || !GetGameObject()->ActiveInHierarchy()) return;
    EngineWalk walk;
    if (enabled && !enabledCalled_) CallEnable();
    else if (!enabled && enabledCalled_) CallDisable();
}

void Behaviour::CallEnable() {
    // Set before the call, so an OnEnable that disables its own behaviour gets the matching
    // OnDisable.
    enabledCalled_ = true;
    GuardedCall(this, "OnEnable", [this] { OnEnable(); });
    // Queued at each enabling until Start has run.
    if (!started_) RuntimeAccess::QueueStart(Runtime::Get(), this);
}

void Behaviour::CallDisable() {
    enabledCalled_ = false;
    GuardedCall(this, "OnDisable", [this] { OnDisable(); });
}

void Behaviour::RunAwake() {
    if (awoken_) return;
    EngineWalk walk;
    awoken_ = true;
    RuntimeAccess::RegisterBehaviour(Runtime::Get(), this);
    GuardedCall(this, "Awake", [this] { Awake(); });
    // Everything is tested again because Awake may have disabled, destroyed or deactivated its
    // object, or already caused OnEnable.
    if (enabled_ && !enabledCalled_ && !IsGoing() && GetGameObject()->ActiveInHierarchy()) CallEnable();
}

// True without a game object too, which lets callers use GetGameObject() once this is false.
bool Behaviour::IsGoing() const {
    return IsDestroyRequested() || Control()->destroyedAtOnce || !GetGameObject() || GetGameObject()->IsTearingDown();
}

void Behaviour::RunActivate(bool active) {
    EngineWalk walk;
    if (active) {
        if (!awoken_) {
            RunAwake();
        } else if (enabled_ && !enabledCalled_) {
            CallEnable();
        }
    } else {
        // OnDisable runs while the routines still exist. Disabling the behaviour alone does not
        // stop them.
        if (enabledCalled_) CallDisable();
        // Routines die when their object is deactivated.
        StopAllCoroutines();
    }
}

void Behaviour::RunStart() {
    if (started_) return;
    // Set first, so a Start that throws is not run again.
    started_ = true;
    GuardedCall(this, "Start", [this] { Start(); });
}

// OnDisable comes before OnDestroy, and a behaviour that never awoke hears no OnDestroy.
void Behaviour::DestroyNow() {
    if (enabledCalled_) CallDisable();
    StopAllCoroutines();
    if (awoken_) GuardedCall(this, "OnDestroy", [this] { OnDestroy(); });
    if (Runtime::Exists()) RuntimeAccess::UnregisterBehaviour(Runtime::Get(), this);
}

// Needs an active object but not an enabled behaviour; a refusal returns an empty handle.
RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) {
        Logger::Error("Coroutine couldn't be started because the game object '" +
                      (GetGameObject() ? GetGameObject()->name : std::string("(none)")) + "' is inactive!");
        return {};
    }
    return Runtime::Get().Routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (Runtime::Exists()) Runtime::Get().Routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (Runtime::Exists()) Runtime::Get().Routines().StopAll(this);
}

bool Behaviour::SendMessage(std::string_view method) const {
    return GetGameObject() && GetGameObject()->SendMessage(method);
}

}  // namespace engine
