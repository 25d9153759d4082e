#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SceneTestTypes.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace scenetest;

namespace {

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
