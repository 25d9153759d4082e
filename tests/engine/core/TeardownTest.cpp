// Changes made from destroy calls: each is applied safely or refused with an error line, and nothing the teardown
// walks is freed under it. Run these under the address sanitizer too.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::BuildObject;

namespace {

// Counts are kept outside the objects because they are read after the objects, and even the
// runtime, are gone. Looking up a name that was never destroyed yields 0.
std::map<std::string, int> g_destroyed;
std::map<std::string, int> g_updates;

// Counts its destroy calls and frames by object name, and runs an action from its own OnDestroy.
class Dying : public Behaviour {
public:
    // Optional: when it is empty, the behaviour only counts.
    std::function<void(Dying*)> onDestroy;
    void Update() override { ++g_updates[GetGameObject()->name]; }
    void OnDestroy() override {
        ++g_destroyed[GetGameObject()->name];
        // Moved to a local before the call, so it runs at most once and does not live inside the
        // behaviour while it runs. Some actions destroy that very behaviour, and with it the
        // member.
        if (auto action = std::move(onDestroy)) action(this);
    }
};

// Counts under one fixed key, whatever object it is on, so a single lookup tells whether any of
// these was ever updated.
class Extra : public Behaviour {
public:
    void Update() override { ++g_updates["extra"]; }
};

class TeardownTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_destroyed.clear();
        g_updates.clear();
    }
};

// Parent (with a child) is destroyed at the end of a frame; Other stands beside it in the scene.
struct TeardownCase {
    const char* name;
    std::function<void(Dying* parent, GameObject* child, GameObject* other)> action;
    const char* error;  // expected error text, or null when the change is applied
    bool otherSurvives;
    int otherDestroyCalls = -1;  // -1: one when it goes, none when it survives
};

// Makes gtest print the case name when a test fails.
void PrintTo(const TeardownCase& c, std::ostream* os) { *os << c.name; }

class TeardownChanges : public TeardownTest, public ::testing::WithParamInterface<TeardownCase> {};

// The parent's OnDestroy runs the case's action in the middle of the teardown. The results are
// checked after two frames, then again after a shutdown, which destroys whatever was still alive.
TEST_P(TeardownChanges, AreAppliedSafelyOrRefused) {
    const TeardownCase& c = GetParam();
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    GameObject* other = GameObject::Create("other");
    Dying* behaviour = parent->AddComponent<Dying>();
    child->AddComponent<Dying>();
    other->AddComponent<Dying>();
    // A Ref reads as false once its object is gone, while the raw pointers would dangle. The
    // checks after the frames therefore go through the Refs.
    Ref<GameObject> childRef(child), otherRef(other);
    // Capturing by reference works because the action runs inside Frames below, while these locals
    // are alive.
    behaviour->onDestroy = [&](Dying* self) { c.action(self, childRef.Get(), otherRef.Get()); };

    Object::Destroy(parent);
    // The parent goes at the end of the first frame. The second gives a component wrongly added
    // during the teardown the chance to show itself by an update.
    Frames(2);

    if (c.error) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.name;
    } else {
        // A change that is applied must also be silent: an error line fails the case even if the
        // objects end up right.
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << c.name;
    }
    EXPECT_FALSE(childRef) << "the child goes with its parent";
    EXPECT_EQ(g_destroyed["parent"], 1);
    EXPECT_EQ(g_destroyed["child"], 1);
    EXPECT_EQ(static_cast<bool>(otherRef), c.otherSurvives);
    // Without an explicit count, a surviving object expects 0 calls and a destroyed one expects 1.
    // DestroyImmediateAnothersBehaviour sets 1 itself, because there the object survives but its
    // behaviour does not.
    EXPECT_EQ(g_destroyed["other"], c.otherDestroyCalls >= 0 ? c.otherDestroyCalls : c.otherSurvives ? 0 : 1);
    // The scene holds only live roots: no freed pointer, nothing left over.
    Scene* scene = Scenes::Active() ? Scenes::Active() : Scenes::Persistent();
    // Reading each name touches every root in the list, so a freed one left there shows up under
    // the address sanitizer.
    for (GameObject* root : scene->RootObjects()) EXPECT_NE(root->name, "child");
    // count is used because operator[] would add the very entry whose absence is checked.
    EXPECT_EQ(g_updates.count("extra"), 0u) << "a component added during teardown never joins the frame";
    Frames(1);
    Runtime::Shutdown();
    EXPECT_EQ(g_destroyed["parent"], 1) << "nothing is destroyed twice";
    EXPECT_EQ(g_destroyed["child"], 1);
    // This holds for every case: a survivor is destroyed by the shutdown, and one destroyed
    // earlier must not be counted again.
    EXPECT_EQ(g_destroyed["other"], 1);
}

