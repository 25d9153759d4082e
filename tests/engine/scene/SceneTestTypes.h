#pragma once
// Component and record types that use every field kind, registered for the scene tests.

#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/registry/CallbackList.h"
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

// Registers the engine's types and these (compiled once, in SceneTestTypes.cpp).
void RegisterTestTypes();

}  // namespace scenetest
