// DestroyImmediate from inside each of the engine's walks (creation, activation, first frames, deactivation, scene
// loads, the frame's calls): what it destroys is taken out at once and freed when the walk is over, so the walk
// never reaches a freed object. These are meant for the address sanitizer as much as for their expectations.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::BuildObject;

namespace {

// Every call a probe hears, as "<object>.<n>/<call>" (n: the probe's place among the object's probes).
std::vector<std::string> g_heard;
// What a probe does when it hears a call, by the same key; each action runs once.
std::map<std::string, std::function<void(Behaviour*)>> g_actions;

// Passes the calls it gets to Hear, which records them and may run a test's action there, in the
// middle of the engine's own walk.
class Probe : public Behaviour {
public:
    void Awake() override { Hear("Awake"); }
    void OnEnable() override { Hear("OnEnable"); }
    void Start() override { Hear("Start"); }
    void Update() override { Hear("Update"); }
    void OnDisable() override { Hear("OnDisable"); }
    void OnDestroy() override { Hear("OnDestroy"); }

private:
    void Hear(const char* call) {
        // Counts the probes that come before this one and skips other components. With a transform
        // and two probes on "a", the probes are a.0 and a.1. The place is worked out at each call,
        // so removing an earlier probe would renumber the later ones.
        int place = 0;
        for (auto& c : GetGameObject()->Components()) {
            if (c.get() == this) break;
            if (dynamic_cast<Probe*>(c.get())) ++place;
        }
        const std::string key = GetGameObject()->name + "." + std::to_string(place) + "/" + call;
        // Recorded before the action runs, so the call is on the list even when the action
        // destroys the probe.
        g_heard.push_back(key);
        auto it = g_actions.find(key);
        if (it == g_actions.end()) return;
        // Moved out and erased before the call. The action can make other probes call Hear, which
        // looks up and erases in the same map, and it could not run twice even if the same key
        // came again.
        auto action = std::move(it->second);
        g_actions.erase(it);
        action(this);  // nothing of this probe is read after it: the action may destroy it
    }
};

// The cast avoids comparing a signed count with the unsigned numbers in the expectations.
size_t Count(const std::string& key) { return static_cast<size_t>(std::count(g_heard.begin(), g_heard.end(), key)); }

void DestroyOwnObject(Behaviour* b) { Object::DestroyImmediate(b->GetGameObject()); }

// One walk with a destroy in the middle. A run that returns an empty list has no object to follow
// by Ref; it relies on its own checks and on neverHeard instead.
struct WalkCase {
    const char* name;
    // Makes the objects (and the probes' actions), then runs the walk; returns the objects that must be gone.
    std::function<std::vector<Ref<GameObject>>(testsupport::CodeSceneSource&)> run;
    std::vector<std::string> neverHeard;  // calls the destroyed objects must not get
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkDestroy : public testsupport::EngineTest, public ::testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_heard.clear();
        g_actions.clear();
        source = std::make_shared<testsupport::CodeSceneSource>();
        Scenes::SetSource(source);
    }
    // The base class goes first, since probes may still be called during its teardown. An action
    // that never ran would otherwise stay in the global map with the Refs it captured.
    void TearDown() override {
        EngineTest::TearDown();
        g_actions.clear();
    }
    std::shared_ptr<testsupport::CodeSceneSource> source;
};

