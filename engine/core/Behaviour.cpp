#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

namespace engine {

Behaviour::~Behaviour() = default;

bool Behaviour::IsActiveAndEnabled() const { return enabledCalled_; }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || IsDestroyRequested() || !GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        if (!started_) Runtime::Get().QueueStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Behaviour::InternalAwake() {
    if (awoken_) return;
    awoken_ = true;
    Runtime::Get().RegisterBehaviour(this);
    Awake();
    if (enabled_ && !enabledCalled_ && !IsDestroyRequested() && GetGameObject()->ActiveInHierarchy()) {
        enabledCalled_ = true;
        OnEnable();
        if (!started_) Runtime::Get().QueueStart(this);
    }
}

void Behaviour::InternalActivate(bool active) {
    if (active) {
        if (!awoken_) {
            InternalAwake();
        } else if (enabled_ && !enabledCalled_) {
            enabledCalled_ = true;
            OnEnable();
            if (!started_) Runtime::Get().QueueStart(this);
        }
    } else {
        if (enabledCalled_) {
            enabledCalled_ = false;
            OnDisable();
        }
        // Routines die when their object is deactivated.
        StopAllCoroutines();
    }
}

void Behaviour::InternalStart() {
    if (started_) return;
    started_ = true;
    Start();
}

void Behaviour::DestroyNow() {
    if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
    StopAllCoroutines();
    if (awoken_) OnDestroy();
    if (Runtime::Exists()) Runtime::Get().UnregisterBehaviour(this);
}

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
