/*
 * Checks how assets are loaded by path from the test data folder, and how project settings are
 * read from text. The fixture registers the test types and points the resource root at that
 * folder; the tests then compare the object handed back, or the null, with the errors caught in
 * the log. The settings test does without the fixture: it brings its own log capture and resets
 * the shared settings at both ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SceneTestTypes.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneFiles.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace scenetest;

namespace {

class ResourcesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Data files name their type by its registered name, so the types must be known before the
        // first load.
        RegisterTestTypes();
        Resources::SetRoot(std::string(ULORRA_TEST_DATA) + "/scenes/scene/resources");
    }
};

TEST_F(ResourcesTest, TextDropsTheByteOrderMarkAndIsCached) {
    auto* text = Resources::Load<TextAsset>("Text/Bom");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "id,English\nNextDream,Next\n");
    // The raw bytes keep the three-byte UTF-8 mark that the text drops: 26 characters of text, 29
    // bytes.
    EXPECT_EQ(text->Bytes().size(), text->Text().size() + 3);
    EXPECT_EQ(text->name, "Bom");
    EXPECT_EQ(Resources::Load<TextAsset>("Text/Bom"), text);
    EXPECT_EQ(Resources::Load("Text/Bom", "TextAsset"), text);
}

TEST_F(ResourcesTest, MissingWrongTypeAndUnsafePathsGiveNull) {
    EXPECT_EQ(Resources::Load<TextAsset>("Text/Missing"), nullptr);
    // The file exists but holds another type, which gives null and not a wrongly cast pointer.
    EXPECT_EQ(Resources::Load<DataRecord>("Text/Bom"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Data/Chain"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Data/Chain"), nullptr);
    EXPECT_EQ(Resources::Load("Data/Chain", "TextAsset"), nullptr);
    // Text/../Text/Bom and Text//Bom would reach the existing file if the file system resolved
    // them, so null here comes from the check of the path itself.
    for (const char* path :
         {"../scene/resources/Text/Bom", "Text/../Text/Bom", "/etc/passwd", "Text\\Bom", "", "Text//Bom"})
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    // The length of 10 keeps the zero byte and the x behind it. Read as a C string, the path would
    // end after eight characters and name the existing file.
    EXPECT_EQ(Resources::Load<TextAsset>(std::string("Text/Bom\0x", 10)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
}

TEST_F(ResourcesTest, DataRecordsMayReferToThemselves) {
    auto* chain = Resources::Load<DataRecord>("Data/Chain");
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->level, 7);
    // The record has to be findable under its path while its own fields are still being read.
    EXPECT_EQ(chain->next.Get(), chain);
    EXPECT_EQ(Resources::Load("Data/Chain", "ScriptableAsset"), chain);
    EXPECT_EQ(Resources::PathOf(chain), "Data/Chain");
    std::unique_ptr<Object> copy = TypeRegistry::Get().CloneObject(chain);
    ASSERT_TRUE(copy);
    EXPECT_EQ(static_cast<DataRecord*>(copy.get())->title, "Chain");
}

TEST_F(ResourcesTest, BrokenRecordsGiveNullAndALineNamingFileAndLine) {
    EXPECT_EQ(Resources::Load<DataRecord>("Data/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/Broken.yaml:2: expected a whole number"))
        << testing::PrintToString(log.AllTexts());
    // An unknown field fails the whole record, so a misspelt name shows up at load.
    EXPECT_EQ(Resources::Load<DataRecord>("Data/WrongField"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/WrongField.yaml:3: 'TestDataRecord' has no field 'colour'"));
    EXPECT_EQ(Resources::LoadObject("Data/Untyped", nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/Untyped.yaml:2: a data record needs 'type: <registered type>'"))
        << testing::PrintToString(log.AllTexts());
}

TEST_F(ResourcesTest, TemplatesAreDetachedAndNeverGetCalls) {
    // The list of calls is shared between tests, so calls left by an earlier one would spoil the
    // check for emptiness.
    Calls().clear();
    auto* holder = Resources::Load<GameObject>("Templates/Holder");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->IsTemplate());
    EXPECT_EQ(holder->GetScene(), nullptr);
    EXPECT_FALSE(holder->ActiveInHierarchy());
    EXPECT_EQ(Resources::Load<Probe>("Templates/Holder"), holder->GetComponent<Probe>());
    // Frames are run so that a template wrongly treated as live would get its calls before the
    // check.
    Frames(2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(GameObject::Find("Holder"), nullptr);
}

TEST(ProjectSettingsTest, LayersTagsAndTheCollisionMatrix) {
    LogCapture log;
    ProjectSettings::Reset();
    std::vector<std::tuple<int, int, bool>> changes;
    // Kept in a variable because the same delegate is needed to unsubscribe at the end.
    auto handler = Delegate<int, int, bool>::Callable([&](int a, int b, bool c) { changes.emplace_back(a, b, c); });
    ProjectSettings::LayerCollisionChanged().Subscribe(handler);
    // Pairs may name layers or number them: the first means 25 and 0, the second 25 and 9.
    const char* text = R"(
tags: [Sleepwalker, Dog]
layers: {8: Floor, 9: Solid Object, 25: DeadZone}
ignoredCollisions: [[DeadZone, Default], [25, 9]]
scenes: [Initialize, MainMenu]
fixedStep: 0.02
)";
    ASSERT_TRUE(ProjectSettings::LoadText(text, "project.yaml")) << testing::PrintToString(log.AllTexts());
    EXPECT_TRUE(ProjectSettings::IsTag("Dog"));
    EXPECT_TRUE(ProjectSettings::IsTag("MainCamera"));
    EXPECT_FALSE(ProjectSettings::IsTag("Cat"));
    EXPECT_EQ(ProjectSettings::NameToLayer("Solid Object"), 9);
    EXPECT_EQ(ProjectSettings::LayerToName(25), "DeadZone");
    EXPECT_EQ(ProjectSettings::NameToLayer("Nope"), -1);
    // The unknown name adds no bit, although NameToLayer gives -1 for it.
    EXPECT_EQ(ProjectSettings::GetMask("Floor", "DeadZone", "Nope"), (1 << 8) | (1 << 25));
    EXPECT_FALSE(ProjectSettings::LayerCollides(0, 25));
    EXPECT_FALSE(ProjectSettings::LayerCollides(9, 25));
    EXPECT_TRUE(ProjectSettings::LayerCollides(8, 25));
    EXPECT_EQ(changes.size(), 2u);
    ProjectSettings::SetIgnoreLayerCollision(25, 0, false);
    EXPECT_TRUE(ProjectSettings::LayerCollides(0, 25));
    ASSERT_EQ(changes.size(), 3u);
    // The pair is reported with the lower layer first, and the flag says whether the two collide:
    // ignore set to false for 25 and 0 arrives as 0, 25, true.
    EXPECT_EQ(changes.back(), std::make_tuple(0, 25, true));
    EXPECT_EQ(Scenes::BuildScenes(), (std::vector<std::string>{"Initialize", "MainMenu"}));

    // A broken file changes nothing and names the line.
    EXPECT_FALSE(ProjectSettings::LoadText("tags: [A]\nlayers: {40: Far}\n", "project.yaml"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "project.yaml:2:"));
    EXPECT_FALSE(ProjectSettings::IsTag("A"));
    // The handler writes to a local list, so it must be gone before this function returns.
    ProjectSettings::LayerCollisionChanged().Unsubscribe(handler);
    ProjectSettings::Reset();
    Scenes::SetBuildScenes({});
}

}  // namespace
