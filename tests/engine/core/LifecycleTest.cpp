/*
 * Checks the order in which behaviours get their calls and how scene loads, unloads and destroys
 * fit into the frame. Recorder components append "id.Call" to one shared log; a test builds
 * objects directly or through scene functions registered by name, advances whole frames, then
 * takes the log and compares it. Scene loads asked for through Scenes take effect at the end of a
 * frame, so a test must run frames before it looks at the result. Loads that fail, wait for
 * permission or are asked for from inside a call are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::BuildObject;

namespace {

// One log for all recorders, so it shows the order of calls across objects and not just within
// one.
std::vector<std::string> g_calls;
// Handed to the next Recorder through its member initializer, because AddComponent takes no
// constructor arguments here. Set it before each AddComponent.
std::string g_nextId;

class Recorder : public Behaviour {
public:
    std::string id = g_nextId;
    bool deactivateSelfInAwake = false;
    void Awake() override {
        g_calls.push_back(id + ".Awake");
        // Runs before this component's OnEnable, so the object is already inactive when the engine
        // would go on to that call.
        if (deactivateSelfInAwake) GetGameObject()->SetActive(false);
    }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnGUI() override { g_calls.push_back(id + ".OnGUI"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

Recorder* AddRecorder(GameObject* o, const std::string& id) {
    g_nextId = id;  // creation calls run inside AddComponent on a live object
    return o->AddComponent<Recorder>();
}

// Each test starts with an empty log and its own scene source, so scenes registered by one test
// are not found by the next.
class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        source = std::make_shared<testsupport::CodeSceneSource>();
        Scenes::SetSource(source);
    }
    // Returns the calls made since the last Take and empties the log, so each expectation covers
    // one stretch of the test. A second Take without a frame or other action in between gives an
    // empty list.
    std::vector<std::string> Take() {
        auto out = g_calls;
        g_calls.clear();
        return out;
    }
    std::shared_ptr<testsupport::CodeSceneSource> source;
};

TEST_F(LifecycleTest, SceneLoadRunsEveryCreationCallThenLoadedNotificationThenFirstFrame) {
    // While a scene is being built, adding a component makes no creation calls. They run once the
    // whole scene stands, in hierarchy order, which is why "off" can still be deactivated after
    // its recorder was added.
    source->scenes["A"] = [](Scene& s) {
        GameObject* root = BuildObject(s, "Root");
        AddRecorder(root, "root");
        GameObject* child = BuildObject(s, "Child", root);
        AddRecorder(child, "child");
        GameObject* off = BuildObject(s, "Off");
        AddRecorder(off, "off");
        off->SetActive(false);
        AddRecorder(BuildObject(s, "Second"), "second");
    };
    Scenes::SceneLoaded() += Delegate<Scene*, LoadSceneMode>::Callable(
        [](Scene* s, LoadSceneMode) { g_calls.push_back("loaded " + s->Name()); });
    Scenes::Load("A");
    EXPECT_TRUE(Take().empty()) << "a synchronous load takes effect at the end of the frame";
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                                                "second.Awake", "second.OnEnable", "loaded A"}));
    // Start belongs to the frame after the load, so the list above ends with the loaded notice.
    Frames(1);
    auto calls = Take();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "root.Start");
    EXPECT_EQ(calls[1], "child.Start");
    EXPECT_EQ(calls[2], "second.Start");
    // Inactive objects get nothing until activated.
    for (auto& c : calls) EXPECT_EQ(c.find("off."), std::string::npos) << c;
    // With inactive objects included the order is Root, Child, Off, Second, so index 2 is Off.
    // Activating it makes its creation calls at once, without a frame.
    Runtime::Get().AllObjectsInOrder(true)[2]->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectDeactivatedInItsOwnCreationStopsTheSubtree) {
    source->scenes["A"] = [](Scene& s) {
        GameObject* root = BuildObject(s, "Root");
        // Setting the flag after adding works because Awake waits until the scene is built; on a
        // live object it would already have run.
        AddRecorder(root, "first")->deactivateSelfInAwake = true;
        AddRecorder(root, "second");
        AddRecorder(BuildObject(s, "Child", root), "child");
    };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
    // The first Awake turned Root off, so that component gets no OnEnable, and neither its sibling
    // component nor the child gets an Awake.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Awake"}));
}

TEST_F(LifecycleTest, FrameOrderWithPhysicsStepsAndDestroyAtTheEnd) {
    GameObject* o = GameObject::Create("Probe");
    Recorder* r = AddRecorder(o, "p");
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"})) << "creation runs at once";
    Time::SetFixedDeltaTime(1.0f / 60.0f);  // exactly one step per virtual frame
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnGUI"}));
    // These handles read as false once their object is gone; the raw pointers r and o would dangle
    // after the next frame.
    Ref<Recorder> handle(r);
    Ref<GameObject> objectHandle(o);
    Object::Destroy(o);
    EXPECT_TRUE(handle) << "still alive until the end of the frame";
    EXPECT_TRUE(Take().empty());
    Frames(1);
    // Only the tail is checked, since the frame's ordinary calls may stand before it. OnDisable
    // must come directly before OnDestroy.
    auto calls = Take();
    EXPECT_EQ(calls.back(), "p.OnDestroy");
    EXPECT_EQ(calls[calls.size() - 2], "p.OnDisable");
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
    EXPECT_EQ(GameObject::Find("Probe"), nullptr);
}

TEST_F(LifecycleTest, TimeScaleSixRunsSeveralStepsAndZeroRunsNone) {
    GameObject* o = GameObject::Create("Probe");
    AddRecorder(o, "p");
    Frames(1);
    Take();
    // Counts the physics steps since the last Take, and empties the log as it does so.
    auto steps = [&] {
        int n = 0;
        for (auto& c : Take()) n += c == "p.FixedUpdate";
        return n;
    };
    // Each frame now adds 6/60 = 0.1 s of game time, which is 5 steps of 0.02 s, so ten frames
    // give 50.
    Time::SetTimeScale(6);
    Frames(10);
    EXPECT_EQ(steps(), 50) << "10 frames of 1/60 s at scale 6 are 1 s of game time";
    Time::SetTimeScale(0);
    Frames(5);
    auto calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.Update"), 5) << "frame calls go on while paused";
}

TEST_F(LifecycleTest, DisablingAndEnablingCallsOnDisableAndOnEnableAndStartWaitsForEnable) {
    GameObject* o = GameObject::Create("Probe");
    Recorder* r = AddRecorder(o, "p");
    // Disabled before its first frame, the component still owes its Start. The two frames below
    // must not pay it; enabling again does, after a second OnEnable.
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    r->SetEnabled(true);
    Frames(1);
    auto calls = Take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "p.OnEnable");
    EXPECT_EQ(calls[1], "p.Start");
}

TEST_F(LifecycleTest, KeptObjectsSurviveASingleLoadAndOthersAreDestroyed) {
    source->scenes["A"] = [](Scene& s) { AddRecorder(BuildObject(s, "Temp"), "temp"); };
    source->scenes["B"] = [](Scene& s) { AddRecorder(BuildObject(s, "New"), "new"); };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
    GameObject* kept = GameObject::Create("Kept");
    GameObject* child = GameObject::Create("KeptChild");
    // The parent must be set first: the call below keeps whatever root the child has at that
    // moment.
    child->GetTransform()->SetParent(kept->GetTransform());
    DontDestroyOnLoad(child);  // applies to the root
    Scenes::Load("B");
    Frames(1);
    EXPECT_NE(GameObject::Find("/Kept/KeptChild"), nullptr);
    EXPECT_EQ(GameObject::Find("Temp"), nullptr);
    EXPECT_NE(GameObject::Find("New"), nullptr);
    EXPECT_EQ(Scenes::Active()->Name(), "B");
    // Only the child was passed to DontDestroyOnLoad, yet its root has moved to the persistent
    // scene.
    EXPECT_EQ(kept->GetScene(), Scenes::Persistent());
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    source->scenes["A"] = [](Scene& s) { BuildObject(s, "A-root"); };
    source->scenes["B"] = [](Scene& s) { BuildObject(s, "B-root"); };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
    int loadedCount = 0;
    // Added after A was loaded, so the count of 1 at the end stands for B alone.
    Scenes::SceneLoaded() += Delegate<Scene*, LoadSceneMode>::Callable([&](Scene*, LoadSceneMode) { ++loadedCount; });
    auto op = Scenes::LoadAsync("B");
    ASSERT_TRUE(op);
    // Must be set before the next frame, or the load could activate before the hold applies.
    op->SetAllowSceneActivation(false);
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_LE(op->Progress(), 0.9f);
        EXPECT_FALSE(op->IsDone());
    }
    // The loop only sets an upper bound; this shows that loading did reach the holding point.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_NE(GameObject::Find("A-root"), nullptr);
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(GameObject::Find("A-root"), nullptr);
    EXPECT_NE(GameObject::Find("B-root"), nullptr);
    EXPECT_EQ(loadedCount, 1);
}

// A load that cannot be made still ends, as failed: whoever awaits it goes on.
class FailingSource : public testsupport::CodeSceneSource {
public:
    bool failPrepare = false;
    // A null result with an error text fails the load before any scene is touched.
    std::shared_ptr<void> Prepare(const std::string& name, std::string& error) override {
        if (failPrepare) {
            error = "the file is broken";
            return nullptr;
        }
        return CodeSceneSource::Prepare(name, error);
    }
    bool Build(const std::shared_ptr<void>& prepared, Scene& scene, std::string& error) override {
        // The cast relies on the base Prepare handing back the scene name as a std::string.
        // Returning before the base Build means the scene's function does not run, so none of its
        // objects are made.
        if (*std::static_pointer_cast<std::string>(prepared) == "Unbuildable") {
            error = "an object could not be made";
            return false;
        }
        return CodeSceneSource::Build(prepared, scene, error);
    }
};

class Awaiter : public Behaviour {
public:
    // Must be set before Wait starts, because the coroutine awaits whatever is held here.
    std::shared_ptr<AsyncOperation> operation;
    bool resumed = false;
    Routine Wait() {
        co_await operation;
        // Reached only once the awaited operation lets the coroutine go on, so the flag shows that
        // a failure wakes its waiter too.
        resumed = true;
    }
};

TEST_F(LifecycleTest, AFailedAsyncLoadCompletesAsFailedAndItsAwaiterGoesOn) {
    auto failing = std::make_shared<FailingSource>();
    Scenes::SetSource(failing);
    failing->scenes["A"] = [](Scene& s) { BuildObject(s, "A-root"); };
    failing->scenes["Unbuildable"] = [](Scene& s) { BuildObject(s, "never"); };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
    struct Case {
        const char* name;
        bool failPrepare;
        const char* scene;
        const char* error;
    };
    for (const Case& c : {Case{"unreadable", true, "A", "the file is broken"},
                          Case{"unbuildable", false, "Unbuildable", "an object could not be made"}}) {
        SCOPED_TRACE(c.name);
        // Set anew for each case: the second one must get through Prepare to fail in Build.
        failing->failPrepare = c.failPrepare;
        // Kept for the run: a single-mode load empties the other scenes before it builds.
        GameObject* holder = GameObject::Create("awaiter");
        DontDestroyOnLoad(holder);
        Awaiter* awaiter = holder->AddComponent<Awaiter>();
        awaiter->operation = Scenes::LoadAsync(c.scene);
        ASSERT_TRUE(awaiter->operation);
        awaiter->StartCoroutine(awaiter->Wait());
        Frames(4);
        EXPECT_TRUE(awaiter->operation->IsDone());
        EXPECT_TRUE(awaiter->operation->IsFailed());
        // A failed load is done without reaching full progress, so completion has to be read from
        // IsDone and not from Progress.
        EXPECT_LT(awaiter->operation->Progress(), 1.0f);
        EXPECT_TRUE(awaiter->resumed);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(GameObject::Find("never"), nullptr) << "never half a scene";
        // Checked for this case alone, because a failure in Build comes after the old scenes were
        // emptied.
        if (c.failPrepare) {
            EXPECT_EQ(Scenes::Active()->Name(), "A") << "a scene that cannot be read changes nothing";
        }
        // The holder was kept across loads, so the next case's load would not remove it.
        Object::Destroy(holder);
    }
}

// An unload asked for in the frame of a single-mode load names the old scene, never the new one made at its place.
TEST_F(LifecycleTest, UnloadingASceneThatASingleLoadReplacedLeavesTheNewSceneAlone) {
    source->scenes["A"] = [](Scene& s) { BuildObject(s, "A-root"); };
    source->scenes["Extra"] = [](Scene& s) { BuildObject(s, "extra"); };
    source->scenes["B"] = [](Scene& s) { BuildObject(s, "B-root"); };
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
        ASSERT_TRUE(Runtime::Get().LoadSceneNow("Extra", LoadSceneMode::Additive));
        Scenes::Load("B");
        // Both requests are pending in the same frame. The load removes Extra itself, and the
        // unload must still complete although its scene is already gone.
        auto unload = Scenes::UnloadAsync(Scenes::GetByName("Extra"));
        Frames(1);
        ASSERT_EQ(Scenes::Count(), 1);
        EXPECT_EQ(Scenes::Active()->Name(), "B");
        EXPECT_NE(GameObject::Find("B-root"), nullptr);
        EXPECT_TRUE(unload->IsDone());
    }
}

// Asked for from inside the engine's calls, a load "now" waits for the end of the frame: the calls' own objects
// are still in use.
TEST_F(LifecycleTest, ALoadAtOnceFromInsideACallWaitsForTheFrameEnd) {
    source->scenes["A"] = [](Scene& s) { BuildObject(s, "A-root"); };
    source->scenes["B"] = [](Scene& s) { BuildObject(s, "B-root"); };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
    class Loader : public Behaviour {
    public:
        void Update() override {
            if (done) return;
            // Set before the request, so it is made once however many times Update runs.
            done = true;
            // The result is true although the load has only been queued; the lookup below still
            // finds the old scene's object.
            EXPECT_TRUE(Runtime::Get().LoadSceneNow("B"));
            EXPECT_NE(GameObject::Find("A-root"), nullptr) << "still there for the rest of the frame";
        }
        bool done = false;
    };
    // The loader sits in the scene to be replaced, so loading on the spot would destroy the
    // component whose Update is running.
    GameObject::Find("A-root")->AddComponent<Loader>();
    Frames(1);
    EXPECT_EQ(Scenes::Active()->Name(), "B");
    EXPECT_EQ(GameObject::Find("A-root"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "loads at the end of the frame"));
}

TEST_F(LifecycleTest, UnknownSceneLogsAnErrorAndChangesNothing) {
    source->scenes["A"] = [](Scene& s) { BuildObject(s, "A-root"); };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
    Scenes::Load("Nowhere");
    // An unknown name gives no operation at all, unlike a known scene that fails later and
    // completes as failed. Callers have to check for null before awaiting.
    EXPECT_EQ(Scenes::LoadAsync("Nowhere"), nullptr);
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(Scenes::Active()->Name(), "A");
    EXPECT_NE(GameObject::Find("A-root"), nullptr);
}

TEST_F(LifecycleTest, LookupsFollowSceneOrderThenHierarchyPreOrder) {
    source->scenes["A"] = [](Scene& s) {
        GameObject* a = BuildObject(s, "A");
        a->tag = "T";
        GameObject* b = BuildObject(s, "B", a);
        b->tag = "T";
        GameObject* c = BuildObject(s, "C");
        c->tag = "T";
        GameObject* hidden = BuildObject(s, "Hidden", c);
        hidden->tag = "T";
        // Tagged like the others but inactive, so the tag search gives three results out of four
        // and the search by name finds nothing.
        hidden->SetActive(false);
    };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
    auto tagged = GameObject::FindGameObjectsWithTag("T");
    ASSERT_EQ(tagged.size(), 3u);
    EXPECT_EQ(tagged[0]->name, "A");
    EXPECT_EQ(tagged[1]->name, "B");
    EXPECT_EQ(tagged[2]->name, "C");
    EXPECT_EQ(GameObject::FindWithTag("T")->name, "A");
    EXPECT_EQ(GameObject::Find("/A/B")->name, "B");
    EXPECT_EQ(GameObject::Find("/B"), nullptr) << "B is not a root";
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    GameObject* c = GameObject::Find("C");
    // Lookups through a parent's transform do reach inactive children, unlike the searches above.
    EXPECT_EQ(c->GetTransform()->Find("Hidden")->GetGameObject()->name, "Hidden");
    EXPECT_EQ(c->GetTransform()->GetChild(0)->GetGameObject()->name, "Hidden");
    // C has one child, so index 1 is past the end and gives null.
    EXPECT_EQ(c->GetTransform()->GetChild(1), nullptr);
}

}  // namespace