// Rows with an error text are changes that must be refused, and the text names the object
// concerned. Rows with nullptr must be applied without an error. The last argument turns each name
// into part of a test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    InsideOnDestroy, TeardownChanges,
    ::testing::Values(
        TeardownCase{"DetachChildren", [](Dying* p, GameObject*, GameObject*) { p->GetTransform()->DetachChildren(); },
                     "Cannot detach the children of 'parent'", true},
        TeardownCase{"ChildToRoot",
                     [](Dying*, GameObject* child, GameObject*) { child->GetTransform()->SetParent(nullptr); },
                     "Cannot change the parent of 'child'", true},
        TeardownCase{
            "OtherIntoTheDyingTree",
            [](Dying* p, GameObject*, GameObject* other) { other->GetTransform()->SetParent(p->GetTransform()); },
            "Cannot change the parent of 'other'", true},
        TeardownCase{
            "AddComponent",
            [](Dying* p, GameObject*, GameObject*) { EXPECT_EQ(p->GetGameObject()->AddComponent<Extra>(), nullptr); },
            "Cannot add a component to 'parent'", true},
        TeardownCase{"AddComponentToChild",
                     [](Dying*, GameObject* child, GameObject*) { EXPECT_EQ(child->AddComponent<Extra>(), nullptr); },
                     "Cannot add a component to 'child'", true},
        TeardownCase{"ActivateTheChild",
                     [](Dying*, GameObject* child, GameObject*) {
                         // Turned off first so that the next call really asks for an activation,
                         // which is the step expected to be refused.
                         child->SetActive(false);
                         child->SetActive(true);
                     },
                     "Cannot activate 'child'", true},
        TeardownCase{"KeepTheChild", [](Dying*, GameObject* child, GameObject*) { DontDestroyOnLoad(child); },
                     "Cannot keep 'child'", true},
        TeardownCase{"DestroyImmediateTheChild",
                     [](Dying*, GameObject* child, GameObject*) { Object::DestroyImmediate(child); }, nullptr, true},
        TeardownCase{"DestroyImmediateItself",
                     [](Dying* p, GameObject*, GameObject*) { Object::DestroyImmediate(p->GetGameObject()); }, nullptr,
                     true},
        TeardownCase{"DestroyImmediateOwnBehaviour",
                     [](Dying* p, GameObject*, GameObject*) { Object::DestroyImmediate(p); }, nullptr, true},
        TeardownCase{"DestroyImmediateAnother",
                     [](Dying*, GameObject*, GameObject* other) { Object::DestroyImmediate(other); }, nullptr, false},
        TeardownCase{"DestroyImmediateAnothersBehaviour",
                     [](Dying*, GameObject*, GameObject* other) {
                         // Only the behaviour is destroyed, so the object stays in the scene and
                         // the case expects otherSurvives together with one destroy call.
                         Dying* victim = other->GetComponent<Dying>();
                         Object::DestroyImmediate(victim);
                         EXPECT_EQ(g_destroyed["other"], 0) << "destroys asked for by destroy calls run after the "
                                                               "teardown in progress";
                         EXPECT_EQ(other->GetComponent<Dying>(), nullptr) << "but it reads as gone at once";
                     },
                     nullptr, true, 1},
        TeardownCase{"DestroyAnother", [](Dying*, GameObject*, GameObject* other) { Object::Destroy(other); }, nullptr,
                     false},
        TeardownCase{"SiblingOrder",
                     [](Dying* p, GameObject* child, GameObject*) {
                         // Neither call changes a parent, only the place among siblings: the
                         // child's under its parent, then the parent's among the roots. Both are
                         // allowed while the tree comes down.
                         child->GetTransform()->SetSiblingIndex(0);
                         p->GetTransform()->SetAsLastSibling();
                     },
                     nullptr, true}),
    [](const ::testing::TestParamInfo<TeardownCase>& info) { return std::string(info.param.name); });

// Objects made by destroy calls while their scene unloads go to a live scene and keep working there.
TEST_F(TeardownTest, ObjectsMadeWhileTheirSceneUnloadsGoToALiveScene) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    Scenes::SetSource(source);
    source->scenes["A"] = [](Scene& s) {
        GameObject* o = BuildObject(s, "spawner");
        // GameObject::Create names no scene, so the engine has to choose one while the spawner's
        // own scene is on its way out.
        o->AddComponent<Dying>()->onDestroy = [](Dying*) { GameObject::Create("orphan")->AddComponent<Dying>(); };
    };
    source->scenes["B"] = [](Scene& s) { BuildObject(s, "b"); };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("A"));
    // B is loaded beside A so that a live scene remains to take the orphan.
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("B", LoadSceneMode::Additive));

    Scene* a = Scenes::GetByName("A");
    // The unload is carried out by the frame that follows. From then on the scene is looked up by
    // name and the pointer is not used again.
    Scenes::UnloadAsync(a);
    Frames(1);
    EXPECT_EQ(Scenes::GetByName("A"), nullptr);
    GameObject* orphan = GameObject::Find("orphan");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->GetScene(), Scenes::GetByName("B"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "was made while scene 'A' was being unloaded"));
    Frames(2);
    // At least one update shows that the orphan takes part in the frame loop and is not merely
    // listed in a scene.
    EXPECT_GE(g_updates["orphan"], 1);

    // A single load empties every scene first: the new object goes to the kept objects' scene.
    Object::Destroy(orphan);
    Frames(1);
    source->scenes["C"] = [](Scene& s) {
        BuildObject(s, "spawner2")->AddComponent<Dying>()->onDestroy = [](Dying*) { GameObject::Create("late"); };
    };
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("C", LoadSceneMode::Additive));
    // A load without the additive mode replaces B as well as C, so no ordinary scene is left to
    // take the object that spawner2 makes.
    Scenes::Load("B");
    // LoadSceneNow is checked as soon as it returns, whereas this load is given frames to take
    // place.
    Frames(2);
    GameObject* late = GameObject::Find("late");
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->GetScene()->IsLoaded());
    EXPECT_FALSE(late->GetScene()->IsUnloading());
}

// Shutdown empties every scene, also of objects that destroy calls make on the way.
TEST_F(TeardownTest, ShutdownDestroysWhatDestroyCallsMake) {
    // The second object comes into being only while the shutdown is already destroying the first.
    GameObject::Create("first")->AddComponent<Dying>()->onDestroy = [](Dying*) {
        GameObject::Create("second")->AddComponent<Dying>();
    };
    Runtime::Shutdown();
    EXPECT_EQ(g_destroyed["first"], 1);
    // A shutdown that walked only the objects present at its start would leave this at 0.
    EXPECT_EQ(g_destroyed["second"], 1);
}

}  // namespace
