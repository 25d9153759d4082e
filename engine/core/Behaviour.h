#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Collision;

// A component with an enabled flag and the engine's callbacks. Game scripts derive from it.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    bool HasAwoken() const { return awoken_; }

    // Runs the routine on this component until its first wait; it dies with the component's object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls a method registered under that name on every behaviour of this object (animation events, callbacks).
    // Returns false when no behaviour has it.
    bool SendMessage(std::string_view method) const;

    // The engine's calls, in the order of a component's life.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    void RunAwake() override;
    void RunActivate(bool active) override;
    void DestroyNow() override;

private:
    friend class RuntimeAccess;
    void RunStart();
    void CallEnable();
    void CallDisable();
    // Destroy-requested, or taken out with its object.
    bool IsGoing() const;
    int runtimeIndex_ = -1;
    int callIndex_[4] = {-1, -1, -1, -1};  // slots in the runtime's per-call lists
    bool startQueued_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
};

// The per-frame calls a type overrides, found at compile time.
template <class T>
constexpr unsigned CallbackMaskOf() {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        unsigned mask = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= CALLBACK_UPDATE;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= CALLBACK_FIXED_UPDATE;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= CALLBACK_LATE_UPDATE;
        if (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) mask |= CALLBACK_GUI;
        return mask;
    } else {
        return 0;
    }
}

}  // namespace engine
