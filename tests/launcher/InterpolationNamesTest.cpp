#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <iterator>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeRegistry.h"
#include "game/common/Interpolate.h"
#include "launcher/LauncherTypes.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "support/EngineFixture.h"

namespace {

using Corvane::Launcher::Interpolator;

class InterpolationNamesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
        Corvane::Launcher::RegisterLauncherTypes(engine::TypeRegistry::Get());
    }

    // Reads `yaml` into a fresh interpolator; false with the errors when the data is refused.
    bool Read(const char* yaml, Interpolator*& out, std::vector<std::string>& errors) {
        out = engine::GameObject::Create("Fader")->AddComponent<Interpolator>();
        engine::ReadContext ctx;
        ctx.file = "fader.yaml";
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(Interpolator));
        const bool ok = type && engine::TypeRegistry::Get().ReadFields(*type, static_cast<engine::Object*>(out),
                                                                       YAML::Load(yaml), ctx);
        errors = ctx.errors;
        return ok;
    }
};

// The launcher's scene data names the curves "Corvane.Launcher.Interpolation", the game's "Interpolation": one
// enumeration with one table under both names, whichever library registers it last.
TEST_F(InterpolationNamesTest, BothNamesReadTheSameValues) {
    auto& registry = engine::TypeRegistry::Get();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the launcher registered last" : "the game registered last");
        const engine::TypeInfo* launcher = registry.TryFind("Corvane.Launcher.Interpolation");
        ASSERT_TRUE(launcher);
        EXPECT_EQ(launcher, registry.TryFind("Interpolation"));
        EXPECT_EQ(launcher, registry.Find(typeid(Interpolation)));
        ASSERT_EQ(launcher->enumValues.size(), std::size(INTERPOLATION_NAMES));
        for (const auto& n : INTERPOLATION_NAMES) {
            int value = -1;
            EXPECT_TRUE(launcher->TryEnumValue(n.name, value)) << n.name;
            EXPECT_EQ(value, static_cast<int>(n.value)) << n.name;
        }
        Interpolate::RegisterType(registry);
    }
}

// A launcher component's curves read by name or by number and are written back by name; a name that is no curve is
// refused with a line naming it.
TEST_F(InterpolationNamesTest, ALauncherComponentReadsItsCurvesByNameOrNumber) {
    Interpolator* fader = nullptr;
    std::vector<std::string> errors;
    ASSERT_TRUE(Read("{interpolationIn: BounceEaseOut, interpolationOut: 18}", fader, errors))
        << testing::PrintToString(errors);
    EXPECT_EQ(fader->interpolationIn, Interpolation::BounceEaseOut);
    EXPECT_EQ(fader->interpolationOut, Interpolation::ExpoEaseOut);
    YAML::Node written(YAML::NodeType::Map);
    engine::WriteContext wctx;
    engine::TypeRegistry::Get().WriteFields(*engine::TypeRegistry::Get().Find(typeid(Interpolator)),
                                            static_cast<const engine::Object*>(fader), written, wctx);
    EXPECT_EQ(written["interpolationIn"].as<std::string>(), "BounceEaseOut");
    EXPECT_EQ(written["interpolationOut"].as<std::string>(), "ExpoEaseOut");

    EXPECT_FALSE(Read("{interpolationIn: Smooth}", fader, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fader.yaml:1: 'Smooth' is not a value of"), std::string::npos) << errors[0];
}

}  // namespace