TEST_P(WalkDestroy, FreesWhatItDestroysOnlyOnceTheWalkIsOver) {
    const WalkCase& c = GetParam();
    // The setup and the walk both happen inside this call, so the walk is over when the Refs are
    // looked at.
    std::vector<Ref<GameObject>> gone = c.run(*source);
    // An action left over means that its call never came; the walk was then not interrupted and
    // the case would prove nothing.
    EXPECT_TRUE(g_actions.empty()) << "every action ran";
    for (const Ref<GameObject>& o : gone) EXPECT_FALSE(o) << "destroyed at once, gone once the walk is over";
    for (const std::string& call : c.neverHeard) EXPECT_EQ(Count(call), 0u) << call;
    // Each probe that woke is destroyed exactly once, now and at shutdown together.
    Frames(2);
    // Shut down here rather than in TearDown, so that the probes still alive get their OnDestroy
    // in time to be counted.
    Runtime::Shutdown();
    for (const std::string& key : std::vector<std::string>(g_heard)) {
        const std::string object = key.substr(0, key.find('/'));
        // Only probes that woke are held to this. A key such as "a.0/Awake" gives the object part
        // "a.0", whose OnDestroy is then counted; a probe destroyed before its Awake adds no such
        // key and is not checked.
        if (key.ends_with("/Awake")) {
            EXPECT_EQ(Count(object + "/OnDestroy"), 1u) << object;
        }
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachWalk, WalkDestroy,
    ::testing::Values(
        WalkCase{"AwakeDestroysItsObjectInAddComponent",
                 [](testsupport::CodeSceneSource&) {
                     GameObject* a = GameObject::Create("a");
                     Ref<GameObject> ref(a);
                     // The key names a probe that does not exist yet. AddComponent makes it the
                     // object's first probe and wakes it within the same call, so the object goes
                     // while AddComponent is still running.
                     g_actions["a.0/Awake"] = DestroyOwnObject;
                     EXPECT_EQ(a->AddComponent<Probe>(), nullptr) << "nothing to hand back";
                     return std::vector<Ref<GameObject>>{ref};
                 },
                 {"a.0/OnEnable", "a.0/Start"}},
        WalkCase{"AwakeDestroysItselfInAddComponent",
                 [](testsupport::CodeSceneSource&) {
                     GameObject* a = GameObject::Create("a");
                     // Destroys the component alone. The object stays, which is why the returned
                     // list is empty.
                     g_actions["a.0/Awake"] = [](Behaviour* b) { Object::DestroyImmediate(b); };
                     EXPECT_EQ(a->AddComponent<Probe>(), nullptr);
                     EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
                     EXPECT_EQ(a->Components().size(), 1u) << "only the transform is left";
                     return std::vector<Ref<GameObject>>{};
                 },
                 {"a.0/OnEnable"}},
        WalkCase{"OnEnableDestroysItsObjectInSetActive",
                 [](testsupport::CodeSceneSource&) {
                     GameObject* a = GameObject::Create("a");
                     // Inactive while the probes are added, so neither wakes yet. SetActive(true)
                     // then walks both, and the first one's OnEnable destroys the object before
                     // the second has had its Awake.
                     a->SetActive(false);
                     a->AddComponent<Probe>();
                     a->AddComponent<Probe>();
                     Ref<GameObject> ref(a);
                     g_actions["a.0/OnEnable"] = DestroyOwnObject;
                     a->SetActive(true);
                     return std::vector<Ref<GameObject>>{ref};
                 },
                 {"a.1/Awake", "a.1/OnEnable"}},
        WalkCase{"StartDestroysAnObjectNotYetStarted",
                 [](testsupport::CodeSceneSource&) {
                     GameObject::Create("a")->AddComponent<Probe>();
                     GameObject* b = GameObject::Create("b");
                     b->AddComponent<Probe>();
                     Ref<GameObject> ref(b);
                     // Start comes in the object's first frame, not from AddComponent, so the
                     // action can still be set here. The Ref is captured by value because the
                     // action is kept in a global map.
                     g_actions["a.0/Start"] = [ref](Behaviour*) { Object::DestroyImmediate(ref.Get()); };
                     Runtime::Get().Frame();
                     return std::vector<Ref<GameObject>>{ref};
                 },
                 {"b.0/Start", "b.0/Update"}},
        WalkCase{"StartDestroysItsObjectWhileALaterComponentWaits",
                 [](testsupport::CodeSceneSource&) {
                     GameObject* a = GameObject::Create("a");
                     a->AddComponent<Probe>();
                     a->AddComponent<Probe>();
                     Ref<GameObject> ref(a);
                     // The second probe on the same object is still waiting for its Start when the
                     // object goes, and must get neither that nor an update.
                     g_actions["a.0/Start"] = DestroyOwnObject;
                     Runtime::Get().Frame();
                     return std::vector<Ref<GameObject>>{ref};
                 },
                 {"a.1/Start", "a.0/Update", "a.1/Update"}},
        WalkCase{"OnDisableDestroysASiblingWhileTheParentDeactivates",
                 [](testsupport::CodeSceneSource&) {
                     GameObject* parent = GameObject::Create("parent");
                     GameObject* first = GameObject::Create("first");
                     GameObject* second = GameObject::Create("second");
                     first->GetTransform()->SetParent(parent->GetTransform());
                     second->GetTransform()->SetParent(parent->GetTransform());
                     first->AddComponent<Probe>();
                     second->AddComponent<Probe>();
                     Ref<GameObject> ref(second);
                     // The walk over the children reaches first before second, so second is
                     // destroyed before its turn. Its teardown disables it, and the walk must not
                     // disable it again.
                     g_actions["first.0/OnDisable"] = [ref](Behaviour*) { Object::DestroyImmediate(ref.Get()); };
                     parent->SetActive(false);
                     EXPECT_EQ(Count("second.0/OnDisable"), 1u) << "disabled once, by its teardown";
                     return std::vector<Ref<GameObject>>{ref};
                 },
                 {}},
        WalkCase{"AwakeDestroysAnotherRootInASceneLoad",
                 [](testsupport::CodeSceneSource& source) {
                     source.scenes["S"] = [](Scene& s) {
                         BuildObject(s, "r1")->AddComponent<Probe>();
                         BuildObject(s, "r2")->AddComponent<Probe>();
                     };
                     // Looked up by name when the action runs, because r2 is built only by the
                     // load below. r1 wakes first, so r2 must go without ever having woken.
                     g_actions["r1.0/Awake"] = [](Behaviour*) { Object::DestroyImmediate(GameObject::Find("r2")); };
                     EXPECT_TRUE(Runtime::Get().LoadSceneNow("S"));
                     EXPECT_EQ(GameObject::Find("r2"), nullptr);
                     return std::vector<Ref<GameObject>>{};
                 },
                 {"r2.0/Awake", "r2.0/OnEnable"}},
        WalkCase{"AwakeDestroysASiblingInASceneLoad",
                 [](testsupport::CodeSceneSource& source) {
                     source.scenes["S"] = [](Scene& s) {
                         GameObject* root = BuildObject(s, "root");
                         BuildObject(s, "s1", root)->AddComponent<Probe>();
                         BuildObject(s, "s2", root)->AddComponent<Probe>();
                         BuildObject(s, "s3", root)->AddComponent<Probe>();
                     };
                     // Child 1 is s2, as the three were built in the order s1, s2, s3. Removing it
                     // in mid-walk must neither wake it nor make the walk skip s3.
                     g_actions["s1.0/Awake"] = [](Behaviour* b) {
                         Object::DestroyImmediate(b->GetTransform()->Parent()->GetChild(1)->GetGameObject());
                     };
                     EXPECT_TRUE(Runtime::Get().LoadSceneNow("S"));
                     EXPECT_EQ(Count("s3.0/Awake"), 1u) << "the walk goes on past the destroyed sibling";
                     return std::vector<Ref<GameObject>>{};
                 },
                 {"s2.0/Awake"}},
        WalkCase{"UpdateDestroysALaterObject",
                 [](testsupport::CodeSceneSource&) {
                     GameObject::Create("a")->AddComponent<Probe>();
                     GameObject* b = GameObject::Create("b");
                     b->AddComponent<Probe>();
                     Ref<GameObject> ref(b);
                     // A first frame gets the Start calls over with, so the next one tests Update
                     // alone.
                     Runtime::Get().Frame();
                     // Forgets b's update from the first frame, which would break the neverHeard
                     // check. The Awake entries go too, so the common check on OnDestroy has
                     // nothing to match and this case counts it itself.
                     g_heard.clear();
                     g_actions["a.0/Update"] = [ref](Behaviour*) {
                         Object::DestroyImmediate(ref.Get());
                         // Taken out at once: still in memory for the walk, gone for the lookups.
                         ASSERT_TRUE(ref);
                         EXPECT_TRUE(ref->IsDestroyRequested());
                         EXPECT_EQ(GameObject::Find("b"), nullptr);
                         EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u) << "a's alone";
                         EXPECT_EQ(Count("b.0/OnDestroy"), 0u) << "its destroy calls come when the walk is over";
                     };
                     Runtime::Get().Frame();
                     // The frame has returned, so the walk is over and the delayed destroy call
                     // must have come, once.
                     EXPECT_EQ(Count("b.0/OnDestroy"), 1u);
                     return std::vector<Ref<GameObject>>{ref};
                 },
                 {"b.0/Update"}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Outside every walk (code between frames) a destroy is immediate: the object is gone when the call returns.
TEST_F(WalkDestroy, OutsideTheEngineCallsADestroyIsImmediate) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>();
    Ref<GameObject> ref(a);
    Object::DestroyImmediate(a);
    // No frame runs between the destroy and this check, unlike in the walks above, where the
    // object stays in memory until the walk ends.
    EXPECT_FALSE(ref);
    EXPECT_EQ(Count("a.0/OnDestroy"), 1u);
}

// A system may add others while the runtime tells the systems of a destroyed component.
class Spawning : public EngineSystem {
public:
    int heard = 0;
    void ComponentDestroyed(Component*) override {
        ++heard;
        // Enough additions that a list kept in one block of memory would very likely move while
        // the runtime walks it, which catches a walk that holds on to old positions.
        for (int i = 0; i < 40; ++i) Runtime::Get().AddSystem(std::make_unique<EngineSystem>());
    }
};

TEST_F(WalkDestroy, SystemsAddedWhileADestroyIsToldAreSafe) {
    // The runtime takes ownership; the returned pointer is borrowed and lets the test read the
    // count.
    Spawning* spawning = Runtime::Get().AddSystem(std::make_unique<Spawning>());
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>();
    Component* probe = a->GetComponent<Probe>();
    Object::DestroyImmediate(probe);                         // one component alone
    GameObject::Create("b")->ReplaceTransform<Transform>();  // a component going outside the destroy path
    Object::DestroyImmediate(a);                             // a whole object: its transform
    // One call for the probe, one for b's replaced transform and one for a's transform. The probe
    // was already gone when a was destroyed, so telling the systems of it again would make this 4.
    EXPECT_EQ(spawning->heard, 3);
}

}  // namespace
