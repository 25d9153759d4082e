#pragma once
// Clips made by code, an event receiver and a recording state behaviour for the animation tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace animtest {

using namespace engine;

// Every call the receivers and behaviours saw, in order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Answers animation events by name and records them with the object's name.
class EventReceiver : public Behaviour {
public:
    float level = 0.0f;
    Color tint = Color(1, 1, 1, 1);
    void Step() { Calls().push_back(GetGameObject()->name + ":Step"); }
    void Say(std::string text) { Calls().push_back(GetGameObject()->name + ":Say " + text); }
    void Count(int n) { Calls().push_back(GetGameObject()->name + ":Count " + std::to_string(n)); }
    // Properties with behaviour: every write through the setter is counted.
    float Brightness() const { return brightness_; }
    void SetBrightness(float v) {
        brightness_ = v;
        ++writes;
    }
    Vector3 Offset() const { return offset_; }
    void SetOffset(Vector3 v) {
        offset_ = v;
        ++writes;
    }
    int writes = 0;

private:
    float brightness_ = 0.0f;
    Vector3 offset_;
};

// Destroys its object at once when called: by an event, or as a state behaviour on entering its state.
class Wrecker : public Behaviour {
public:
    void Wreck() {
        Calls().push_back("wreck");
        Object::DestroyImmediate(GetGameObject());
    }
};

class WreckOnEnter : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator* animator, const AnimatorStateInfo&, int) override {
        Calls().push_back("wreck");
        Object::DestroyImmediate(animator->GetGameObject());
    }
};

// A second component with one of the same methods.
class EchoReceiver : public Behaviour {
public:
    void Step() { Calls().push_back(GetGameObject()->name + ":Echo"); }
};

// Records each state-machine call as "enter:State", "update:State", "exit:State", "machineEnter", ...
class CallLog : public StateMachineBehaviour {
public:
    std::string label;
    void OnStateEnter(Animator*, const AnimatorStateInfo&, int) override { Calls().push_back("enter:" + label); }
    void OnStateUpdate(Animator*, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator*, const AnimatorStateInfo&, int) override { Calls().push_back("exit:" + label); }
    void OnStateMachineEnter(Animator*, int) override { Calls().push_back("machineEnter:" + label); }
    void OnStateMachineExit(Animator*, int) override { Calls().push_back("machineExit:" + label); }
    int updates = 0;
};

inline void RegisterTypes() {
    auto& r = TypeRegistry::Get();
    RegisterEngineTypes(r);
    RegisterAnimationTypes(r);
    r.Register<EventReceiver, Behaviour>("EventReceiver")
        .Field("level", &EventReceiver::level)
        .Field("tint", &EventReceiver::tint)
        .Method("Step", &EventReceiver::Step)
        .Method("Say", &EventReceiver::Say)
        .Method("Count", &EventReceiver::Count)
        .Property("brightness", &EventReceiver::Brightness, &EventReceiver::SetBrightness)
        .Property("offset", &EventReceiver::Offset, &EventReceiver::SetOffset);
    r.Register<EchoReceiver, Behaviour>("EchoReceiver").Method("Step", &EchoReceiver::Step);
    r.Register<CallLog, StateMachineBehaviour>("CallLog").Field("label", &CallLog::label);
    r.Register<Wrecker, Behaviour>("Wrecker").Method("Wreck", &Wrecker::Wreck);
    r.Register<WreckOnEnter, StateMachineBehaviour>("WreckOnEnter");
}

// A clip owned by the runtime, named as given.
inline AnimationClip* MakeClip(const std::string& name, float length, WrapMode wrap) {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = wrap;
    AnimationClip* raw = clip.get();
    Runtime::Get().Own(std::move(clip));
    return raw;
}

// A clip moving the object's local x linearly from `from` to `to` over its length.
inline AnimationClip* MoveClip(const std::string& name, float length, WrapMode wrap, float from, float to,
                               const std::string& path = "") {
    AnimationClip* clip = MakeClip(name, length, wrap);
    clip->SetCurve(path, "Transform", "localPosition.x", AnimationCurve::Linear(0, from, length, to));
    return clip;
}

inline AnimationEvent ClipEvent(float time, const std::string& method,
                                SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
    AnimationEvent e;
    e.time = time;
    e.functionName = method;
    e.messageOptions = options;
    return e;
}

// Frames of 1/16 s, so clip times add up exactly.
class AnimationTest : public testsupport::EngineTest {
protected:
    static constexpr float FRAME = 0.0625f;
    void SetUp() override {
        RuntimeOptions options;
        options.frameSeconds = FRAME;
        Runtime::Create(options);
        RegisterTypes();
        Calls().clear();
    }
    // A player on a new object, with the clips and nothing playing.
    Animation* Player(const std::string& name, std::initializer_list<AnimationClip*> clipList) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<EventReceiver>();
        auto* player = go->AddComponent<Animation>();
        player->playAutomatically = false;
        for (AnimationClip* c : clipList) player->AddClip(c, c->name);
        return player;
    }
    static float X(const Component* c) { return c->GetTransform()->LocalPosition().x; }
};

}  // namespace animtest
