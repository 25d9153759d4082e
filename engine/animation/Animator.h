#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class TypeRegistry;

// A state as an animator plays it.
struct AnimatorStateInfo {
    int fullPathHash = 0;   // hash of "Layer.State"
    int shortNameHash = 0;  // hash of "State"
    int tagHash = 0;
    // Whole loops in the integer part, progress through the current loop in the fraction.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    // True for the state's short name or its "Layer.State" path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
    int fullPathHash = 0;         // hash of "Source -> Destination"
    int userNameHash = 0;         // hash of the transition's own name
    float normalizedTime = 0.0f;  // progress, 0..1
    float duration = 0.0f;        // seconds
    bool anyState = false;

    bool IsUserName(std::string_view name) const;
};

struct AnimatorClipInfo {
    AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

// Plays a controller's state machine on its object. The animator moves on in the animation stage of the frame
// (or in each physics step), in this order per evaluation: requested plays and cross-fades, then per layer the
// finishing of a transition (its source's exit call), the transitions due (the destination's enter call), the
// update calls; then the pose is written, root motion applied or handed to the object's move handlers, and the IK
// handlers called for the layers that ask for it. Within one evaluation an exit always comes before the enter it
// makes room for.
class Animator : public Behaviour {
public:
    Ref<AnimatorController> controller;
    // The root's own position and rotation curves move the object by their change (see DeltaPosition).
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Playback rate of every layer; 0 freezes.
    float speed = 1.0f;

    // The name hash used for states, parameters, layers and transitions.
    static int StringToHash(std::string_view name);

    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    // Moves toward the value as a critically damped spring of damp time `dampTime` over `deltaTime`.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    // A trigger parameter reads as set or not set; writing one sets or resets it.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    // Stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name) { SetBool(StringToHash(name), true); }
    void SetTrigger(int id) { SetBool(id, true); }
    void ResetTrigger(std::string_view name) { SetBool(StringToHash(name), false); }
    void ResetTrigger(int id) { SetBool(id, false); }
    int ParameterCount() const;
    std::vector<AnimatorControllerParameter> Parameters() const;

    int LayerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running transition; all zero when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    bool HasState(int layer, int stateHash) const;

    static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();
    // Jumps to a state (short name, "Layer.State" or either's hash) at the next evaluation. Layer -1: the first
    // layer that has it. Normalised time KEEP_TIME: the current state keeps its time, another starts at 0.
    // Requests wait for the next evaluation, one per layer: a later one replaces an earlier one, except that a
    // cross-fade asked for after a play keeps the play and follows it (jump to a state, then fade on from there).
    void Play(std::string_view state, int layer = -1, float normalizedTime = KEEP_TIME);
    void Play(int stateHash, int layer = -1, float normalizedTime = KEEP_TIME);
    // Starts a transition to the state at the next evaluation, lasting a fraction of the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f);
    // The same with the duration in seconds and the destination's start time in seconds.
    void CrossFadeInFixedTime(std::string_view state, float fixedDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateHash, float fixedDuration, int layer = -1, float fixedTimeOffset = 0.0f);

    // The root motion of the last evaluation: movement in world space and turn relative to the object.
    Vector3 DeltaPosition() const { return deltaPosition_; }
    Quaternion DeltaRotation() const { return deltaRotation_; }
    // What the animator does with root motion when nothing handles it; for move handlers that want it too.
    void ApplyBuiltinRootMotion();

    // This animator's behaviours of a type (its own copies of the controller's).
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

    // Back to the controller's start: parameters at their defaults, every layer at its default state.
    void Rebind();
    // Evaluates the state machine over `deltaTime` seconds of the animator's clock; the animation stage calls it.
    void Step(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ParameterValue {
        AnimatorControllerParameterType type;
        int hash;
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;  // of the damped setter
    };
    struct Request {
        bool pending = false;
        bool crossFade = false;
        bool fixed = false;
        int state = -1;
        float duration = 0.0f;
        float time = 0.0f;
    };
    struct Layer {
        bool entered = false;
        int current = -1;
        float currentTime = 0.0f;
        float currentPrev = 0.0f;
        int next = -1;
        float nextTime = 0.0f;
        float nextPrev = 0.0f;
        // The running transition: progress 0..1 and how it was started.
        float progress = 0.0f;
        float durationSeconds = 0.0f;
        const AnimatorStateTransition* transition = nullptr;  // null for a requested cross-fade
        bool fromAnyState = false;
        float weight = 1.0f;
        Request request;
        Request followingCrossFade;           // a cross-fade asked for after the pending play
        std::vector<std::vector<int>> slots;  // per state, the pose slots of its clip
        std::vector<int> boundVersions;
        std::vector<std::vector<StateMachineBehaviour*>> stateBehaviours;
        std::vector<StateMachineBehaviour*> machineBehaviours;
    };
    enum class Call { Enter, Update, Exit };

    bool EnsureRuntime();
    const AnimatorControllerState* StateAt(int layer, int state) const;
    AnimatorStateInfo InfoOf(int layer, int state, float normalizedTime) const;
    float StateLength(int layer, int state) const;
    float StateRate(int layer, int state) const;
    bool StateLoops(int layer, int state) const;
    float ClipTime(int layer, int state, float normalizedTime) const;
    ParameterValue* Parameter(int hash);
    const ParameterValue* Parameter(int hash) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    bool Due(const AnimatorStateTransition& t, float prev, float now) const;
    bool FindState(int hash, int& layer, int& state) const;
    void QueueRequest(int hash, int layer, bool crossFade, bool fixed, float duration, float time);
    void Notify(int layer, int state, Call call, float normalizedTime);
    void NotifyMachine(int layer, bool enter);
    // The layer's pending play or cross-fade, then a cross-fade that follows a play.
    void ApplyRequest(int layer);
    void ApplyRequest(int layer, Request& pending);
    void CheckTransitions(int layer);
    void StartTransition(int layer, const AnimatorStateTransition& t, bool fromAny, bool fromNext);
    void FinishTransition(int layer);
    void WritePose();
    void RootMotion(float dt);
    void AddRootDelta(int layer, int state, float from, float to, float weight, Vector3& position, float rotation[4]);
    // False once the animator being evaluated was destroyed, or its destruction asked for, by a call it made.
    static bool Alive();

    AnimatorController* runtimeFor_ = nullptr;
    int runtimeVersion_ = -1;
    std::vector<ParameterValue> parameters_;
    std::vector<Layer> layers_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
    AnimationPose pose_;
    Vector3 deltaPosition_;
    Quaternion deltaRotation_ = Quaternion::Identity();
    std::vector<Ref<Component>> scratch_;

public:
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
