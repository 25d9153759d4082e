/*
 * Checks that a component's registered values go through their getters and setters when a scene
 * file is read, an object is copied or written out, or code sets a value by name. The Dimmer
 * component carries two such properties and two plain fields of a value kind added from outside
 * the engine, whose traits tell the registry how to read and write it. The fixture registers these
 * types before each test. The first test then takes one scene text through load, copy and write,
 * and the second asks the type information directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFiles.h"
#include "support/EngineFixture.h"

namespace propertytest {

// A value kind that another library would add: key values of a curve, written as a list of numbers.
struct Curve {
    std::vector<float> keys;
};

}  // namespace propertytest

namespace engine {
// This must stand before the registration below, since a specialisation has to be declared before
// the first use that would instantiate the general template. Lists such as `extra` take their
// element kind from here as well.
template <>
struct ValueTraits<propertytest::Curve> : SimpleTraits<propertytest::Curve> {
    static FieldKind Kind() {
        // The kind is given out at run time under a name, so it is asked for once, on the first
        // call, and kept.
        static const FieldKind kind = RegisterFieldKind("Curve");
        return kind;
    }
    static FieldKind ElementKind() { return Kind(); }
    static bool Read(const YAML::Node& n, propertytest::Curve& v, ReadContext& ctx) {
        // The list reader does the work, so [0, 0.5, 1] fills three keys, and its result is passed
        // on as the curve's own.
        return ValueTraits<std::vector<float>>::Read(n, v.keys, ctx);
    }
    static YAML::Node Write(const propertytest::Curve& v, WriteContext& ctx) {
        return ValueTraits<std::vector<float>>::Write(v.keys, ctx);
    }
};
}  // namespace engine

namespace propertytest {

using namespace engine;

// Values behind setters with behaviour: the brightness is kept in 0..1, and each set is counted.
class Dimmer : public Behaviour {
public:
    float Brightness() const { return brightness_; }
    void SetBrightness(float value) {
        // A value of 3 is kept as 1 and one of -2 as 0. The count below goes up even when the kept
        // value stays the same.
        brightness_ = value < 0 ? 0 : value > 1 ? 1 : value;
        ++sets;
    }
    const Ref<GameObject>& Target() const { return target_; }
    void SetTarget(const Ref<GameObject>& target) { target_ = target; }

    // Left out of the registration, so a copy starts again at 0 and counts just its own sets.
    int sets = 0;
    Curve fade;
    std::vector<Curve> extra;

private:
    float brightness_ = 0.5f;
    Ref<GameObject> target_;
};

void RegisterTypes() {
    scenetest::RegisterTestTypes();
    TypeRegistry::Get()
        .Register<Dimmer, Behaviour>("Dimmer")
        .Property("brightness", &Dimmer::Brightness, &Dimmer::SetBrightness)
        .Property("target", &Dimmer::Target, &Dimmer::SetTarget)
        .Field("fade", &Dimmer::fade)
        .Field("extra", &Dimmer::extra);
}

// The brightness lies outside 0..1, so a value stored past the setter would show. The target names
// an id that comes further down, so it can be resolved only once the children are known.
const char* const SCENE = R"(
objects:
  - name: Lamp
    components:
      - type: Dimmer
        brightness: 3
        target: {ref: bulb}
        fade: [0, 0.5, 1]
        extra: [[1], [2, 3]]
    children:
      - name: Bulb
        id: bulb
)";

class PropertiesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTypes();
        ProjectSettings::Reset();
        InstallSceneFiles(std::string(ULORRA_TEST_DATA) + "/scenes/scene");
    }
    // Holds only after SetUp, since the result of Find is dereferenced at once.
    const TypeInfo& Info() { return *TypeRegistry::Get().Find("Dimmer"); }
};

TEST_F(PropertiesTest, SceneFilesCopiesAndWritesGoThroughTheSetter) {
    RegisterSceneText("Lamps", SCENE);
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("Lamps")) << testing::PrintToString(log.AllTexts());
    GameObject* lamp = GameObject::Find("Lamp");
    ASSERT_TRUE(lamp);
    auto* dimmer = lamp->GetComponent<Dimmer>();
    EXPECT_EQ(dimmer->Brightness(), 1.0f) << "the setter clamps what the file says";
    EXPECT_EQ(dimmer->Target().Get(), GameObject::Find("Lamp/Bulb"));
    EXPECT_EQ(dimmer->fade.keys, (std::vector<float>{0, 0.5f, 1}));
    ASSERT_EQ(dimmer->extra.size(), 2u);
    EXPECT_EQ(dimmer->extra[1].keys, (std::vector<float>{2, 3}));

    // A copy sets its values through the setter too, and its reference points into the copy.
    GameObject* copy = Instantiate(lamp);
    auto* copied = copy->GetComponent<Dimmer>();
    EXPECT_EQ(copied->sets, 1);
    EXPECT_EQ(copied->Brightness(), 1.0f);
    EXPECT_EQ(copied->Target().Get(), copy->GetTransform()->Find("Bulb")->GetGameObject());

    YAML::Node written = WriteGameObject(lamp);
    YAML::Node fields = written["components"][0];
    // The getter supplies what is written, so the clamped 1 comes out and not the 3 of the scene
    // text.
    EXPECT_EQ(fields["brightness"].as<float>(), 1.0f);
    EXPECT_TRUE(fields["target"]["ref"].IsDefined()) << EmitYaml(written);
    EXPECT_EQ(fields["fade"].size(), 3u);
}

TEST_F(PropertiesTest, FieldsAndPropertiesAreReachedByNameWithTheirKinds) {
    const TypeInfo& info = Info();
    const FieldInfo* brightness = info.FindField("brightness");
    const FieldInfo* fade = info.FindField("fade");
    const FieldInfo* extra = info.FindField("extra");
    ASSERT_TRUE(brightness && fade && extra);
    EXPECT_TRUE(brightness->isProperty);
    EXPECT_EQ(brightness->address, nullptr) << "a property has no member to point at";
    EXPECT_EQ(brightness->kind, FieldKind::Float);
    // The default is what a Dimmer holds before anything is set, here the member's initial 0.5.
    EXPECT_EQ(brightness->Default().as<float>(), 0.5f);
    EXPECT_EQ(FieldKindName(fade->kind), "Curve");
    EXPECT_EQ(extra->kind, FieldKind::List);
    EXPECT_EQ(extra->elementKind, fade->kind);
    EXPECT_EQ(RegisterFieldKind("Curve"), fade->kind) << "the same name, the same kind";
    EXPECT_NE(RegisterFieldKind("MaterialProperties"), fade->kind);

    auto* dimmer = GameObject::Create("Lamp")->AddComponent<Dimmer>();
    void* self = info.Self(dimmer);
    // The suffix matters: the value must have the property's exact type, and nothing is converted,
    // as the int further down shows.
    EXPECT_TRUE(brightness->TrySet(self, 7.0f));
    EXPECT_EQ(dimmer->Brightness(), 1.0f) << "set by name through the setter";
    float value = 0;
    EXPECT_TRUE(brightness->TryGet(self, value));
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(brightness->TrySet(self, 2)) << "an int is not the property's type";
    Curve curve;
    EXPECT_TRUE(fade->TrySet(self, Curve{{4, 5}}));
    EXPECT_TRUE(fade->TryGet(self, curve));
    EXPECT_EQ(curve.keys, (std::vector<float>{4, 5}));

    // A value the setter never sees when the file's value is broken.
    ReadContext ctx;
    ctx.file = "lamp.yaml";
    YAML::Node map = YAML::Load("brightness: bright\n");
    // The sets made above have already raised the counter, so it is compared with its value at
    // this point and not with zero.
    int before = dimmer->sets;
    EXPECT_FALSE(TypeRegistry::Get().ReadFields(info, self, map, ctx));
    EXPECT_EQ(dimmer->sets, before);
    ASSERT_FALSE(ctx.errors.empty());
    EXPECT_NE(ctx.errors[0].find("lamp.yaml:1"), std::string::npos) << ctx.errors[0];
}

}  // namespace propertytest
