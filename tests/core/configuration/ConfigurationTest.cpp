/*
 * Checks settings whose value depends on which configuration is active. A backend asset lists the
 * configurations and knows the active, default and test ones, while value backends hold one value
 * for each configuration uid. The two meet through a manager component in the open scene: a value
 * backend asks it for the active uid and then looks up its own table. The tests therefore read the
 * tables without a manager first and place one afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/CoreTypes.h"
#include "core/configuration/ConfigurationBackend.h"
#include "core/configuration/ConfigurationBackendValue.h"
#include "core/configuration/ConfigurationManager.h"
#include "core/configuration/ConfigurationTypes.h"
#include "core/persistence/TempResources.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/serialization/JsonSerializer.h"
#include "support/EngineFixture.h"

namespace {

using namespace Assets::Scripts::Configuration;
using engine::LogLevel;

class ConfigurationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterEngineTypes(engine::TypeRegistry::Get());
        CorvaneCore::RegisterCoreTypes(engine::TypeRegistry::Get());
    }

    // Once the component exists in a scene, ConfigurationManager::Instance() finds it, so a test
    // that checks the behaviour without a manager must do so before calling this.
    ConfigurationManager* PlaceManager(ConfigurationBackend* backend) {
        auto* manager = engine::GameObject::Create("Configuration")->AddComponent<ConfigurationManager>();
        manager->configurationStorage = backend;
        return manager;
    }
};

TEST_F(ConfigurationTest, TheShippedBackendNamesReleaseAndTest) {
    auto* backend = engine::Resources::Load<ConfigurationBackend>("Configuration/ConfigurationBackend");
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(backend->Configurations().size(), 2u);
    ASSERT_NE(backend->ActiveConfiguration(), nullptr);
    EXPECT_EQ(backend->ActiveConfiguration()->Name(), "Release");
    EXPECT_EQ(backend->DefaultConfiguration()->Uid(), 1);
    EXPECT_EQ(backend->TestConfiguration()->Name(), "Test");
    EXPECT_TRUE(backend->IsConfigurationTest(2));
    EXPECT_EQ(backend->GetConfigurationName(2), "Test");
    // An unknown uid gives an empty name, not an error.
    EXPECT_EQ(backend->GetConfigurationName(9), "");

    // An unknown uid leaves the choice as it is; a known one moves it.
    backend->SetActiveConfiguration(9);
    EXPECT_EQ(backend->ActiveConfiguration()->Name(), "Release");
    backend->SetActiveConfiguration(2);
    EXPECT_EQ(backend->ActiveConfiguration()->Name(), "Test");
    // The choice is also kept in a public field, which has to move together with what
    // ActiveConfiguration() returns.
    EXPECT_EQ(backend->activeConfiguration.name, "Test");

    backend->lastUid = 4;
    // The counter is raised first and then returned: from 4 come 5 and 6. Since lastUid holds the
    // last uid given out, lowering it could hand out a uid twice.
    EXPECT_EQ(backend->GenerateUid(), 5);
    EXPECT_EQ(backend->GenerateUid(), 6);
}

TEST_F(ConfigurationTest, ValueBackendsLoadPairsAndFollowTheActiveConfiguration) {
    testsupport::TempResources resources;
    // The active uid 2 differs from the default uid 1, so the checks below can tell which of the
    // two a value came from.
    resources.Write("Configuration/Backend.yaml", R"(type: ConfigurationBackend
configurations: [{uid: 1, name: Release}, {uid: 2, name: Test}, {uid: 3, name: Demo}]
lastUid: 3
activeConfigurationUid: 2
defaultConfigurationUid: 1
testConfigurationUid: 2
)");
    resources.Write("Configuration/Speed.yaml", "type: ConfigurationBackendFloat\nkeys: [1, 2, 3]\nValues: [1.5, 3]\n");
    // Uid 1 stands at the first and third place, so its candidates are a and c; d belongs to uid 3
    // and must not shift when c is dropped.
    resources.Write("Configuration/Title.yaml", "type: ConfigurationBackendString\nkeys: [1, 2, 1, 3]\nValues: [a, b, "
                                                "c, d]\n");
    resources.Write("Configuration/Flags.yaml", "type: ConfigurationBackendBool\nkeys: [2]\nValues: [true]\n");
    auto* backend = engine::Resources::Load<ConfigurationBackend>("Configuration/Backend");
    auto* speed = engine::Resources::Load<ConfigurationBackendFloat>("Configuration/Speed");
    auto* title = engine::Resources::Load<ConfigurationBackendString>("Configuration/Title");
    auto* flags = engine::Resources::Load<ConfigurationBackendBool>("Configuration/Flags");
    ASSERT_TRUE(backend && speed && title && flags);

    // Three keys and two values: the first two pairs.
    EXPECT_EQ(speed->GetConfigurationUids(), (std::vector<int32_t>{1, 2}));
    EXPECT_FLOAT_EQ(speed->GetValue(2), 3.0f);
    // Uid 3 had a key but no value, so it counts as absent and reads as zero.
    EXPECT_FLOAT_EQ(speed->GetValue(3), 0.0f);
    EXPECT_EQ(speed->FetchType(), "FLOAT");
    // A uid listed twice: the later pair is skipped with an error and the rest is kept.
    EXPECT_EQ(title->GetConfigurationUids(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(title->GetValue(1), "a");
    EXPECT_EQ(title->GetValue(3), "d");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lists the configuration 1 twice"));

    // Without a manager in the open scenes: zero values, and nothing is set.
    EXPECT_EQ(ConfigurationManager::Instance(), nullptr);
    EXPECT_FALSE(flags->GetActiveValue());
    speed->SetActiveValue(9.0f);
    // Had the call above written anything, a third pair could have appeared; the table still has
    // the uids 1 and 2.
    EXPECT_EQ(speed->GetConfigurationUids().size(), 2u);

    ConfigurationManager* manager = PlaceManager(backend);
    EXPECT_EQ(ConfigurationManager::Instance(), manager);
    EXPECT_EQ(manager->GetActiveConfigurationUid(), 2);
    EXPECT_EQ(manager->ConfigurationDirectory(), "Assets/Configuration");
    // The manager reports uid 2, the one uid the flag table lists, so the answer changes from
    // false to true without the table being touched.
    EXPECT_TRUE(flags->GetActiveValue());
    // Reading the active value also stores it in the public field `value`.
    EXPECT_TRUE(flags->value);
    EXPECT_FLOAT_EQ(speed->GetActiveValue(), 3.0f);
    // This writes to the pair of the active uid 2 and replaces its 3.0.
    speed->SetActiveValue(4.0f);
    EXPECT_FLOAT_EQ(speed->GetValue(2), 4.0f);
    // A new configuration starts from the default configuration's value.
    speed->AddConfigurationValue(3);
    // The 1.5 is the value of uid 1, the default, and not the 4.0 of the active uid 2. It is also
    // the last value read, which is why the JSON below shows 1.5 in `value`.
    EXPECT_FLOAT_EQ(speed->GetValue(3), 1.5f);
    speed->DeleteValue(1);
    EXPECT_EQ(speed->GetConfigurationUids(), (std::vector<int32_t>{2, 3}));

    // Saving writes the table back as pairs (`value` is the last value read).
    EXPECT_EQ(engine::JsonSerializer::ToJson(speed), R"({"value":1.5,"keys":[2,3],"Values":[4.0,1.5]})");

    // A uid that names nothing: neutral answers and a warning, never a crash.
    backend->activeConfigurationUid = 42;
    EXPECT_EQ(manager->GetActiveConfiguration(), nullptr);
    // With no active configuration the uid is reported as 0, so callers cannot count on getting a
    // uid that the backend lists.
    EXPECT_EQ(manager->GetActiveConfigurationUid(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no active configuration"));
    // The table still holds 4.0 and 1.5, but neither is used as a fallback.
    EXPECT_FLOAT_EQ(speed->GetActiveValue(), 0.0f);
}

TEST_F(ConfigurationTest, ValueKindsAreAFixedSet) {
    // The kinds are shared objects, so they can be compared by address.
    EXPECT_EQ(ConfigurationTypes::ValueOf<bool>(), &ConfigurationTypes::BOOL);
    EXPECT_EQ(ConfigurationTypes::ValueOf<int32_t>()->Name(), "INT");
    EXPECT_EQ(ConfigurationTypes::ValueOf<double>()->Name(), "DOUBLE");
    EXPECT_EQ(ConfigurationTypes::ValueOf<std::string>()->Name(), "STRING");
    // A C++ type outside the set gives null, so generic callers have to check the result before
    // asking for its name.
    EXPECT_EQ(ConfigurationTypes::ValueOf<int64_t>(), nullptr);
    EXPECT_EQ(ConfigurationBackendDouble().FetchType(), "DOUBLE");
}

}  // namespace
