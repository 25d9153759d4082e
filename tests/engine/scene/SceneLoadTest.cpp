/*
 * Covers what happens around a scene load: references to interfaces, YAML merge keys and oversized
 * input, the order of creation calls, repeated and held-back loads, and the check over a folder of
 * asset files. Most tests register a text through the fixture, load it and then read the live
 * objects or the shared call list. The asset check tests write real files to a temporary folder
 * instead and read the results from the log. Those two also replace the build's scene list, which
 * is shared state, and have to put it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "SceneFileFixture.h"
#include "SceneTestTypes.h"
#include "engine/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/AssetCheck.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFiles.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace scenetest;
using namespace scenefiletest;

namespace {

// A reference field of an interface type names an object and holds the object's component that implements the
// interface, not whatever comes first on the object; copies, writes and destroys treat it as any reference.
TEST_F(SceneFileTest, AReferenceOfAnInterfaceTypeHoldsTheComponentThatImplementsIt) {
    const char* text = R"(
objects:
  - name: Ear
    components:
      - {type: Listener, signal: {ref: lamp}, signals: [{ref: lamp}, null]}
    children:
      - name: Lamp
        id: lamp
        components:
          - {type: Plain}
          - {type: Signal, strength: 3}
)";
    ASSERT_TRUE(Load("Signals", text)) << testing::PrintToString(log.AllTexts());
    GameObject* ear = Named(Scenes::Active(), "Ear");
    GameObject* lamp = Named(Scenes::Active(), "Lamp");
    ASSERT_TRUE(ear && lamp);
    auto* listener = ear->GetComponent<Listener>();
    auto* signal = lamp->GetComponent<Signal>();
    ASSERT_TRUE(listener && signal);
    // The cast turns the component pointer into a pointer to its ISignal part, which may lie at
    // another address within the object, so both sides are compared as the same type.
    EXPECT_EQ(listener->signal.Get(), static_cast<ISignal*>(signal));
    EXPECT_EQ(listener->signal->Strength(), 3);
    ASSERT_EQ(listener->signals.size(), 2u);
    EXPECT_EQ(listener->signals[0].Get(), static_cast<ISignal*>(signal));
    EXPECT_EQ(listener->signals[1].Get(), nullptr);

    // Written and read back, and copied: each copy's reference holds its own lamp's signal.
    std::string written = EmitYaml(WriteScene({ear}));
    // Additive, so that `ear` and `lamp` stay alive for the copy and the destruction further down.
    ASSERT_TRUE(Load("SignalsAgain", written, LoadSceneMode::Additive)) << written;
    GameObject* again = Named(Scenes::GetByName("SignalsAgain"), "Ear");
    ASSERT_TRUE(again);
    Signal* againSignal = again->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Signal>();
    EXPECT_EQ(again->GetComponent<Listener>()->signal.Get(), static_cast<ISignal*>(againSignal));
    // Lamp is a child of Ear and is copied with it, which is why the copy has a signal of its own
    // to refer to.
    GameObject* copy = Instantiate(ear);
    ASSERT_TRUE(copy);
    Signal* copySignal = copy->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Signal>();
    ASSERT_NE(copySignal, signal);
    EXPECT_EQ(copy->GetComponent<Listener>()->signal.Get(), static_cast<ISignal*>(copySignal));

    // Only the component goes and the Lamp object stays. The reference must still read as null at
    // once, with no frame in between.
    Object::DestroyImmediate(signal);
    EXPECT_EQ(listener->signal.Get(), nullptr);
    EXPECT_FALSE(listener->signal);
}

TEST_F(SceneFileTest, MergeKeysAreResolvedWithoutTouchingTheAnchor) {
    // B gives no type of its own and gets it from the merged map. C merges a list whose first map
    // sets `count` to 8 and whose second, the anchor, sets it to 4.
    const char* text = R"(
objects:
  - name: A
    components:
      - &base {type: Probe, count: 4, label: base, v3: [1, 1, 1]}
  - name: B
    components:
      - <<: *base
        label: override
  - name: C
    components:
      - <<: [{count: 8}, *base]
        type: Probe
)";
    ASSERT_TRUE(Load("Merge", text)) << testing::PrintToString(log.AllTexts());
    Scene* scene = Scenes::Active();
    auto* a = Named(scene, "A")->GetComponent<Probe>();
    auto* b = Named(scene, "B")->GetComponent<Probe>();
    auto* c = Named(scene, "C")->GetComponent<Probe>();
    // B merges this same map and sets another label. Had the merge written into the anchored map
    // instead of a copy, A could read "override" here.
    EXPECT_EQ(a->label, "base");
    EXPECT_EQ(b->label, "override");
    EXPECT_EQ(b->count, 4);
    EXPECT_EQ(b->v3, Vector3(1, 1, 1));
    EXPECT_EQ(c->count, 8) << "earlier merged maps win";
    // The first merged map has no label, so the value comes from the second: maps in the list fill
    // in for each other key by key.
    EXPECT_EQ(c->label, "base");
}

// Three inputs that are small as text but costly to read: nesting of 200 levels, nesting of 5000
// and aliases that multiply. Each has to end in an ordinary error and not in an exhausted stack or
// memory.
TEST_F(SceneFileTest, AliasBombsAndDeepNestingFailCleanly) {
    std::string deep = "objects:\n  - ";
    // Each round opens a map and a list, so 200 rounds nest 400 YAML levels, and the second loop
    // closes them in reverse order.
    for (int i = 0; i < 200; ++i) deep += "{children: [";
    for (int i = 0; i < 200; ++i) deep += "]}";
    std::string error = PrepareError("Deep", deep + "\n");
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    // Deeper than the YAML reader itself goes: the same words, with the file.
    error = PrepareError("Deeper", "objects: " + std::string(5000, '[') + std::string(5000, ']') + "\n");
    // Finding the text at position 0 means the message starts with it, so file and line come first
    // even when the YAML reader itself gives up.
    EXPECT_EQ(error.rfind("Deeper.yaml:1: nested too deeply", 0), 0u) << error;

    // Eight levels of eight aliases each: millions of objects from a few lines.
    std::string bomb = "objects: &c0 [{name: leaf}]\n";
    // The innermost list, `c0`, holds two objects; every later level refers back to the one
    // before.
    bomb = "objects:\n  - name: root\n    children: &c0 [{name: leaf}, {name: leaf}]\n";
    // Level i holds eight objects that each alias the whole list of level i-1, so its total is 8 ×
    // (1 + the total before). From 2 this gives 24, 200, 1608 and so on, up to about 52.7 million
    // objects at level 8. Counting has to stop the load before the objects are made.
    for (int i = 1; i <= 8; ++i) {
        bomb += "  - name: level" + std::to_string(i) + "\n    children: &c" + std::to_string(i) + " [";
        for (int k = 0; k < 8; ++k)
            bomb += std::string(k ? ", " : "") + "{name: n, children: *c" + std::to_string(i - 1) + "}";
        bomb += "]\n";
    }
    error = PrepareError("Bomb", bomb);
    // The printed error is cut to 300 characters to keep a failure readable.
    EXPECT_NE(error.find("too large"), std::string::npos) << error.substr(0, 300);
}

// Four cases in one scene: a parent with a child, an object that starts inactive, and one that
// switches itself off during its own creation while it has a child.
TEST_F(SceneFileTest, SceneLoadRunsCreationCallsBeforeTheNotificationAndStartsNextFrame) {
    const char* text = R"(
objects:
  - name: P1
    components: [{type: Probe}]
    children:
      - name: P2
        components: [{type: Probe}]
  - name: P3
    active: false
    components: [{type: Probe}]
  - name: D
    components: [{type: SelfDeactivator}, {type: Probe}]
    children:
      - name: DChild
        components: [{type: Probe}]
)";
    // The handler writes into the same list as the probes, so its place among their calls shows
    // when the notification comes.
    Scenes::SceneLoaded().Subscribe(
        Delegate<Scene*, LoadSceneMode>::Callable([](Scene*, LoadSceneMode) { Calls().push_back("Loaded"); }));
    ASSERT_TRUE(Load("Lifecycle", text));
    // P3 starts inactive and gets nothing. D switches itself off while waking, so it has an Awake
    // but no Enable, and its child is never reached. "Loaded" comes last, after every creation
    // call.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Awake:P1", "Enable:P1", "Awake:P2", "Enable:P2", "Awake:D", "Loaded"}));
    Calls().clear();
    Frames(1);
    // Only objects that were enabled get a Start: P1 and P2, but neither D nor P3.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Start:P1", "Start:P2"}));
    Calls().clear();
    // The creation calls that P3 missed at load are made up for at its first activation, within
    // SetActive itself.
    Named(Scenes::Active(), "P3")->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake:P3", "Enable:P3"}));
}

// Scenes read again take the document read before; each load makes the scene as its text now stands.
TEST_F(SceneFileTest, ASceneLoadedAgainIsMadeAsItsTextNowStands) {
    // Looks up the active scene at each call, since every load below replaces it.
    auto names = [] {
        std::vector<std::string> out;
        for (GameObject* root : Scenes::Active()->RootObjects()) out.push_back(root->name);
        return out;
    };
    ASSERT_TRUE(Load("Again", "objects:\n  - name: A\n"));
    // The same text again must give one A, not two: objects of the earlier load must not end up in
    // the document that is used again.
    ASSERT_TRUE(Load("Again", "objects:\n  - name: A\n"));
    EXPECT_EQ(names(), std::vector<std::string>{"A"});
    // Same name, new text. A document kept by name alone would still give A.
    ASSERT_TRUE(Load("Again", "objects:\n  - name: B\n  - name: C\n"));
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "C"}));
    ASSERT_TRUE(Load("Other", "objects:\n  - name: Other\n"));
    ASSERT_TRUE(Load("Again", "objects:\n  - name: B\n  - name: C\n"));
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "C"})) << "taken again from between two others";
    // Four other scenes come in between, so the result must be right whether or not the document
    // for "Again" was still kept.
    for (const char* other : {"One", "Two", "Three", "Four"})
        ASSERT_TRUE(Load(other, std::string("objects:\n  - name: ") + other + "\n"));
    ASSERT_TRUE(Load("Again", "objects:\n  - name: B\n  - name: C\n"));
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "C"}));
    // Asked twice with the same text: a failed read must not be remembered as a document that the
    // second call then accepts.
    EXPECT_NE(PrepareError("Again", "objects:\n  - name: [broken\n"), "") << "a broken text is refused every time";
    EXPECT_NE(PrepareError("Again", "objects:\n  - name: [broken\n"), "");
}

// The objects a load makes while checking its scene are the scene's objects: held back, they are in no scene and
// get no calls; activated, they are the new scene's, made and called as a direct load makes them; a preparation
// never activated is dropped with its engine.
TEST_F(SceneFileTest, AHeldBackLoadKeepsItsObjectsOutOfEverySceneUntilActivated) {
    ASSERT_TRUE(Load("Before", "objects:\n  - name: Old\n"));
    // The added lines are indented like the list that ends TWO_INSTANCES, so they become its third
    // root object beside the two template instances.
    RegisterSceneText("Held", std::string(TWO_INSTANCES) + "  - name: Plain\n    components: [{type: Probe}]\n");
    Calls().clear();
    auto operation = Scenes::LoadAsync("Held");
    ASSERT_TRUE(operation);
    // Set before the first frame runs, so the scene has no chance to activate.
    operation->SetAllowSceneActivation(false);
    // Several frames pass so that preparation can go ahead; the checks below then show that
    // nothing of it is visible from outside.
    Frames(3);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
    EXPECT_EQ(Scenes::Active()->RootCount(), 1);
    EXPECT_TRUE(Calls().empty()) << testing::PrintToString(Calls());
    operation->SetAllowSceneActivation(true);
    // Once activation is allowed, a single frame completes the load and replaces the old scene.
    Frames(1);
    ASSERT_TRUE(operation->IsDone());
    Scene* scene = Scenes::Active();
    ASSERT_EQ(scene->Name(), "Held");
    ASSERT_EQ(scene->RootCount(), 3);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    GameObject* first = scene->RootObjects()[0];
    GameObject* child = first->GetTransform()->Find("Child")->GetGameObject();
    EXPECT_EQ(first->name, "First");
    EXPECT_EQ(child->GetScene(), scene);
    // The template's internal reference leads to the instance's own child, so remapping done
    // during preparation holds after activation.
    EXPECT_EQ(first->GetComponent<Probe>()->other.Get(), child);
    EXPECT_EQ(GameObject::Find("Plain")->GetScene(), scene);
    // A copy, because the shared call list is cleared and filled again below.
    const std::vector<std::string> held = Calls();
    // Without this, two empty lists would pass the comparison at the end.
    EXPECT_FALSE(held.empty());
    // The same scene loaded directly makes the same creation calls in the same order (after the disable calls of
    // the scene it replaces).
    Calls().clear();
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Held"));
    std::vector<std::string> direct = Calls();
    // Drops everything before the first Awake, which is where the replaced scene's calls stand. If
    // there were no Awake, the whole list would go and the comparison would fail.
    direct.erase(direct.begin(), std::find_if(direct.begin(), direct.end(),
                                              [](const std::string& c) { return c.rfind("Awake:", 0) == 0; }));
    EXPECT_EQ(direct, held);
    // Left held back when the engine stops: its objects go with the preparation.
    Scenes::LoadAsync("Before")->SetAllowSceneActivation(false);
    Frames(2);
}

// An `enabled` key in the text must reach components that have a switch, and a component without
// one must refuse the key and not ignore it.
TEST_F(SceneFileTest, CollidersAndRenderersCanStartSwitchedOff) {
    // The fixture registers the test types; the components named here belong to the engine, so
    // their types must be known before the text is read.
    RegisterAllEngineTypes(TypeRegistry::Get());
    ASSERT_TRUE(Load("Switches", R"(
objects:
  - name: Wall
    components:
      - {type: BoxCollider, enabled: false}
      - {type: MeshRenderer, enabled: false}
      - {type: SphereCollider}
)"));
    GameObject* wall = Named(Scenes::Active(), "Wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(wall->GetComponent<BoxCollider>()->Enabled());
    // The text names MeshRenderer; it is found here through its base type Renderer.
    EXPECT_FALSE(wall->GetComponent<Renderer>()->Enabled());
    // Gives no `enabled` key, so it starts switched on.
    EXPECT_TRUE(wall->GetComponent<SphereCollider>()->Enabled());
    // A component with no switch still refuses one.
    EXPECT_FALSE(Load("NoSwitch", "objects:\n  - name: M\n    components: [{type: MeshFilter, enabled: false}]\n"));
    EXPECT_TRUE(log.Contains("'MeshFilter' cannot be disabled"));
}

}  // namespace

namespace {

// Builds a small asset folder with one good scene, one bad scene and one bad resource, and leaves
// out the project file. The check must go on after a failure, as all three problems are expected
// from one run.
TEST_F(SceneFileTest, AssetCheckReportsEachBrokenFile) {
    namespace fs = std::filesystem;
    // The process id keeps runs that go on at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("scene-check-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources" / "Managers");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the check reads it.
    std::ofstream(dir / "scenes" / "Good.yaml") << "objects:\n  - name: A\n    components: [{type: Probe}]\n";
    std::ofstream(dir / "scenes" / "Bad.yaml") << "objects:\n  - name: A\n    layer: Nowhere\n";
    std::ofstream(dir / "resources" / "Managers" / "Broken.yaml") << "object:\n  name: X\n  components:\n    - type: "
                                                                     "Zap\n";
    const std::vector<std::string> saved = Scenes::BuildScenes();
    Scenes::SetBuildScenes({});  // no scene is listed that would need a file
    log.Clear();
    EXPECT_FALSE(CheckAllAssets(dir.string()));
    // Put back before the expectations, so the list is restored whatever they find.
    Scenes::SetBuildScenes(saved);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "project.yaml: the project settings are missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad.yaml:3: unknown layer 'Nowhere'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "resources/Managers/Broken.yaml:4: unknown component type 'Zap'"));
    // The missing project file counts as a file: it fails together with Bad.yaml and Broken.yaml,
    // and only Good.yaml passes.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "3 of 4 files"));
    fs::remove_all(dir);
}

// A scene that makes nothing would leave the game on a blank screen for good: loading it fails with its file, and
// the asset check fails it, as it fails a scene of the build's list that has no file.
TEST_F(SceneFileTest, ASceneWithNoObjectsIsRefusedAndFailsTheAssetCheck) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("scene-empty-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    const std::vector<std::string> saved = Scenes::BuildScenes();
    // Lists two scenes, but Later gets no file until the end, so each round has that second
    // failure as well.
    std::ofstream(dir / "project.yaml") << "scenes: [Start, Later]\n";
    // Five ways to have no objects: an empty file, only a comment, a key without a value, an empty
    // list, and a valid map without the `objects` key.
    for (const char* text : {"", "# nothing yet\n", "objects:\n", "objects: []\n", "type: Record\nlevel: 2\n"}) {
        SCOPED_TRACE(text);
        // Compared as a whole: the message names the file but no line, since there is no faulty
        // line to point to.
        EXPECT_EQ(PrepareError("Nothing", text), "Nothing.yaml: the scene makes no objects");
        std::ofstream(dir / "scenes" / "Start.yaml", std::ios::trunc) << text;
        log.Clear();
        EXPECT_FALSE(CheckAllAssets(dir.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Start.yaml: the scene makes no objects"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the build's scene 'Later' has no file scenes/Later.yaml"));
        // Later.yaml is counted although it doesn't exist: of project.yaml, Start.yaml and
        // Later.yaml, the last two fail.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "2 of 3 files"));
    }
    // With one object in each listed scene the same folder passes, which shows that the failures
    // above came from the empty scenes alone.
    std::ofstream(dir / "scenes" / "Start.yaml", std::ios::trunc) << "objects:\n  - name: A\n";
    std::ofstream(dir / "scenes" / "Later.yaml") << "objects:\n  - name: B\n";
    EXPECT_TRUE(CheckAllAssets(dir.string()));
    // Settings and build list are shared by the whole process, so neither may carry this folder's
    // values into a later test.
    ProjectSettings::Reset();
    Scenes::SetBuildScenes(saved);
    fs::remove_all(dir);
}

}  // namespace
