/*
 * Starts scene loads against a small written asset tree, steps the engine frame by frame and
 * checks how long a load takes, when it is held back, how it fails and what it logs. The fixture
 * writes the bundle and scene mappings first and launches the asset manager after them. A test
 * then loads a mapping, starts an operation on it, allows activation and steps frames until the
 * completion callback has run. The last test leaves loading aside and follows a mapping's typed
 * metadata from YAML through lookups and edits to JSON and back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/assets/AssetTestSupport.h"
#include "core/assets/SceneLoadOperation.h"
#include "core/assets/SceneMapping.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/serialization/JsonSerializer.h"

using namespace CorvaneCore::Assets;

namespace {

class SceneLoadingTest : public assettest::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // Of the two bundles mapped here, levels gets a file under streaming and gone does not,
        // which is what makes the owner of the Broken scene invalid.
        Write("streaming/AssetBundles/levels", "assets: []\n");
        Write("resources/B/levels.yaml", "type: BundleMapping\nfullName: levels\ninclusiveDependencies: [{resource: "
                                         "B/levels}]\n");
        Write("resources/B/gone.yaml", "type: BundleMapping\nfullName: gone\ninclusiveDependencies: [{resource: "
                                       "B/gone}]\n");
        Mapping("Free", "Level", "null");
        Mapping("Owned", "Level", "{resource: B/levels}");
        Mapping("Broken", "Level", "{resource: B/gone}");
        // The mapping itself loads normally; the failure comes later, when the engine is asked for
        // a scene of this name.
        Mapping("Unknown", "No Such Scene", "null");
        WriteShippedList();
        WriteData("allBundles: [{resource: B/levels}, {resource: B/gone}]\n");
        // The files have to be in place before the launch. If the manager is not up one frame
        // later, the assert fails in SetUp and the test body is not run.
        Launch();
        Frames(1);
        ASSERT_TRUE(AssetManager::IsInitialized());
    }
    // The owner text goes into the YAML as it stands, so it must be null or a reference such as
    // {resource: B/levels}. The extra text follows at the top level and must consist of whole
    // lines.
    void Mapping(const std::string& asset, const std::string& scene, const std::string& owner,
                 const std::string& extra = "") {
        Write("resources/S/" + asset + ".yaml",
              "type: SceneMapping\nsceneName: " + scene + "\nowner: " + owner + "\n" + extra);
    }
    // The path has no folder root and no suffix: "Free" becomes S/Free, the file written as
    // resources/S/Free.yaml.
    SceneMapping* Load(const std::string& asset) { return engine::Resources::Load<SceneMapping>("S/" + asset); }

    // Frames until the operation raises its completion (at most `limit`); -1 when it never does.
    int FramesUntilComplete(SceneLoadOperation& op, int limit = 20) {
        bool done = false;
        op.AddOnOperationComplete(SceneLoadOperation::Handler::Callable([&](SceneLoadOperation*) { done = true; }));
        // Counting starts at 1 and the flag is read after the frame has run, so a result of 4
        // means that the completion came during the fourth frame.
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
    // Without this call the operation would wait for ever at the activation step, as the next test
    // shows.
    free->SetAllowSceneActivation(true);
    EXPECT_EQ(FramesUntilComplete(*free), 4);
    EXPECT_EQ(ActiveScene(), "Level");
    EXPECT_TRUE(Load("Free")->IsActive());

    // With an owner bundle: its open completes at the end of the first poll's frame.
    auto owned = Load("Owned")->LoadSceneAsync(engine::LoadSceneMode::Additive);
    owned->SetAllowSceneActivation(true);
    // The same count as without an owner: the bundle is open by the end of frame 1, so poll 2 can
    // already start the engine's load.
    EXPECT_EQ(FramesUntilComplete(*owned), 4);
    EXPECT_TRUE(Load("Owned")->Owner()->IsLoaded());
    // The manager's list is looked at one frame after the completion, by which time both finished
    // operations must have left it.
    Frames(1);
    EXPECT_TRUE(AssetManager::Data()->SceneLoadOperations().empty());
}

TEST_F(SceneLoadingTest, ActivationHeldBackAndAllowedLater) {
    auto op = Load("Free")->LoadSceneAsync(engine::LoadSceneMode::Single);
    EXPECT_EQ(FramesUntilComplete(*op, 30), -1) << "never completes while activation is held back";
    // The engine's request exists although the operation is unfinished: the scene has been asked
    // for and waits for permission to activate.
    ASSERT_NE(op->EngineOperation(), nullptr);
    // Progress rests at 0.9 while the scene is read but not activated, so a caller must not wait
    // for 1.0 before allowing activation.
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
    // A missing owner bundle is not fatal: the operation still completes, the error names the
    // bundle, and Level becomes the active scene.
    EXPECT_NE(FramesUntilComplete(*broken), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene Level is missing Asset: [gone]"));
    EXPECT_EQ(ActiveScene(), "Level");

    auto unknown = Load("Unknown")->LoadSceneAsync(engine::LoadSceneMode::Single);
    unknown->SetAllowSceneActivation(true);
    // Poll 1 deals with the empty bundle request and poll 2 asks the engine for the scene, so the
    // refusal shows at frame 2. Completion is raised for a failed load as well, so callers must
    // look at Failed() to tell the two apart.
    EXPECT_EQ(FramesUntilComplete(*unknown), 2);
    EXPECT_TRUE(unknown->Failed());
    EXPECT_TRUE(log.Contains("Scene No Such Scene could not be loaded"));

    // Built directly in blocking mode, the operation is already completed and failed when the
    // constructor returns; no frame is run between that and the checks.
    SceneLoadOperation blocking(Load("Free"), engine::LoadSceneMode::Single, LoadMode::Blocking);
    EXPECT_TRUE(blocking.IsCompleted());
    EXPECT_TRUE(blocking.Failed());
    EXPECT_TRUE(log.Contains("Blocking scene loads are not polled"));

    EXPECT_EQ(Load("Unknown")->UnloadSceneAsync(), nullptr) << "a scene that is not open";
}

TEST_F(SceneLoadingTest, MissingDependencyIsLoggedWhenLoadedDirectly) {
    // This goes straight to the engine's request without opening the owner bundle first. The
    // levels bundle has a file but is not loaded yet, so it is reported as missing, and the
    // request is returned all the same.
    auto request = Load("Owned")->LoadSceneOperation(engine::LoadSceneMode::Additive, LoadMode::Async);
    EXPECT_NE(request, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene Level is missing Asset: [levels]"));
}

// A record a scene's metadata may carry.
struct Weather {
    std::string sky;
    int clouds = 0;
};

TEST_F(SceneLoadingTest, MetadataKeysIgnoreCaseAndValuesConvert) {
    // The qualified name and assembly given here form the text "Tests.Weather, Tests" that the Sky
    // entry uses, so the type has to be registered before the metadata is read.
    engine::TypeRegistry::Get()
        .Register<Weather>("Weather")
        .Qualified("Tests.Weather", "Tests")
        .Field("sky", &Weather::sky)
        .Field("clouds", &Weather::clouds);
    // The type names are build metadata's: a name of another table ("float") is unknown here.
    Mapping("Meta", "Level", "null",
            "metaDataStorage:\n  data:\n"
            "    - {name: Music, assemblyQualifiedType: int16, value: '3'}\n"
            "    - {name: Initial, assemblyQualifiedType: char, value: 'W'}\n"
            "    - {name: Big, assemblyQualifiedType: uint64, value: '9000000000'}\n"
            "    - {name: Broken, assemblyQualifiedType: int32, value: '1,5'}\n"
            "    - {name: Alien, assemblyQualifiedType: 'Some.Record, Other', value: '{}'}\n"
            "    - {name: OtherTable, assemblyQualifiedType: float, value: '0.25'}\n"
            "    - {name: Hard, assemblyQualifiedType: bool, value: ' TRUE '}\n"
            "    - {name: Sky, assemblyQualifiedType: 'Tests.Weather, Tests', value: "
            "'{\"sky\":\"storm\",\"clouds\":7}'}\n"
            "    - {name: music, assemblyQualifiedType: float32, value: '0.5'}\n");
    SceneMapping* meta = Load("Meta");
    ASSERT_NE(meta, nullptr);
    auto& md = meta->MetaData();
    ASSERT_NE(md.GetValue("MUSIC").As<float>(), nullptr) << "a later key in any case replaces the earlier";
    // Music was first stored as the int16 3. The last entry, music, has the same key apart from
    // case, so its float 0.5 takes over both the value and the type.
    EXPECT_EQ(*md.GetValue("MUSIC").As<float>(), 0.5f);
    // The stored type name and the C++ type asked for can differ: a char is held as a string, and
    // the uint64 below as an int64_t.
    EXPECT_EQ(*md.GetValue("initial").As<std::string>(), "W");
    EXPECT_EQ(*md.GetValue("big").As<int64_t>(), 9000000000LL);
    // The stored text is ' TRUE ', so reading a bool ignores the surrounding spaces and the case.
    EXPECT_TRUE(*md.GetValue("hard").As<bool>());
    ASSERT_NE(md.GetValue("sky").As<Weather>(), nullptr);
    EXPECT_EQ(md.GetValue("sky").As<Weather>()->sky, "storm");
    EXPECT_EQ(md.GetValue("sky").As<Weather>()->clouds, 7);
    // Bad entries are skipped with an error; the ones after them are kept.
    for (const char* key : {"Broken", "Alien", "OtherTable"}) {
        // Three different causes end the same way: "1,5" is not an integer, "Some.Record, Other"
        // is not a registered type, and float is not a name in this table, which says float32.
        EXPECT_FALSE(md.ContainsKey(key)) << key;
        EXPECT_TRUE(log.Contains(std::string("The value of key \"") + key + "\" cannot be deserialized")) << key;
    }
    try {
        // Asking for an absent key throws instead of returning an empty value, so callers that are
        // unsure need ContainsKey first.
        md.GetValue("absent");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The key \"absent\" does not exist in SceneMapping metadata");
    }

    md.SetValue("Title", std::string("Dream 1"));
    md.SetValue("Level", 16);
    md.SetValue("Wind", Weather{"calm", 1});
    // What the stored form cannot carry is refused, and the table keeps what it had.
    struct Unregistered {};
    // One value holds nothing, and the other is of a type that was never registered and so has no
    // name to store.
    const std::pair<const char*, SceneMapping::Value> refused[] = {
        {"The value of key \"Gone\" is null", SceneMapping::Value()},
        {"Failed to serialize the type of", SceneMapping::Value::Of(Unregistered{}, "")},
    };
    for (const auto& [message, value] : refused) {
        try {
            // Both refusals use the same key, so the single ContainsKey check after the loop
            // covers them together.
            md.SetValue("Gone", value);
            ADD_FAILURE() << message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(md.ContainsKey("Gone"));

    // Writing the asset after reading it keeps every entry (the table goes back to the stored form first).
    std::string json = engine::JsonSerializer::ToJson(meta);
    // The JSON is read into a fresh mapping, so whatever the checks below find must have come
    // through the text.
    auto copy = std::make_unique<SceneMapping>();
    ASSERT_TRUE(engine::JsonSerializer::FromJsonOverwrite(json, copy.get())) << json;
    auto& back = copy->MetaData();
    EXPECT_EQ(*back.GetValue("TITLE").As<std::string>(), "Dream 1");
    EXPECT_EQ(*back.GetValue("level").As<int32_t>(), 16);
    // This is the value that replaced the int16 entry, so the replacement survives the round trip
    // and the earlier 3 does not come back.
    EXPECT_EQ(*back.GetValue("Music").As<float>(), 0.5f);
    EXPECT_EQ(*back.GetValue("big").As<int64_t>(), 9000000000LL);
    EXPECT_EQ(back.GetValue("wind").As<Weather>()->sky, "calm");
    EXPECT_EQ(back.GetValue("SKY").As<Weather>()->clouds, 7);
}

}  // namespace
