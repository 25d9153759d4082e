/*
 * Turns scene text into live objects and compares what comes out with what the text says. Most
 * tests load a scene through the fixture, fetch objects by name and read the recorded state of
 * their probes; others ask the type registry directly or only prepare a scene and look at the
 * error. The order of creation calls is read from one shared call list, which the fixture clears
 * before each test, so a test that needs a later stretch of calls clears it again itself. Loading
 * in single mode replaces the active scene, while additive mode keeps the earlier objects alive
 * for comparison.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFiles.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace scenetest;
using namespace scenefiletest;

namespace {

// Main refers to `side`, whose object appears further down as its child, and to itself through
// `main`, so ids can be resolved only once the whole text is known. Main gives its enum by name
// and Side gives it by number, and the second `inners` entry leaves fields out on purpose.
const char* const ALL_KINDS = R"(
objects:
  - name: Main
    id: main
    tag: MainCamera
    layer: 5
    active: true
    transform: {position: [1, 2, 3], rotation: [0, 90, 0], scale: [2, 2, 2]}
    components:
      - type: Probe
        enabled: false
        flag: yes
        count: -42
        speed: 0.1
        precise: 1.0000001
        label: "héllo: world"
        mode: Auto
        v2: [1, 2]
        v3: [1, 2, 3]
        v4: [1, 2, 3, 4]
        rotation: [10, 20, 30]
        tint: [0.5, 0.25, 1]
        area: [1, 2, 30, 40]
        box: [0, 1, 0, 2, 2, 2]
        numbers: [3, 1, 2]
        inners:
          - {count: 1, label: a, target: {ref: side}}
          - {count: 2}
        inner: {label: nested, target: {ref: main}}
        other: {ref: side}
        otherTransform: {ref: side}
        otherProbe: {ref: side}
        prefab: {resource: Templates/Holder}
        data: {resource: Data/Chain}
        text: {resource: Text/Bom}
        targets: [{ref: side}, null, {ref: main}]
        onFire:
          - {target: side, method: Ping}
        onValue:
          - {target: side, method: SetValue}
    children:
      - name: Side
        id: side
        layer: 1
        components:
          - type: Probe
            mode: 1
)";

// Checks the loaded values one by one first, then compares two written texts. The first half is
// needed because a field that reader and writer both ignored would still give two equal texts.
TEST_F(SceneFileTest, EveryFieldKindSurvivesAReadWriteRead) {
    ASSERT_TRUE(Load("AllKinds", ALL_KINDS)) << testing::PrintToString(log.AllTexts());
    Scene* scene = Scenes::Active();
    GameObject* main = Named(scene, "Main");
    GameObject* side = Named(scene, "Side");
    ASSERT_TRUE(main && side);
    auto* p = main->GetComponent<Probe>();
    auto* sp = side->GetComponent<Probe>();
    ASSERT_TRUE(p && sp);
    EXPECT_EQ(main->tag, "MainCamera");
    EXPECT_EQ(main->Layer(), 5);
    EXPECT_EQ(main->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(main->GetTransform()->LocalRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_FALSE(p->Enabled());
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -42);
    EXPECT_FLOAT_EQ(p->speed, 0.1f);
    EXPECT_DOUBLE_EQ(p->precise, 1.0000001);
    EXPECT_EQ(p->label, "héllo: world");
    EXPECT_EQ(p->mode, Mode::Auto);
    // Side's text says `mode: 1`, so an enum field takes the number of a value as well as its
    // name.
    EXPECT_EQ(sp->mode, Mode::On);
    EXPECT_EQ(p->v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(p->rotation, Quaternion::Euler(10, 20, 30));
    // The text gives three numbers, 0.5, 0.25 and 1; the missing fourth, alpha, becomes 1.
    EXPECT_EQ(p->tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(p->area, Rect(1, 2, 30, 40));
    // The last three of the six numbers are the extents as they stand. Read as a full size they
    // would be halved to (1, 1, 1).
    EXPECT_EQ(p->box.extents, Vector3(2, 2, 2));
    EXPECT_EQ(p->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(p->inners.size(), 2u);
    EXPECT_EQ(p->inners[0].target.Get(), side);
    // The second entry is `{count: 2}`; a record field that the text leaves out stays at its empty
    // default and takes nothing over from the entry before it.
    EXPECT_EQ(p->inners[1].label, "");
    EXPECT_EQ(p->inner.target.Get(), main);
    EXPECT_EQ(p->other.Get(), side);
    EXPECT_EQ(p->otherTransform.Get(), side->GetTransform());
    EXPECT_EQ(p->otherProbe.Get(), sp);
    ASSERT_TRUE(p->prefab);
    EXPECT_TRUE(p->prefab->IsTemplate());
    ASSERT_TRUE(p->data);
    EXPECT_EQ(p->data->level, 7);
    ASSERT_TRUE(p->text);
    // A null in a list of references keeps its place: the three entries stay three, with an empty
    // one in the middle, so later entries don't shift.
    EXPECT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[1].Get(), nullptr);

    // Write, read back as a second scene, write again: the two texts must match.
    std::string first = EmitYaml(WriteScene({main}));
    // Additive, because `main`, `p` and the first scene must outlive this load: the resource
    // comparison below still reads `p`.
    ASSERT_TRUE(Load("AllKindsAgain", first, LoadSceneMode::Additive)) << first;
    GameObject* again = Named(Scenes::GetByName("AllKindsAgain"), "Main");
    ASSERT_TRUE(again);
    EXPECT_EQ(first, EmitYaml(WriteScene({again})));
    auto* q = again->GetComponent<Probe>();
    // The reference has to lead to the second scene's own Side. The first scene is still loaded
    // with an object that had the same id, so a lookup reaching across scenes would show up here.
    EXPECT_EQ(q->otherProbe.Get(), again->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Probe>());
    // Object references are made anew for each scene, but a resource reference leads to the one
    // shared template, so both probes hold the same pointer.
    EXPECT_EQ(q->prefab.Get(), p->prefab.Get());
    EXPECT_EQ(q->onFire.PersistentCount(), 1);
}

// Reads the registry's description of the types without making a single object. Kinds, defaults
// and base types must therefore be known from registration alone.
TEST_F(SceneFileTest, FieldsKnowKindAndDefault) {
    const TypeInfo* probe = TypeRegistry::Get().Find("Probe");
    ASSERT_TRUE(probe);
    struct Expect {
        const char* field;
        FieldKind kind;
    } expects[] = {
        {"flag", FieldKind::Bool},           {"count", FieldKind::Int},        {"mode", FieldKind::Enum},
        {"rotation", FieldKind::Quaternion}, {"inners", FieldKind::List},      {"inner", FieldKind::Record},
        {"other", FieldKind::ObjectRef},     {"data", FieldKind::ResourceRef}, {"onFire", FieldKind::CallbackList}};
    for (auto& e : expects) {
        const FieldInfo* f = probe->FindField(e.field);
        ASSERT_TRUE(f) << e.field;
        EXPECT_EQ(f->kind, e.kind) << e.field;
    }
    // Defaults come as YAML nodes and are converted here; an enum's default is held by name, so it
    // reads as "Off" and not as a number.
    EXPECT_EQ(probe->FindField("count")->Default().as<int>(), 3);
    EXPECT_EQ(probe->FindField("mode")->Default().as<std::string>(), "Off");
    // The field's own kind is List, and what it holds is told separately by the element kind.
    EXPECT_EQ(probe->FindField("inners")->elementKind, FieldKind::Record);
    EXPECT_TRUE(TypeRegistry::Get().IsA("Probe", "Component"));
    EXPECT_FALSE(TypeRegistry::Get().IsA("TestDataRecord", "Component"));
    auto derived = TypeRegistry::Get().DerivedFrom(TypeRegistry::Get().Find("Behaviour"));
    EXPECT_NE(std::find(derived.begin(), derived.end(), probe), derived.end());
    // An unknown name gives null and also leaves a log line with that name, which the next check
    // relies on.
    EXPECT_EQ(TypeRegistry::Get().Find("NoSuchType"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchType"));
}

// The first instance changes its copy in every way the format allows and the second changes only
// its name, so each value can be compared between a changed copy, a plain copy and, at the end,
// the template.
TEST_F(SceneFileTest, TemplateInstancesAreIndependentCopiesWithInternalReferencesRemapped) {
    ASSERT_TRUE(Load("Instances", TWO_INSTANCES)) << testing::PrintToString(log.AllTexts());
    Scene* scene = Scenes::Active();
    ASSERT_EQ(scene->RootCount(), 2);
    GameObject* a = scene->RootObjects()[0];
    GameObject* b = scene->RootObjects()[1];
    EXPECT_EQ(a->name, "First");
    EXPECT_EQ(b->name, "Second");
    EXPECT_EQ(a->tag, "Player");
    // The instance's own transform replaces the template's position, while Second, which gives
    // none, keeps the template's (1, 2, 3).
    EXPECT_EQ(a->GetTransform()->Position(), Vector3(5, 0, 0));
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(1, 2, 3));
    auto* pa = a->GetComponent<Probe>();
    auto* pb = b->GetComponent<Probe>();
    // An override with no `object` key goes to the instance's root: 11 for First, the template's
    // 10 for Second.
    EXPECT_EQ(pa->count, 11);
    EXPECT_EQ(pb->count, 10);
    GameObject* childA = a->GetTransform()->Find("Child")->GetGameObject();
    GameObject* childB = b->GetTransform()->Find("Child")->GetGameObject();
    // With `object: Child` the override reaches the probe on that child, and only in the instance
    // that asked for it.
    EXPECT_EQ(childA->GetComponent<Probe>()->label, "changed");
    EXPECT_EQ(childB->GetComponent<Probe>()->label, "inner child");
    // Inside the template the probe refers to the template's child. Each copy must refer to its
    // own child instead, or both instances would share one object.
    EXPECT_EQ(pa->other.Get(), childA);
    EXPECT_EQ(pb->other.Get(), childB);
    EXPECT_EQ(pa->otherProbe.Get(), childA->GetComponent<Probe>());
    EXPECT_NE(a->GetTransform()->Find("Extra"), nullptr);
    EXPECT_NE(a->GetComponent<SelfDeactivator>(), nullptr);
    // Targets stored in callback lists are remapped like reference fields: firing First's list
    // raises the ping count of its own child and leaves Second's at 0.
    pa->onFire.Invoke();
    EXPECT_EQ(childA->GetComponent<Probe>()->pings, 1);
    EXPECT_EQ(childB->GetComponent<Probe>()->pings, 0);
    // The template itself is untouched.
    auto* holder = Resources::Load<GameObject>("Templates/Holder");
    EXPECT_EQ(holder->GetComponent<Probe>()->count, 10);
}

// Follows one template through a plain copy, a copy placed under a parent and a copy of a live
// object, watching which calls run and when.
TEST_F(SceneFileTest, InstantiateCopiesAndRunsCreationAtOnceParentFirst) {
    ASSERT_TRUE(Load("Stage", "objects:\n  - name: Stage\n"));
    auto* holder = Resources::Load<GameObject>("Templates/Holder");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(Calls().empty()) << "a template never gets calls";
    GameObject* one = Instantiate(holder);
    // All four calls have run by the time Instantiate returns. An object gets both its Awake and
    // its Enable before its child gets either, so a parent is fully set up when the child wakes.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake:Holder", "Enable:Holder", "Awake:Child", "Enable:Child"}));
    GameObject* two = Instantiate(holder, Vector3(0, 5, 0), Quaternion::Identity(), one->GetTransform());
    EXPECT_EQ(one->name, "Holder");
    EXPECT_EQ(two->GetTransform()->Parent(), one->GetTransform());
    // Position() reports exactly the requested point although the copy was made under a parent.
    EXPECT_EQ(two->GetTransform()->Position(), Vector3(0, 5, 0));
    EXPECT_EQ(two->GetScene(), Scenes::Active());
    auto* p1 = one->GetComponent<Probe>();
    auto* p2 = two->GetComponent<Probe>();
    EXPECT_NE(p1->other.Get(), p2->other.Get());
    EXPECT_EQ(p2->other->GetTransform()->Parent(), two->GetTransform());
    // A live object copies too, its state included.
    p1->count = 99;
    GameObject* three = Instantiate(one);
    EXPECT_EQ(three->GetComponent<Probe>()->count, 99);
    // `two` was parented to `one` earlier, so copying `one` brings along the template's Child and
    // the whole nested Holder: two children.
    EXPECT_EQ(three->GetTransform()->ChildCount(), 2);
    Calls().clear();
    Frames(1);
    // Start waits for the next frame. The four come from `one`, `two`, `three` and the copy of
    // `two` inside `three`, which are all named Holder.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Start:Holder"), 4);
}

// Covers entries stored in the scene text, listeners added at run time and methods called by name
// through the registry or SendMessage, since all of them depend on finding a method from a string.
TEST_F(SceneFileTest, CallbackListsCallMethodsByNameWithArguments) {
    const char* text = R"(
objects:
  - name: Button
    components:
      - type: Probe
        onFire:
          - {target: a, method: SetValue, argument: 2.5}
          - {target: a, method: SetLabel, argument: hi}
          - {target: a, method: SetTarget, argument: {ref: b}}
          - {target: b, component: Probe, method: Ping}
          - {target: b, method: SetActive, argument: false}
        onValue:
          - {target: a, method: SetValue}
          - {target: b, method: SetValue, argument: 1}
  - name: A
    id: a
    components: [{type: Probe}]
  - name: B
    id: b
    components: [{type: Probe}]
)";
    ASSERT_TRUE(Load("Callbacks", text)) << testing::PrintToString(log.AllTexts());
    Scene* scene = Scenes::Active();
    auto* button = Named(scene, "Button")->GetComponent<Probe>();
    GameObject* aObject = Named(scene, "A");
    GameObject* bObject = Named(scene, "B");
    auto* a = aObject->GetComponent<Probe>();
    auto* b = bObject->GetComponent<Probe>();
    int runtimeCalls = 0;
    button->onFire.AddListener([&] { ++runtimeCalls; });
    // Five entries come from the text and one was just added: the count covers both sorts.
    EXPECT_EQ(button->onFire.Count(), 6);
    button->onFire.Invoke();
    EXPECT_FLOAT_EQ(a->lastValue, 2.5f);
    EXPECT_EQ(a->lastLabel, "hi");
    EXPECT_EQ(a->lastTarget.Get(), bObject);
    EXPECT_EQ(b->pings, 1);
    // SetActive is called on the object itself, through an entry that names no component. It
    // stands last in the list, after the Ping to the same object.
    EXPECT_FALSE(bObject->ActiveSelf());
    EXPECT_EQ(runtimeCalls, 1);
    // A container of lists that grows moves them: the run-time listener stays; a copy has the stored entries only.
    std::vector<CallbackList> lists;
    // Copying leaves the run-time listener behind: the original counts 6 and the copy 5.
    lists.push_back(button->onFire);
    EXPECT_EQ(lists[0].Count(), 5);
    lists[0].AddListener([&] { ++runtimeCalls; });
    // A growing std::vector moves its elements only if their move constructor is declared not to
    // throw, and otherwise copies them. A copy would lose the listener added above, and the count
    // would read 5 instead of 6.
    for (int i = 0; i < 8; ++i) lists.emplace_back();
    EXPECT_EQ(lists[0].Count(), 6);
    // Only listeners added at run time are removed; the five stored entries remain.
    button->onFire.RemoveAllListeners();
    EXPECT_EQ(button->onFire.Count(), 5);

    // An entry without an argument passes on the invoked value, so A gets 7, while one with a
    // stored argument uses that, so B gets 1. B was switched off by `onFire` above and is called
    // all the same.
    button->onValue.Invoke(7.0f);
    EXPECT_FLOAT_EQ(a->lastValue, 7.0f);
    EXPECT_FLOAT_EQ(b->lastValue, 1.0f);

    // SetValue takes a number. A string is refused with a false result and is not converted, just
    // as an unknown method name is.
    MethodArgument wrong = MethodArgument::String("x");
    EXPECT_FALSE(TypeRegistry::Get().InvokeMethod(a, "SetValue", &wrong));
    EXPECT_FALSE(TypeRegistry::Get().InvokeMethod(a, "NoSuchMethod", nullptr));
    EXPECT_TRUE(aObject->SendMessage("Ping"));
    EXPECT_FALSE(aObject->SendMessage("NoSuchMethod"));
    // The stored Ping went to B, so A's single ping can come only from SendMessage.
    EXPECT_EQ(a->pings, 1);
    // The name of a base type finds the component too: the probe is returned for "Behaviour".
    EXPECT_EQ(aObject->GetComponent("Behaviour"), a);
    EXPECT_NE(aObject->AddComponent("SelfDeactivator"), nullptr);
    EXPECT_FALSE(aObject->ActiveSelf()) << "a component added by name runs its creation call at once";
    // An unknown type name gives null and adds nothing.
    EXPECT_EQ(aObject->AddComponent("Nonexistent"), nullptr);
}

// `name` is the name the text is registered under and returns in the error as the file name;
// `line` counts from 1 and `message` is a fragment, so the rest of the wording may change.
struct BrokenCase {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

// Each text has one mistake, and the error must name the line of the mistake itself and not that
// of the object around it.
TEST_F(SceneFileTest, BrokenFilesFailWithFileAndLine) {
    const BrokenCase cases[] = {
        {"UnknownType", "objects:\n  - name: A\n    components:\n      - type: Nope\n", 4,
         "unknown component type 'Nope'"},
        {"UnknownField", "objects:\n  - name: A\n    components:\n      - type: Probe\n        colour: 1\n", 5,
         "no field 'colour'"},
        {"WrongKind", "objects:\n  - name: A\n    components:\n      - type: Probe\n\n        count: many\n", 6,
         "expected a whole number"},
        {"WrongVector", "objects:\n  - components:\n      - type: Probe\n        v3: [1, 2]\n", 4, "3-vector"},
        {"BadEnum", "objects:\n  - components:\n      - type: Probe\n        mode: Sideways\n", 4,
         "'Sideways' is not a value of TestMode"},
        {"DanglingRef", "objects:\n  - name: A\n    components:\n      - type: Probe\n        other: {ref: ghost}\n", 5,
         "no object has the id 'ghost'"},
        {"MissingComponent",
         "objects:\n  - id: a\n  - components:\n      - type: Probe\n        otherProbe: {ref: a}\n", 5,
         "has no Probe"},
        {"MissingImplementer",
         "objects:\n  - id: a\n    components: [{type: Plain}]\n  - components:\n      - {type: Listener, signal: "
         "{ref: a}}\n",
         5, "the object 'a' has no ISignal"},
        {"BadSyntax", "objects:\n  - name: A\n    tag: [Player\n  - name: B\n", 4, "YAML syntax error"},
        {"MissingTemplate", "objects:\n  - name: A\n  - template: Nope/Missing\n", 3, "template 'Nope/Missing'"},
        {"UnknownKey", "objects:\n  - name: A\n    colour: red\n", 3, "no key 'colour'"},
        {"UnknownTag", "objects:\n  - name: A\n    tag: Wizard\n", 3, "unknown tag 'Wizard'"},
        {"BadLayer", "objects:\n  - name: A\n    layer: 40\n", 3, "out of range"},
        {"DuplicateId", "objects:\n  - id: a\n  - id: a\n", 3, "used twice"},
        {"BadCallback",
         "objects:\n  - id: a\n    components:\n      - type: Probe\n        onFire:\n"
         "          - {target: a, method: Explode}\n",
         6, "method 'Explode'"},
        {"BadArgument",
         "objects:\n  - id: a\n    components:\n      - type: Probe\n        onFire:\n"
         "          - {target: a, method: Ping, argument: 3}\n",
         6, "takes no argument"},
        {"MissingResource", "objects:\n  - components:\n      - type: Probe\n        data: {resource: Data/None}\n", 4,
         "resource 'Data/None' is missing"},
        {"WrongResourceType", "objects:\n  - components:\n      - type: Probe\n        data: {resource: Text/Bom}\n", 4,
         "is missing or is not a TestDataRecord"},
        // Numbers that are not finite would put NaN into every physics step.
        {"NanPosition", "objects:\n  - name: A\n    transform:\n      position: [.nan, 0, 0]\n", 4, "finite numbers"},
        {"InfiniteRotation", "objects:\n  - name: A\n    transform: {rotation: [0, -.inf, 0]}\n", 3, "finite numbers"},
        {"HugePosition", "objects:\n  - name: A\n    transform: {position: [1e300, 0, 0]}\n", 3, "finite numbers"},
        {"HugeScale", "objects:\n  - name: A\n    transform: {scale: [1, 1e39, 1]}\n", 3, "finite numbers"},
        {"NanNumber", "objects:\n  - components:\n      - type: Probe\n        speed: .nan\n", 4, "(not a number)"},
        {"HugeNumber", "objects:\n  - components:\n      - type: Probe\n        speed: 1e39\n", 4,
         "the number 1e39 is out of range"},
        {"BeyondDouble", "objects:\n  - components:\n      - type: Probe\n        precise: 1e400\n", 4,
         "the number 1e400 is out of range"},
    };
    for (const BrokenCase& c : cases) {
        // PrepareError returns an empty string when the scene is accepted, so a mistake that goes
        // unnoticed fails both searches below.
        std::string error = PrepareError(c.name, c.text);
        std::string where = std::string(c.name) + ".yaml:" + std::to_string(c.line) + ":";
        EXPECT_NE(error.find(where), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    // An infinity written as one stays in a single number (a stepped curve's tangent means it).
    EXPECT_EQ(PrepareError("Stepped", "objects:\n  - components:\n      - type: Probe\n        speed: -.inf\n"), "");
    // Through the runtime: an error line, and the previous scene stays.
    ASSERT_TRUE(Load("Good", "objects:\n  - name: Keep\n"));
    // The text is still registered from the loop above, so the name alone is enough to load it.
    EXPECT_FALSE(Runtime::Get().LoadSceneNow("UnknownType"));
    EXPECT_EQ(Scenes::Active()->Name(), "Good");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UnknownType.yaml:4:"));
}

}  // namespace
