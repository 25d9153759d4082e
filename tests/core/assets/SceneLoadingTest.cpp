#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets/AssetTestSupport.h"
#include "core/assets/SceneLoadOperation.h"
#include "core/assets/SceneMapping.h"

using namespace CorvaneCore::Assets;

namespace {

class SceneLoadingTest : public assettest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        Write("streaming/AssetBundles/levels", "assets: []\n");
        Write("resources/B/levels.yaml", "type: BundleMapping\nfullName: levels\ninclusiveDependencies: [{resource: B/levels}]\n");
        Write("resources/B/gone.yaml", "type: BundleMapping\nfullName: gone\ninclusiveDependencies: [{resource: B/gone}]\n");
        Mapping("Free", "Level", "null");
        Mapping("Owned", "Level", "{resource: B/levels}");
        Mapping("Broken", "Level", "{resource: B/gone}");
        Mapping("Unknown", "No Such Scene", "null");
        WriteShippedList();
        WriteData("allBundles: [{resource: B/levels}, {resource: B/gone}]\n");
        Launch();
        Frames(1);
        ASSERT_TRUE(AssetManager::IsInitialized());
    }
    void Mapping(const std::string& asset, const std::string& scene, const std::string& owner,
                 const std::string& extra = "") {
        Write("resources/S/" + asset + ".yaml",
              "type: SceneMapping\nsceneName: " + scene + "\nowner: " + owner + "\n" + extra);
    }
    SceneMapping* Load(const std::string& asset) { return engine::Resources::Load<SceneMapping>("S/" + asset); }

    // Frames until the operation raises its completion (at most `limit`); -1 when it never does.
    int FramesUntilComplete(SceneLoadOperation& op, int limit = 20) {
        bool done = false;
        op.AddOnOperationComplete(SceneLoadOperation::Handler::Callable([&](SceneLoadOperation*) { done = true; }));
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done) return i;
        }
        return -1;
    }
};

TEST_F(SceneLoadingTest, PollCounts) {
    // Without an owner: poll 1 makes the empty bundle request, poll 2 starts the engine's load, which reads the
    // scene at that frame's end and activates at the next frame's end; poll 4 sees it done.
    auto free = Load("Free")->LoadSceneAsync(engine::LoadSceneMode::Single);
    free->SetAllowSceneActivation(true);
    EXPECT_EQ(FramesUntilComplete(*free), 4);
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_TRUE(Load("Free")->IsActive());

    // With an owner bundle: its open completes at the end of the first poll's frame.
    auto owned = Load("Owned")->LoadSceneAsync(engine::LoadSceneMode::Additive);
    owned->SetAllowSceneActivation(true);
    EXPECT_EQ(FramesUntilComplete(*owned), 4);
    EXPECT_TRUE(Load("Owned")->Owner()->IsLoaded());
    Frames(1);
    EXPECT_TRUE(AssetManager::Data()->SceneLoadOperations().empty());
}

TEST_F(SceneLoadingTest, ActivationHeldBackAndAllowedLater) {
    auto op = Load("Free")->LoadSceneAsync(engine::LoadSceneMode::Single);
    EXPECT_EQ(FramesUntilComplete(*op, 30), -1) << "never completes while activation is held back";
    ASSERT_NE(op->EngineOperation(), nullptr);
    EXPECT_FLOAT_EQ(op->EngineOperation()->Progress(), 0.9f);
    EXPECT_FALSE(op->EngineOperation()->AllowSceneActivation());
    op->SetAllowSceneActivation(true);
    EXPECT_TRUE(op->EngineOperation()->AllowSceneActivation()) << "passed to the engine's request at once";
    EXPECT_NE(FramesUntilComplete(*op), -1);
    EXPECT_EQ(ActiveScene(), "Level");
}

TEST_F(SceneLoadingTest, FailuresFinishWithAnErrorLine) {
    // The owner bundle has no file: it is invalid, the scene loads without it and says so.
    auto broken = Load("Broken")->LoadSceneAsync(engine::LoadSceneMode::Single);
    broken->SetAllowSceneActivation(true);
    EXPECT_NE(FramesUntilComplete(*broken), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene Level is missing Asset: [gone]"));
    EXPECT_EQ(ActiveScene(), "Level");

    auto unknown = Load("Unknown")->LoadSceneAsync(engine::LoadSceneMode::Single);
    unknown->SetAllowSceneActivation(true);
    EXPECT_EQ(FramesUntilComplete(*unknown), 2);
    EXPECT_TRUE(unknown->Failed());
    EXPECT_TRUE(log.Contains("Scene No Such Scene could not be loaded"));

    SceneLoadOperation blocking(Load("Free"), engine::LoadSceneMode::Single, LoadMode::Blocking);
    EXPECT_TRUE(blocking.IsCompleted());
    EXPECT_TRUE(blocking.Failed());
    EXPECT_TRUE(log.Contains("Blocking scene loads are not polled"));

    EXPECT_EQ(Load("Unknown")->UnloadSceneAsync(), nullptr) << "a scene that is not open";
}

TEST_F(SceneLoadingTest, MissingDependencyIsLoggedWhenLoadedDirectly) {
    auto request = Load("Owned")->LoadSceneOperation(engine::LoadSceneMode::Additive, LoadMode::Async);
    EXPECT_NE(request, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene Level is missing Asset: [levels]"));
}

TEST_F(SceneLoadingTest, MetadataKeysIgnoreCaseAndValuesConvert) {
    Mapping("Meta", "Level", "null",
            "metaDataStorage:\n  data:\n"
            "    - {name: Music, assemblyQualifiedType: int16, value: '3'}\n"
            "    - {name: Initial, assemblyQualifiedType: char, value: 'W'}\n"
            "    - {name: Big, assemblyQualifiedType: uint64, value: '9000000000'}\n"
            "    - {name: Broken, assemblyQualifiedType: int32, value: '1,5'}\n"
            "    - {name: Alien, assemblyQualifiedType: 'Some.Record, Other', value: '{}'}\n"
            "    - {name: Hard, assemblyQualifiedType: bool, value: ' TRUE '}\n"
            "    - {name: music, assemblyQualifiedType: float, value: '0.5'}\n");
    SceneMapping* meta = Load("Meta");
    ASSERT_NE(meta, nullptr);
    auto& md = meta->MetaData();
    EXPECT_EQ(std::get<float>(md.GetValue("MUSIC")), 0.5f) << "a later key in any case replaces the earlier";
    EXPECT_EQ(std::get<std::string>(md.GetValue("initial")), "W");
    EXPECT_EQ(std::get<long long>(md.GetValue("big")), 9000000000LL);
    EXPECT_TRUE(std::get<bool>(md.GetValue("hard")));
    // Bad entries are skipped with an error; the ones after them are kept.
    EXPECT_FALSE(md.ContainsKey("Broken"));
    EXPECT_FALSE(md.ContainsKey("Alien"));
    EXPECT_TRUE(log.Contains("The value of key \"Broken\" cannot be deserialized"));
    try {
        md.GetValue("absent");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The key \"absent\" does not exist in SceneMapping metadata");
    }

    md.SetValue("Title", std::string("Dream 1"));
    md.SetValue("Level", 16);
    md.OnBeforeSerialize();
    SceneMapping::MetaDataStorage copy;
    copy.data = md.data;
    EXPECT_EQ(std::get<std::string>(copy.GetValue("TITLE")), "Dream 1");
    EXPECT_EQ(std::get<int>(copy.GetValue("level")), 16);
    EXPECT_EQ(std::get<float>(copy.GetValue("Music")), 0.5f);
}

}  // namespace
