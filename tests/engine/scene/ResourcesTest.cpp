#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SceneTestTypes.h"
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
        RegisterTestTypes();
        Resources::SetRoot(std::string(ULORRA_TEST_DATA) + "/scenes/scene/resources");
    }
};

TEST_F(ResourcesTest, TextDropsTheByteOrderMarkAndIsCached) {
    auto* text = Resources::Load<TextAsset>("Text/Bom");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "id,English\nNextDream,Next\n");
    EXPECT_EQ(text->Bytes().size(), text->Text().size() + 3);
    EXPECT_EQ(text->name, "Bom");
    EXPECT_EQ(Resources::Load<TextAsset>("Text/Bom"), text);
    EXPECT_EQ(Resources::Load("Text/Bom", "TextAsset"), text);
}

TEST_F(ResourcesTest, MissingWrongTypeAndUnsafePathsGiveNull) {
    EXPECT_EQ(Resources::Load<TextAsset>("Text/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<DataRecord>("Text/Bom"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Data/Chain"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Data/Chain"), nullptr);
    EXPECT_EQ(Resources::Load("Data/Chain", "TextAsset"), nullptr);
    for (const char* path :
         {"../scene/resources/Text/Bom", "Text/../Text/Bom", "/etc/passwd", "Text\\Bom", "", "Text//Bom"})
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    EXPECT_EQ(Resources::Load<TextAsset>(std::string("Text/Bom\0x", 10)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
}

TEST_F(ResourcesTest, DataRecordsMayReferToThemselves) {
    auto* chain = Resources::Load<DataRecord>("Data/Chain");
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->level, 7);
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
    EXPECT_EQ(Resources::Load<DataRecord>("Data/WrongField"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/WrongField.yaml:3: 'TestDataRecord' has no field 'colour'"));
    EXPECT_EQ(Resources::LoadObject("Data/Untyped", nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/Untyped.yaml:2: a data record needs 'type: <registered type>'"))
        << testing::PrintToString(log.AllTexts());
}

TEST_F(ResourcesTest, TemplatesAreDetachedAndNeverGetCalls) {
    Calls().clear();
    auto* holder = Resources::Load<GameObject>("Templates/Holder");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->IsTemplate());
    EXPECT_EQ(holder->GetScene(), nullptr);
    EXPECT_FALSE(holder->ActiveInHierarchy());
    EXPECT_EQ(Resources::Load<Probe>("Templates/Holder"), holder->GetComponent<Probe>());
    Frames(2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(GameObject::Find("Holder"), nullptr);
}

TEST(ProjectSettingsTest, LayersTagsAndTheCollisionMatrix) {
    LogCapture log;
    ProjectSettings::Reset();
    std::vector<std::tuple<int, int, bool>> changes;
    auto handler = Delegate<int, int, bool>::Callable([&](int a, int b, bool c) { changes.emplace_back(a, b, c); });
    ProjectSettings::LayerCollisionChanged().Subscribe(handler);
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
    EXPECT_EQ(ProjectSettings::GetMask("Floor", "DeadZone", "Nope"), (1 << 8) | (1 << 25));
    EXPECT_FALSE(ProjectSettings::LayerCollides(0, 25));
    EXPECT_FALSE(ProjectSettings::LayerCollides(9, 25));
    EXPECT_TRUE(ProjectSettings::LayerCollides(8, 25));
    EXPECT_EQ(changes.size(), 2u);
    ProjectSettings::SetIgnoreLayerCollision(25, 0, false);
    EXPECT_TRUE(ProjectSettings::LayerCollides(0, 25));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes.back(), std::make_tuple(0, 25, true));
    EXPECT_EQ(Scenes::BuildScenes(), (std::vector<std::string>{"Initialize", "MainMenu"}));

    // A broken file changes nothing and names the line.
    EXPECT_FALSE(ProjectSettings::LoadText("tags: [A]\nlayers: {40: Far}\n", "project.yaml"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "project.yaml:2:"));
    EXPECT_FALSE(ProjectSettings::IsTag("A"));
    ProjectSettings::LayerCollisionChanged().Unsubscribe(handler);
    ProjectSettings::Reset();
    Scenes::SetBuildScenes({});
}

// A file kind of a backend: one line of text per picture, an empty file is broken.
class PictureAsset : public Object {
public:
    std::string pixels;
};

class ResourceLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
        dir = std::filesystem::temp_directory_path() / ("resource-loaders-" + std::to_string(::getpid()) + "-" +
                                                        testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "Pics");
        Write("Pics/Logo.pic", "red");
        Write("Pics/Note.pic", "blue");
        Write("Pics/Note.txt", "a note");
        Write("Pics/Broken.pic", "");
        Resources::SetRoot(dir.string());
        ResourceLoader loader;
        loader.name = "picture";
        loader.extensions = {".pic", ".picture"};
        loader.makes = typeid(PictureAsset);
        loader.load = [](const ResourceFile& file, std::vector<std::string>& errors) -> Object* {
            if (file.bytes.empty()) {
                errors.push_back(file.file + ":1: an empty picture");
                return nullptr;
            }
            auto picture = std::make_unique<PictureAsset>();
            picture->pixels.assign(file.bytes.begin(), file.bytes.end());
            PictureAsset* raw = picture.get();
            Runtime::Get().Own(std::move(picture));
            return raw;
        };
        Resources::RegisterLoader(loader);
    }
    void TearDown() override {
        Resources::UnregisterLoader("picture");
        Resources::SetRoot(std::string(ULORRA_TEST_DATA) + "/scenes/scene/resources");
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(dir / path, std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

TEST_F(ResourceLoaderTest, ARegisteredLoaderFindsItsFilesByExtension) {
    auto* logo = Resources::Load<PictureAsset>("Pics/Logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->pixels, "red");
    EXPECT_EQ(Resources::LoadObject("Pics/Logo", nullptr), logo) << "untyped loads ask every loader; cached";
    EXPECT_EQ(Resources::Load<PictureAsset>("Pics/Logo.pic"), logo) << "a path with its extension names the file";
    EXPECT_EQ(Resources::PathOf(logo), "Pics/Logo");
    EXPECT_EQ(Resources::Load<TextAsset>("Pics/Logo"), nullptr);
    // The engine's own loaders first (other tests of this process may have registered the rendering ones), the
    // newly registered one last.
    const std::vector<std::string> names = Resources::LoaderNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "yaml");
    EXPECT_EQ(names[1], "text");
    EXPECT_EQ(names.back(), "picture");
}

TEST_F(ResourceLoaderTest, TheAskedTypePicksAmongFilesOfTheSameName) {
    auto* picture = Resources::Load<PictureAsset>("Pics/Note");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels, "blue");
    auto* text = Resources::Load<TextAsset>("Pics/Note");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "a note");
    EXPECT_EQ(Resources::LoadObject("Pics/Note", nullptr), text) << "untyped: the loaders in registration order";
}

TEST_F(ResourceLoaderTest, ABrokenFileEndsTheSearchWithItsErrorAndUnregisteredKindsAreNotFound) {
    Write("Pics/Broken.picture", "a later extension is no fallback for a broken file");
    EXPECT_EQ(Resources::Load<PictureAsset>("Pics/Broken"), nullptr);
    EXPECT_EQ(Resources::LastErrors(), (std::vector<std::string>{"resources/Pics/Broken.pic:1: an empty picture"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "resources/Pics/Broken.pic:1: an empty picture"));

    EXPECT_TRUE(Resources::UnregisterLoader("picture"));
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<PictureAsset>("Pics/Logo"), nullptr);
    EXPECT_FALSE(Resources::UnregisterLoader("picture"));
}

// A loader may cache what it makes before it is complete (a record that refers to itself). When the load then fails,
// the cache forgets it, so the next load reads the file again rather than hand out the broken asset.
TEST_F(ResourceLoaderTest, AnAssetCachedEarlyIsForgottenWhenItsLoadFails) {
    Write("Pics/Half.half", "broken");
    std::vector<Object*> made;
    ResourceLoader half;
    half.name = "half";
    half.extensions = {".half"};
    half.makes = typeid(PictureAsset);
    half.load = [&made](const ResourceFile& file, std::vector<std::string>& errors) -> Object* {
        auto picture = std::make_unique<PictureAsset>();
        picture->pixels.assign(file.bytes.begin(), file.bytes.end());
        PictureAsset* raw = picture.get();
        Runtime::Get().Own(std::move(picture));  // alive either way: only the cache decides what is found again
        made.push_back(raw);
        file.remember(raw);
        if (raw->pixels != "broken") return raw;
        errors.push_back(file.file + ":1: a broken picture");
        return nullptr;
    };
    Resources::RegisterLoader(half);
    EXPECT_EQ(Resources::Load<PictureAsset>("Pics/Half"), nullptr);
    EXPECT_EQ(Resources::Load<PictureAsset>("Pics/Half"), nullptr) << "the broken asset came from the cache";
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(Resources::PathOf(made.front()), "");
    Write("Pics/Half.half", "whole");
    auto* whole = Resources::Load<PictureAsset>("Pics/Half");
    EXPECT_TRUE(whole && whole->pixels == "whole");
    EXPECT_EQ(Resources::Load<PictureAsset>("Pics/Half"), whole);
    EXPECT_EQ(made.size(), 3u);
    EXPECT_EQ(Resources::PathOf(whole), "Pics/Half");
    Resources::UnregisterLoader("half");
}

// A destroyed asset is never handed out again: not while it waits for the end of the frame (the caller would be
// left holding it once it is freed), nor once it is gone. The next load reads the file anew, and the path goes with
// the asset.
TEST_F(ResourceLoaderTest, ADestroyedAssetIsReadAgainOnTheNextLoad) {
    auto* first = Resources::Load<PictureAsset>("Pics/Logo");
    ASSERT_TRUE(first);
    const Ref<Object> firstRef(first);
    Object::Destroy(first);
    auto* second = Resources::Load<PictureAsset>("Pics/Logo");
    ASSERT_TRUE(second);
    EXPECT_NE(second->GetInstanceID(), first->GetInstanceID()) << "the asset going at the end of the frame";
    const Ref<Object> secondRef(second);
    Frames(1);
    EXPECT_FALSE(firstRef);
    ASSERT_TRUE(secondRef) << "the asset handed out was freed";
    EXPECT_EQ(second->pixels, "red");
    EXPECT_EQ(Resources::Load<PictureAsset>("Pics/Logo"), second);
    EXPECT_EQ(Resources::PathOf(second), "Pics/Logo");

    const int secondId = second->GetInstanceID();
    Object::DestroyImmediate(second);
    EXPECT_FALSE(secondRef);
    auto* third = Resources::Load<PictureAsset>("Pics/Logo");
    ASSERT_TRUE(third);
    EXPECT_NE(third->GetInstanceID(), secondId);
    EXPECT_EQ(Resources::PathOf(third), "Pics/Logo");
    EXPECT_EQ(Resources::LoadObject("Pics/Logo", nullptr), third);
}

// Each runtime makes its own records, whether the file's text was read before in the process or not; a file
// written anew is read as it now stands, and a broken one gives its error every time.
TEST_F(ResourceLoaderTest, YamlFilesAreReadAsTheyStandInEachRuntime) {
    std::filesystem::create_directories(dir / "Data");
    auto inFreshRuntime = [&] {
        Runtime::Shutdown();
        Runtime::Create();
        Resources::SetRoot(dir.string());
    };
    Write("Data/Shared.yaml", "type: TestDataRecord\nlevel: 4\ntitle: First\n");
    Write("Data/Broken.yaml", "type: TestDataRecord\nlevel: [\n");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        auto* record = Resources::Load<DataRecord>("Data/Shared");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->level, 4);
        EXPECT_EQ(record->title, "First");
        EXPECT_EQ(Resources::Load<DataRecord>("Data/Broken"), nullptr);
        ASSERT_EQ(Resources::LastErrors().size(), 1u);
        EXPECT_NE(Resources::LastErrors()[0].find("Data/Broken.yaml:"), std::string::npos);
        inFreshRuntime();
    }
    Write("Data/Shared.yaml", "type: TestDataRecord\nlevel: 5\n");
    auto* rewritten = Resources::Load<DataRecord>("Data/Shared");
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->level, 5);
    EXPECT_EQ(rewritten->title, "");
}

}  // namespace
