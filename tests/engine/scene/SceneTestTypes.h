#pragma once
// Component and record types that use every field kind, registered for the scene tests.

#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/registry/CallbackList.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/ScriptableAsset.h"
#include "engine/resources/TextAsset.h"

namespace scenetest {

using namespace engine;

// What the lifecycle calls did, in order: "Awake:Name", "Enable:Name", "Start:Name", ...
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

enum class Mode { Off = 0, On = 1, Auto = 5 };

struct Inner {
    int count = 0;
    std::string label;
    Ref<GameObject> target;
};

class DataRecord : public ScriptableAsset {
public:
    int level = 1;
    std::string title;
    Ref<DataRecord> next;  // may point at itself
};

class Probe : public Behaviour {
public:
    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    double precise = 0.25;
    std::string label = "probe";
    Mode mode = Mode::Off;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion rotation = Quaternion::Identity();
    Color tint = Color(1, 1, 1, 1);
    Rect area;
    Bounds box;
    std::vector<int> numbers;
    std::vector<Inner> inners;
    Inner inner;
    Ref<GameObject> other;
    Ref<Transform> otherTransform;
    Ref<Probe> otherProbe;
    Ref<GameObject> prefab;
    Ref<DataRecord> data;
    Ref<TextAsset> text;
    std::vector<Ref<GameObject>> targets;
    CallbackList onFire;
    CallbackList1<float> onValue;

    // Set by the methods below (called by name).
    int pings = 0;
    float lastValue = 0;
    std::string lastLabel;
    Ref<GameObject> lastTarget;

    void Ping() { ++pings; }
    void SetValue(float v) { lastValue = v; }
    void SetLabel(std::string s) { lastLabel = std::move(s); }
    void SetTarget(GameObject* g) { lastTarget = g; }

    void Awake() override { Calls().push_back("Awake:" + GetGameObject()->name); }
    void OnEnable() override { Calls().push_back("Enable:" + GetGameObject()->name); }
    void Start() override { Calls().push_back("Start:" + GetGameObject()->name); }
    void OnDisable() override { Calls().push_back("Disable:" + GetGameObject()->name); }
};

// Switches its own object off in its creation call.
class SelfDeactivator : public Behaviour {
public:
    void Awake() override {
        Calls().push_back("Awake:" + GetGameObject()->name);
        GetGameObject()->SetActive(false);
    }
};

// An interface that components implement, and the components around it: a reference field of the interface type
// holds the component on the named object that implements it.
class ISignal {
public:
    virtual ~ISignal() = default;
    virtual int Strength() const = 0;
};

class Plain : public Behaviour {};

class Signal : public Behaviour, public ISignal {
public:
    int strength = 1;
    int Strength() const override { return strength; }
};

class Listener : public Behaviour {
public:
    Ref<ISignal> signal;
    std::vector<Ref<ISignal>> signals;
};

inline void RegisterTestTypes() {
    auto& r = TypeRegistry::Get();
    RegisterEngineTypes(r);
    r.Enum<Mode>("TestMode", {{"Off", 0}, {"On", 1}, {"Auto", 5}});
    r.Register<Inner>("TestInner")
        .Field("count", &Inner::count)
        .Field("label", &Inner::label)
        .Field("target", &Inner::target);
    r.Register<DataRecord, ScriptableAsset>("TestDataRecord")
        .Field("level", &DataRecord::level)
        .Field("title", &DataRecord::title)
        .Field("next", &DataRecord::next);
    r.Register<Probe, Behaviour>("Probe")
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("precise", &Probe::precise)
        .Field("label", &Probe::label)
        .Field("mode", &Probe::mode)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("v4", &Probe::v4)
        .Field("rotation", &Probe::rotation)
        .Field("tint", &Probe::tint)
        .Field("area", &Probe::area)
        .Field("box", &Probe::box)
        .Field("numbers", &Probe::numbers)
        .Field("inners", &Probe::inners)
        .Field("inner", &Probe::inner)
        .Field("other", &Probe::other)
        .Field("otherTransform", &Probe::otherTransform)
        .Field("otherProbe", &Probe::otherProbe)
        .Field("prefab", &Probe::prefab)
        .Field("data", &Probe::data)
        .Field("text", &Probe::text)
        .Field("targets", &Probe::targets)
        .Field("onFire", &Probe::onFire)
        .Field("onValue", &Probe::onValue)
        .Method("Ping", &Probe::Ping)
        .Method("SetValue", &Probe::SetValue)
        .Method("SetLabel", &Probe::SetLabel)
        .Method("SetTarget", &Probe::SetTarget);
    r.Register<SelfDeactivator, Behaviour>("SelfDeactivator");
    r.Register<Plain, Behaviour>("Plain");
    r.Register<Signal, Behaviour>("Signal").Field("strength", &Signal::strength);
    r.Register<Listener, Behaviour>("Listener").Field("signal", &Listener::signal).Field("signals", &Listener::signals);
}

}  // namespace scenetest
