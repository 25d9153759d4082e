/*
 * Runs the manager classes through real engine frames to pin down how a manager is found, created,
 * registered and hung under a root object. The fixture loads an empty scene "Main" from an
 * in-memory source; the two table tests then build a new runtime for each row and must set that
 * source and load "Main" again. EnsureExistence hands back a manager before its static reference
 * is filled, and running a frame with Frames is what completes the registration or removes a
 * duplicate. The screen tests follow the same pattern, changing the size between frames and
 * recording the handler's calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/managers/Manager.h"
#include "core/managers/ManagerRoot.h"
#include "core/managers/ScreenManager.h"
#include "core/persistence/TempResources.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace CorvaneCore::LegacyManagers;
using engine::GameObject;
using engine::Scene;

namespace {

// A scene manager of the kind subsystem 7 derives.
class SceneProbe : public Manager {
public:
    // Static, so it outlives each test and each runtime. FindOrCreateTable expects it to read null
    // at the start of a row even though the row before left it registered.
    static engine::Ref<SceneProbe> instance;
    int initializeCalls = 0;
    int level = 0;  // set by templates, to tell a copy from a plain manager
    Manager* StaticInstance() const override { return instance.Get(); }
    // The cast leaves the slot null when given null or a manager of another type, so the slot
    // never holds a wrongly typed pointer.
    void SetStaticInstance(Manager* m) override { instance = dynamic_cast<SceneProbe*>(m); }

protected:
    // Counts instead of setting a flag, so that a second initialisation shows up as 2 in the
    // tests.
    void Initialize() override { ++initializeCalls; }
};
engine::Ref<SceneProbe> SceneProbe::instance;

class ManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen size is static state. It is reset here and again in TearDown so that 800x600
        // from one test is not the starting size of the next.
        engine::Screen::Reset();
        source = std::make_shared<testsupport::CodeSceneSource>();
        // Both scenes are built empty, so a manager found in one of them was put there by the test
        // itself.
        source->scenes["Main"] = [](Scene&) {};
        source->scenes["Other"] = [](Scene&) {};
        engine::Scenes::SetSource(source);
        engine::Runtime::Get().LoadSceneNow("Main");
    }
    void TearDown() override {
        engine::Screen::Reset();
        EngineTest::TearDown();
    }
    // Kept by the fixture because the table tests give the same source to each runtime they
    // create.
    std::shared_ptr<testsupport::CodeSceneSource> source;
};

TEST_F(ManagerTest, FindOrCreateTable) {
    struct Case {
        const char* name;
        // Where an existing manager sits: nowhere, the active scene, the kept objects, another loaded scene.
        std::string place;
        bool expectNew;
    };
    const std::vector<Case> cases = {
        {"none: a new object named after the class", "", true},
        {"one in the active scene", "Main", false},
        {"one among the kept objects", "kept", false},
        {"one in another loaded scene", "Other", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each row keeps the manager of one row from being found by the next.
        // The source has to be set before "Main" can be loaded from it.
        engine::Runtime::Create();
        engine::Scenes::SetSource(source);
        engine::Runtime::Get().LoadSceneNow("Main");
        SceneProbe* existing = nullptr;
        if (c.place == "Main") {
            existing = GameObject::Create("Placed")->AddComponent<SceneProbe>();
        } else if (c.place == "kept") {
            GameObject* o = GameObject::Create("Placed");
            engine::DontDestroyOnLoad(o);
            existing = o->AddComponent<SceneProbe>();
        } else if (c.place == "Other") {
            // Loaded additively, so "Main" stays loaded and active. The object is then created in
            // "Other" by name, which makes the search look beyond the active scene.
            engine::Runtime::Get().LoadSceneNow("Other", engine::LoadSceneMode::Additive);
            existing = GameObject::Create("Placed", engine::Scenes::GetByName("Other"))->AddComponent<SceneProbe>();
        }
        // No frame runs between the two calls, so the second cannot get its answer from the static
        // reference, which is still null. It has to find the object made or found by the first
        // call, or a second manager would appear.
        SceneProbe* found = Manager::EnsureExistence<SceneProbe>(SceneProbe::instance);
        SceneProbe* again = Manager::EnsureExistence<SceneProbe>(SceneProbe::instance);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found, again) << "the second read before the first frame finds the same manager";
        EXPECT_EQ(SceneProbe::instance.Get(), nullptr) << "registered only at its first frame";
        if (c.expectNew) {
            EXPECT_EQ(found->GetGameObject()->name, "SceneProbe");
            // A manager made by the call is initialised before it is returned, so its count is 1
            // without a frame. For one that was placed by hand the count is checked only after the
            // frame.
            EXPECT_EQ(found->initializeCalls, 1);
            EXPECT_EQ(found->GetTransform()->Parent()->GetGameObject()->name, "Managers (Scene)");
        } else {
            EXPECT_EQ(found, existing);
        }
        // One frame registers the manager. For a created one it must not initialise again, so the
        // count stays at 1 in both kinds of row.
        Frames(1);
        EXPECT_EQ(SceneProbe::instance.Get(), found);
        EXPECT_EQ(found->initializeCalls, 1) << "initialised once";
    }
}

// A manager made from a template in the built-in resources: the template's whole object is copied, initialised
// once and hung under its root; a path that gives no such template is logged and a plain manager made instead.
TEST_F(ManagerTest, EnsureExistenceCopiesTheTemplateAtAResourcePath) {
    // The template names its component as text, so SceneProbe and its "level" field must be in the
    // registry before the resource is read.
    engine::RegisterEngineTypes(engine::TypeRegistry::Get());
    engine::TypeRegistry::Get()
        .Register<SceneProbe, engine::Behaviour>("SceneProbe")
        .Field("level", &SceneProbe::level);
    testsupport::TempResources resources;
    // The level of 7 marks a copy: a SceneProbe made without the template keeps its default of 0.
    resources.Write("Managers/Probe.yaml", R"(object:
  name: Probe Template
  components:
    - {type: SceneProbe, level: 7}
  children:
    - {name: Part}
)");
    // This file exists and holds an object, but the object has no SceneProbe. It must end like the
    // missing file: an error in the log and a plain manager with level 0.
    resources.Write("Managers/Empty.yaml", "object:\n  name: Nothing Here\n");
    struct Case {
        const char* path;
        const char* objectName;
        int level;
        bool logged;
    };
    const Case cases[] = {
        {"Managers/Probe", "Probe Template", 7, false},
        {"Managers/Missing", "SceneProbe", 0, true},
        {"Managers/Empty", "SceneProbe", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Runtime::Create();  // a new runtime starts on the default resources folder
        engine::Resources::SetRoot(resources.Dir());
        engine::Scenes::SetSource(source);
        engine::Runtime::Get().LoadSceneNow("Main");
        // Made anew for each row, so an error logged for an earlier path cannot satisfy or spoil
        // this row's check.
        engine::LogCapture capture;
        SceneProbe* made = Manager::EnsureExistence<SceneProbe>(SceneProbe::instance, c.path);
        ASSERT_NE(made, nullptr);
        // Asking again with the same path must return the manager already made, not a second copy
        // of the template.
        EXPECT_EQ(Manager::EnsureExistence<SceneProbe>(SceneProbe::instance, c.path), made);
        EXPECT_EQ(made->GetGameObject()->name, c.objectName);
        EXPECT_EQ(made->level, c.level);
        EXPECT_EQ(made->initializeCalls, 1);
        EXPECT_EQ(made->GetTransform()->Parent()->GetGameObject()->name, "Managers (Scene)");
        // Compared with the flag in both directions: the good template must not log the error, and
        // the other two must.
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error,
                                   std::string("No SceneProbe template at resource '") + c.path + "'"),
                  c.logged);
    }
    // CreateManager by itself answers null for a path without a template. The plain manager used
    // as a replacement comes from EnsureExistence.
    EXPECT_EQ(Manager::CreateManager<SceneProbe>("Managers/Missing"), nullptr);
}

// Two managers of one class exist before any frame has run. The one added first is registered, and
// the later one goes together with its object and the child below it.
TEST_F(ManagerTest, DuplicateAtFirstFrameDestroysItsWholeObject) {
    GameObject* first = GameObject::Create("First");
    first->AddComponent<SceneProbe>();
    GameObject* second = GameObject::Create("Second");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(second->GetTransform());
    second->AddComponent<SceneProbe>();
    // References are held because they turn false once the object is destroyed, where a raw
    // pointer would be left dangling.
    engine::Ref<GameObject> secondRef = second, childRef = child;
    Frames(2);
    EXPECT_EQ(SceneProbe::instance->GetGameObject(), first);
    EXPECT_FALSE(secondRef) << "the duplicate's whole object goes";
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Multiple SceneProbe in scene."));
}

TEST_F(ManagerTest, RootsByEnvironment) {
    engine::Transform* persistent = ManagerRoot::PersistentRoot();
    EXPECT_TRUE(persistent->GetGameObject()->GetScene()->IsPersistent());
    engine::Transform* sceneRoot = ManagerRoot::SceneRoot();
    EXPECT_EQ(sceneRoot->GetGameObject()->GetScene(), engine::Scenes::Active());

    // A scene root of another loaded scene is not reused; a persistent root is reused wherever it is.
    engine::Runtime::Get().LoadSceneNow("Other", engine::LoadSceneMode::Additive);
    engine::Scenes::SetActive(engine::Scenes::GetByName("Other"));
    engine::Transform* otherRoot = ManagerRoot::SceneRoot();
    // The first scene root still exists in "Main", so only the change of active scene can cause a
    // second one to be made.
    EXPECT_NE(otherRoot, sceneRoot);
    EXPECT_EQ(otherRoot->GetGameObject()->GetScene()->Name(), "Other");
    EXPECT_EQ(ManagerRoot::GetManagerRoot("Managers (Persistent)", ManagerEnvironmentType::Global),
              persistent->GetGameObject());

    // Add keeps the local placement.
    GameObject* m = GameObject::Create("M");
    m->GetTransform()->SetLocalPosition({1, 2, 3});
    // Moving the root away from the origin makes the two ways of attaching differ. With the local
    // placement kept, M stays at (1, 2, 3); keeping the world placement would give it a local
    // position of (-99, 2, 3).
    persistent->SetLocalPosition({100, 0, 0});
    ManagerRoot::Add(m->GetTransform(), ManagerEnvironmentType::Global);
    EXPECT_EQ(m->GetTransform()->Parent(), persistent);
    EXPECT_EQ(m->GetTransform()->LocalPosition(), engine::Vector3(1, 2, 3));

    // After the scene goes, a new scene root is made.
    engine::Scenes::Load("Main");
    // Scenes::Load is given a frame to take effect. The earlier scene roots belong to scenes that
    // are gone after it, so their pointers are not used again, while the persistent root must
    // still be the same object.
    Frames(1);
    engine::Transform* fresh = ManagerRoot::SceneRoot();
    EXPECT_EQ(fresh->GetGameObject()->GetScene()->Name(), "Main");
    EXPECT_EQ(ManagerRoot::PersistentRoot(), persistent);
}

TEST_F(ManagerTest, ScreenManagerRaisesOncePerSizeChange) {
    std::vector<std::pair<int, int>> sizes;
    auto handler = ScreenManager::SizeHandler::Callable([&](int w, int h) { sizes.push_back({w, h}); }, &sizes);
    EXPECT_FALSE(ScreenManager::HasInstance());
    ScreenManager::RemoveOnScreenSizeChanged(handler);
    EXPECT_EQ(engine::FindObjectOfType<ScreenManager>(), nullptr) << "removing makes no manager";

    ScreenManager::AddOnScreenSizeChanged(handler);
    ScreenManager* manager = ScreenManager::Instance();
    EXPECT_EQ(manager->GetGameObject()->name, "ScreenManager");
    EXPECT_EQ(manager->GetTransform()->Parent()->GetGameObject()->name, "Managers (Persistent)");
    EXPECT_EQ(ScreenManager::Instance(), manager) << "a Global manager is searched for, and found";
    // The size has not changed yet, so the manager's first look at the screen must not count as a
    // change.
    Frames(2);
    EXPECT_TRUE(sizes.empty());
    engine::Screen::SetSize(800, 600);
    // The second frame matters: a manager that raised the event on each frame after the change
    // would record 800x600 twice.
    Frames(2);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{800, 600}}));
    EXPECT_TRUE(ScreenManager::HasInstance());
}

TEST_F(ManagerTest, ScreenHandlerRemovedBeforeTheFirstFrameStaysRemoved) {
    int calls = 0;
    auto handler = ScreenManager::SizeHandler::Callable([&](int, int) { ++calls; }, &calls);
    // No frame runs between adding and removing, so the manager is not registered yet. The removal
    // must still reach the manager that holds the handler; otherwise the change to 640x480 would
    // call it.
    ScreenManager::AddOnScreenSizeChanged(handler);
    ScreenManager::RemoveOnScreenSizeChanged(handler);
    engine::Screen::SetSize(640, 480);
    Frames(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
