/*
 * Checks that an object's transform can be swapped for a type derived from Transform without
 * disturbing the hierarchy around it, and that scene text can ask for such a type. One test swaps
 * it in code, one takes it through loading, copying, writing and reloading, and one feeds in scene
 * texts that must be refused. The fixture registers Panel as TestPanel after the scene test types,
 * and a text has to be registered under a name before it can be loaded or prepared by that name.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneTestTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFiles.h"
#include "support/EngineFixture.h"

namespace transformtest {

using namespace engine;

// A derived transform with fields of its own, as a layout rectangle would have.
class Panel : public Transform {
public:
    Vector2 anchor;
    // A reference beside the plain value, so the tests can tell whether a copy points at its own
    // child or still at the original's.
    Ref<GameObject> follow;
};

class TransformReplaceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenetest::RegisterTestTypes();
        TypeRegistry::Get()
            .Register<Panel, Transform>("TestPanel")
            .Field("anchor", &Panel::anchor)
            .Field("follow", &Panel::follow);
        ProjectSettings::Reset();
        InstallSceneFiles(std::string(ULORRA_TEST_DATA) + "/scenes/scene");
    }
    // Gives the message of a failed Prepare, or an empty string when the text is accepted, so a
    // text accepted by mistake fails the caller's searches.
    std::string PrepareError(const std::string& name, const std::string& text) {
        RegisterSceneText(name, text);
        std::string error;
        return Scenes::Source()->Prepare(name, error) ? std::string() : error;
    }
};

TEST_F(TransformReplaceTest, ADerivedTransformTakesComponentZerosPlaceInTheHierarchy) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* before = GameObject::Create("Before");
    GameObject* self = GameObject::Create("Self");
    GameObject* after = GameObject::Create("After");
    GameObject* child = GameObject::Create("Child");
    // The order of attachment puts Self at index 1. A replacement that was removed and appended
    // again would end up at index 2, behind After.
    for (GameObject* o : {before, self, after}) o->GetTransform()->SetParent(parent->GetTransform(), false);
    child->GetTransform()->SetParent(self->GetTransform(), false);
    self->GetTransform()->SetLocalPosition({1, 2, 3});
    self->GetTransform()->SetLocalScale({2, 2, 2});
    auto* probe = self->AddComponent<scenetest::Probe>();
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    Ref<Transform> old(self->GetTransform());
    // Noted before the swap because the child's world position comes out the same; the version is
    // what reveals that its parent transform changed.
    uint64_t version = child->GetTransform()->Version();

    Panel* panel = self->ReplaceTransform<Panel>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(old) << "the old transform is gone";
    EXPECT_EQ(self->GetTransform(), panel);
    EXPECT_EQ(self->Components().front().get(), panel);
    EXPECT_EQ(self->Components()[1].get(), probe) << "the other components keep their order";
    EXPECT_EQ(self->GetComponent<Transform>(), panel);
    EXPECT_EQ(probe->GetTransform(), panel);
    EXPECT_EQ(panel->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(panel->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(panel->Parent(), parent->GetTransform());
    EXPECT_EQ(panel->GetSiblingIndex(), 1);
    EXPECT_EQ(parent->GetTransform()->GetChild(1), panel);
    EXPECT_EQ(child->GetTransform()->Parent(), panel);
    // Parent sits at the origin and Child at local zero, so Self's scale of 2 has nothing to
    // stretch: (1, 2, 3) + 2 * (0, 0, 0).
    EXPECT_EQ(child->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_NE(child->GetTransform()->Version(), version);
    EXPECT_EQ(GameObject::Find("Parent/Self/Child"), child);

    Object::DestroyImmediate(panel);
    EXPECT_EQ(self->GetTransform(), panel) << "a derived transform cannot be destroyed either";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "transform"));
}

// follow names the child by its id, kid, not by its name, and that id is defined further down, so
// the reference points forward in the text.
const char* const PANELS = R"(
objects:
  - name: Panel
    transform: {type: TestPanel, position: [1, 2, 3], anchor: [0.5, 1], follow: {ref: kid}}
    components:
      - type: Probe
    children:
      - name: Kid
        id: kid
)";

TEST_F(TransformReplaceTest, SceneFilesNameTheTransformTypeAndCopiesAndWritesKeepIt) {
    RegisterSceneText("Panels", PANELS);
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Panels")) << testing::PrintToString(log.AllTexts());
    GameObject* object = GameObject::Find("Panel");
    ASSERT_TRUE(object);
    auto* panel = dynamic_cast<Panel*>(object->GetTransform());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(panel->anchor, Vector2(0.5f, 1));
    EXPECT_EQ(panel->follow.Get(), GameObject::Find("Panel/Kid"));

    GameObject* copy = Instantiate(object);
    auto* copied = dynamic_cast<Panel*>(copy->GetTransform());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->anchor, Vector2(0.5f, 1));
    EXPECT_EQ(copied->follow.Get(), copy->GetTransform()->Find("Kid")->GetGameObject()) << "remapped into the copy";

    YAML::Node written = WriteGameObject(object);
    EXPECT_EQ(written["transform"]["type"].as<std::string>(), "TestPanel") << EmitYaml(written);
    EXPECT_TRUE(written["transform"]["anchor"].IsDefined());
    YAML::Node doc;
    // WriteGameObject gives the node of one object, so it is put into an objects list to make a
    // whole scene text.
    doc["objects"].push_back(written);
    RegisterSceneText("Written", EmitYaml(doc));
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Written")) << testing::PrintToString(log.AllTexts());
    // Looked up again, because object and panel came from the scene loaded before this one.
    auto* reread = dynamic_cast<Panel*>(GameObject::Find("Panel")->GetTransform());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->anchor, Vector2(0.5f, 1));
    EXPECT_EQ(reread->follow.Get(), GameObject::Find("Panel/Kid"));
}

TEST_F(TransformReplaceTest, TransformTypesAndTheirFieldsAreChecked) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Each name is also the scene's registered name, and the error must give it as the place, e.g.
    // "UnknownType.yaml:". FieldOnPlain names no type, so its anchor is checked against the
    // ordinary Transform, which has no such field.
    const Case cases[] = {
        {"NotATransform", "objects:\n  - transform: {type: Probe}\n", "'Probe' is not a transform type"},
        {"UnknownType", "objects:\n  - transform: {type: Nope}\n", "'Nope' is not a transform type"},
        {"UnknownField", "objects:\n  - transform: {type: TestPanel, colour: 1}\n", "no field 'colour'"},
        {"FieldOnPlain", "objects:\n  - transform: {anchor: [0, 0]}\n", "not 'anchor'"},
        {"AsComponent", "objects:\n  - components:\n      - type: TestPanel\n", "given by the object's 'transform:'"},
    };
    for (const Case& c : cases) {
        std::string error = PrepareError(c.name, c.text);
        EXPECT_NE(error.find(std::string(c.name) + ".yaml:"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace transformtest
