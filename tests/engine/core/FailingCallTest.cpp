// A call into game code that throws ends that call only: it is logged with what threw, the engine goes on with the
// next call and the next frame, and shutdown always finishes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::BuildObject;

namespace {

// The calls a Thrower throws from; set before it is made, since its creation calls run inside AddComponent.
std::set<std::string> g_throwIn;
int g_counted = 0;

class Thrower : public Behaviour {
public:
    void Awake() override { Throw("Awake"); }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void FixedUpdate() override { Throw("FixedUpdate"); }
    void Update() override { Throw("Update"); }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }
    void OnApplicationPause(bool) override { Throw("OnApplicationPause"); }

private:
    static void Throw(const std::string& call) {
        if (!g_throwIn.count(call)) return;
        if (call == "LateUpdate") throw 42;  // not every exception is a std::exception
        throw std::runtime_error("No match found.");
    }
};

// Stands after the thrower in every list.
class Counter : public Behaviour {
public:
    void Update() override { ++g_counted; }
};

class FailingCallTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_throwIn.clear();
        g_counted = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        g_throwIn.clear();
    }
    size_t Errors(const std::string& text) {
        size_t n = 0;
        for (const std::string& line : log.Texts(LogLevel::Error)) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(FailingCallTest, EachCallThatThrowsIsLoggedAndTheRestGoesOn) {
    g_throwIn = {"Awake",      "OnEnable",  "Start",     "FixedUpdate",       "Update",
                 "LateUpdate", "OnDisable", "OnDestroy", "OnApplicationPause"};
    GameObject* object = GameObject::Create("thrower");
    Thrower* thrower = object->AddComponent<Thrower>();
    EXPECT_NE(thrower, nullptr) << "a creation call that throws still makes the component";
    EXPECT_TRUE(thrower->IsActiveAndEnabled());
    GameObject::Create("counter")->AddComponent<Counter>();

    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Runtime::Get().Frame());
    Runtime::Get().NotifyPause(true);
    object->SetActive(false);
    Object::Destroy(object);
    Frames(1);

    EXPECT_EQ(g_counted, 4) << "the behaviour after the thrower got every frame call";
    EXPECT_EQ(Errors("No match found. (thrown by Thrower.Awake on 'thrower')"), 1u);
    EXPECT_EQ(Errors("No match found. (thrown by Thrower.OnEnable on 'thrower')"), 1u);
    EXPECT_EQ(Errors("Thrower.Start"), 1u);
    EXPECT_EQ(Errors("Thrower.Update"), 3u) << "once a frame, every frame";
    EXPECT_GE(Errors("Thrower.FixedUpdate"), 1u);
    EXPECT_EQ(Errors("an exception that is not a std::exception (thrown by Thrower.LateUpdate on 'thrower')"), 3u);
    EXPECT_EQ(Errors("Thrower.OnApplicationPause"), 1u);
    EXPECT_EQ(Errors("Thrower.OnDisable"), 1u);
    EXPECT_EQ(Errors("Thrower.OnDestroy"), 1u);
}

// A destroy call that throws leaves no teardown half open: later destroys are immediate again and shutdown ends.
TEST_F(FailingCallTest, ThrowingDestroyCallsLeaveDestroysAndShutdownWorking) {
    g_throwIn = {"OnDestroy", "OnDisable"};
    GameObject* first = GameObject::Create("first");
    first->AddComponent<Thrower>();
    GameObject::Create("child")->GetTransform()->SetParent(first->GetTransform());
    Object::DestroyImmediate(first);
    EXPECT_EQ(GameObject::Find("child"), nullptr);

    GameObject* second = GameObject::Create("second");
    second->AddComponent<Thrower>();
    Ref<GameObject> ref(second);
    Object::DestroyImmediate(second);
    EXPECT_FALSE(ref) << "immediate again";

    for (int i = 0; i < 5; ++i) GameObject::Create("kept")->AddComponent<Thrower>();
    Runtime::Shutdown();
    EXPECT_FALSE(Runtime::Exists());
    EXPECT_EQ(Errors("Thrower.OnDestroy"), 7u);
}

// A handler of the scene-loaded notice that throws does not stop the load: its operation completes and the scene's
// objects start at the next frame.
TEST_F(FailingCallTest, AThrowingSceneLoadedHandlerLeavesTheLoadWhole) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    Scenes::SetSource(source);
    source->scenes["A"] = [](Scene& s) { BuildObject(s, "root")->AddComponent<Counter>(); };
    Scenes::SceneLoaded() += Delegate<Scene*, LoadSceneMode>::Callable(
        [](Scene*, LoadSceneMode) { throw std::runtime_error("handler failed"); });
    auto operation = Scenes::LoadAsync("A");
    ASSERT_TRUE(operation);
    Frames(3);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->IsFailed());
    EXPECT_EQ(Errors("handler failed (thrown by sceneLoaded)"), 1u);
    EXPECT_GE(g_counted, 1);
}

}  // namespace
