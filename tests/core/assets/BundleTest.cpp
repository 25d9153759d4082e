/*
 * Tests bundle mappings against manifest files on disk: finding them by name, sharing opens,
 * loading assets by path or GUID, failing, unloading, and changing event handlers from several
 * threads. BundleTest writes the manifests and mapping records, installs a handler that counts
 * opens and then launches, so a test can tell a new open from the reuse of a recorded bundle.
 * Opening takes frames, so tests start a task, run frames and then check the result. The last test
 * skips the asset manager's launch and builds a bundle straight from manifest text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/assets/AssetLookup.h"
#include "core/assets/AssetTestSupport.h"
#include "core/assets/BundleMapping.h"
#include "core/assets/StreamingAssetsAssetHandler.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/resources/TextAsset.h"

using namespace CorvaneCore::Assets;

namespace {

// Counts the file opens the streaming handler starts.
class CountingHandler : public StreamingAssetsAssetHandler {
public:
    using StreamingAssetsAssetHandler::StreamingAssetsAssetHandler;
    // Compared before and after a step to prove whether a bundle was opened again or reused.
    int opens = 0;
    std::shared_ptr<engine::AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path,
                                                                        uint32_t crc) override {
        // Counted before the real call, so an open that later fails is included.
        ++opens;
        return StreamingAssetsAssetHandler::LoadFromFileAsync(path, crc);
    }
};

class BundleTest : public assettest::AssetTest {
protected:
    // The order matters: the files come first, then the handler, then the launch.
    // AssetManager::Data() is already used before the launch, so Data.yaml has to be on disk by
    // then.
    void SetUp() override {
        AssetTest::SetUp();
        // "props" (two texts and a template) depends on "shared"; "core" is never unloaded; "broken" has no file.
        Write("streaming/AssetBundles/props", "assets:\n"
                                              "  - {name: Assets/Props/TrapDoor.txt, file: props-files/trapdoor.txt}\n"
                                              "  - {name: assets/props/door.txt, file: props-files/door.txt}\n"
                                              "  - {name: assets/props/bed.yaml, file: props-files/bed.yaml}\n");
        Write("streaming/AssetBundles/props-files/trapdoor.txt", "trap door");
        Write("streaming/AssetBundles/props-files/door.txt", "door");
        Write("streaming/AssetBundles/props-files/bed.yaml", "object:\n  name: Bed\n");
        Write("streaming/AssetBundles/shared", "assets: []\n");
        Write("streaming/AssetBundles/core", "assets:\n  - {name: assets/core/id.txt, file: core-id.txt}\n");
        Write("streaming/AssetBundles/core-id.txt", "core");
        // Lies one level above the streaming folder, exactly where "../outside.txt" leads. Because
        // the file exists, a refusal of "escape" cannot be mistaken for a missing file.
        Write("outside.txt", "secret");
        // A dependency list includes the bundle itself and names its dependencies first, so
        // "props" lists "shared" and then "props". UnloadStates relies on this order.
        Bundle("shared", "[{resource: B/shared}]");
        Bundle("props", "[{resource: B/shared}, {resource: B/props}]");
        Bundle("core", "[{resource: B/core}]");
        Bundle("broken", "[{resource: B/broken}]");
        Bundle("escape", "[{resource: B/escape}]", "runtimePath: ../outside.txt\n");
        Bundle("empty", "[]");
        WriteData("allBundles: [{resource: B/props}, {resource: B/shared}, {resource: B/core}, {resource: B/broken},"
                  " {resource: B/escape}, {resource: B/empty}]\n"
                  "neverUnloadedBundles: [{resource: B/core}]\n");
        // With no initialisers listed, none of them supplies a handler, and the counting one set
        // below stays in use.
        Write("resources/AssetManager/AssetInitializerLoadOrder.json", R"({"initializers": []})");
        handler = std::make_shared<CountingHandler>(AssetManager::Data());
        ASSERT_TRUE(AssetManager::Data()->SetAssetHandler(handler));
        Launch();
        // Initialisation needs a frame after the launch; the check below stops a test from
        // starting on a half-ready system.
        Frames(1);
        ASSERT_TRUE(AssetManager::IsInitialized());
    }
    // Writes the record to resources/B under the bundle's name, which is what "{resource:
    // B/props}" in the lists refers to. The extra text is appended as whole YAML lines.
    void Bundle(const std::string& name, const std::string& deps, const std::string& extra = "") {
        Write("resources/B/" + name + ".yaml",
              "type: BundleMapping\nfullName: " + name + "\ninclusiveDependencies: " + deps + "\n" + extra);
    }
    BundleMapping* Get(const std::string& name) { return AssetManager::GetAssetBundle(name); }
    // Runs frames until the task completes, at most five by default. A task that is already
    // complete costs no frame, and one that is still open after the limit is recorded as a test
    // failure.
    template <class T>
    T Await(engine::Task<T> task, int maxFrames = 5) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // There is no result to inspect here, so this overload asks for successful completion and not
    // just for an end.
    void Await(engine::Task<void> task, int maxFrames = 5) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frames(1);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }

    std::shared_ptr<CountingHandler> handler;
};

TEST_F(BundleTest, NamesAreMatchedInLowerCase) {
    EXPECT_EQ(Get("PROPS"), Get("props"));
    ASSERT_NE(Get("props"), nullptr);
    EXPECT_EQ(Get("missing"), nullptr);
    EXPECT_EQ(Get("props")->Path(), "AssetBundles/props");
    // The leading space is what remains when the "[LOADED]" prefix is absent; compare the loaded
    // form in the next test.
    EXPECT_EQ(Get("props")->ToString(), " BundleMapping (props)");
    EXPECT_TRUE(Get("empty")->IsLoaded()) << "an empty dependency list counts as loaded";
    Get("empty")->LoadAll();
    // Loading an empty dependency list has nothing to open, so the handler is not reached.
    EXPECT_EQ(handler->opens, 0);
}

TEST_F(BundleTest, TwoLoadsInOneFrameShareOneOpen) {
    BundleMapping* props = Get("props");
    // Both requests are made before a frame runs, so the second finds the first one's open still
    // in flight and joins it.
    auto first = AssetManager::LoadBundleMappingAsync(props);
    auto second = AssetManager::LoadBundleMappingAsync(props);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(props->IsLoadedSelf());
    EXPECT_FALSE(props->ToString().starts_with("[LOADED]"));
    Frames(1);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(handler->opens, 1);
    // Both callers get the very same bundle object, not two copies of it.
    EXPECT_EQ(first.Result().Get(), second.Result().Get());
    EXPECT_NE(first.Result().Get(), nullptr);
    EXPECT_TRUE(props->IsLoadedSelf());
    EXPECT_EQ(props->ToString(), "[LOADED] BundleMapping (props)");
    // IsLoadedSelf looks at this bundle alone, IsLoaded at its whole dependency list.
    // LoadBundleMappingAsync opened only "props", so the two differ here.
    EXPECT_FALSE(props->IsLoaded()) << "its dependency 'shared' is not open";
    // Loading again uses the recorded bundle.
    Await(AssetManager::LoadBundleMappingAsync(props));
    EXPECT_EQ(handler->opens, 1);
}

TEST_F(BundleTest, AssetsLoadByPathNameAndType) {
    BundleMapping* props = Get("props");
    auto* door = Await(props->LoadAssetByPath<engine::TextAsset>("assets/props/door.txt"));
    EXPECT_TRUE(props->IsLoaded()) << "a load opens the whole dependency list";
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Text(), "door");
    // A short name in mixed case: the first listed name containing it ("trapdoor" before "door").
    auto* shortName = Await(props->LoadAssetByPath<engine::TextAsset>("DOOR"));
    ASSERT_NE(shortName, nullptr);
    EXPECT_EQ(shortName->Text(), "trap door");
    // The first match is not a template, so the template search goes on to the bed.
    auto* bed = Await(props->LoadAssetByPath<engine::GameObject>("bed"));
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->name, "Bed");
    // Both names that contain "door" are texts, so the search for a template runs out of matches
    // and gives null.
    EXPECT_EQ(Await(props->LoadAssetByPath<engine::GameObject>("door")), nullptr);
    EXPECT_EQ(Await(props->LoadAssetByPath<engine::TextAsset>("")), nullptr) << "an empty name matches nothing";
    auto texts = Await(props->LoadAllAssets<engine::TextAsset>());
    // The two texts are returned; bed.yaml is a template and is left out.
    EXPECT_EQ(texts.size(), 2u);
    ASSERT_NE(props->AssetNames(), nullptr);
    // Names keep the manifest's order but are stored in lower case: the manifest wrote
    // "Assets/Props/TrapDoor.txt".
    EXPECT_EQ(*props->AssetNames(), (std::vector<std::string>{"assets/props/trapdoor.txt", "assets/props/door.txt",
                                                              "assets/props/bed.yaml"}));
}

TEST_F(BundleTest, LookupFindsAssetsByGuid) {
    Write("resources/AssetManager/AssetLookup.txt", "2\r\nguid-door\r\nAssets/Props/"
                                                    "Door.txt\r\nprops\r\nguid-cut\nassets/x\n");
    // Both calls are needed to see the new file: this one drops the cached text, the next one the
    // table parsed from it.
    engine::Resources::ClearCache();
    AssetLookup::Reset();
    EXPECT_EQ(AssetLookup::InternalLookup().size(), 1u) << "a final group of two lines is ignored";
    BundleMapping* props = Get("props");
    EXPECT_FALSE(props->Contains("guid-door")) << "no names before the bundle is open";
    // The GUID leads to "Assets/Props/Door.txt", which matches the listed name despite its
    // capitals. The full path is not part of "assets/props/trapdoor.txt", so here the plain door
    // is found, unlike with the short name "DOOR".
    auto* door = Await(props->LoadAssetByGUID<engine::TextAsset>("guid-door"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Text(), "door");
    EXPECT_TRUE(props->Contains("guid-door"));
    EXPECT_EQ(Await(props->LoadAssetByGUID<engine::TextAsset>("unknown")), nullptr);

    Write("resources/AssetManager/AssetLookup.txt", "lots\nguid\npath\nbundle\n");
    engine::Resources::ClearCache();
    AssetLookup::Reset();
    EXPECT_EQ(AssetLookup::GetAssetPath("guid"), "path") << "a count that is not a number is only a hint";
    EXPECT_TRUE(log.Contains("is not an asset count"));
}

// What the lookup's reader lets pass, the asset check names, each on its line.
TEST_F(BundleTest, LookupProblemsNameTheirLines) {
    // An empty problem list means that the text is well formed.
    struct Case {
        const char* text;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"1\nguid\npath\nbundle\n", {}},
        {"0", {}},
        {"", {"line 1: the lookup is empty; its first line is the asset count"}},
        {"lots\nguid\npath\nbundle\n", {"line 1: \"lots\" is not an asset count"}},
        {"2\r\nguid-door\r\npath\r\nprops\r\nguid-cut\nassets/x\n",
         {"line 6: the last entry is cut short (an entry is three lines: GUID, path, bundle)", "line 1: the count says "
                                                                                               "2 assets, the lookup "
                                                                                               "holds 1"}},
        {"2\na\np\nb\na\nq\nb\n", {"line 5: the GUID a is listed twice (first on line 2)"}},
        {"1\n\n\nb\n", {"line 2: an entry has an empty GUID", "line 3: an entry has an empty path"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares whole lists, so the order of the messages counts too: the cut-short entry comes
        // before the wrong count.
        EXPECT_EQ(AssetLookup::Problems(c.text), c.problems);
    }
}

TEST_F(BundleTest, FailedBundlesAreInvalidAndNeverHang) {
    std::vector<std::string> failed;
    AssetManager::AddOnBundleMappingFailedToLoad(
        AssetManager::BundleHandler::Callable([&](BundleMapping* b) { failed.push_back(b->fullName); }));
    // Two different causes with one outcome: "broken" has a mapping but no manifest file, and the
    // path of "escape" is refused.
    for (const char* name : {"broken", "escape"}) {
        BundleMapping* b = Get(name);
        auto task = b->LoadAllAssets<engine::TextAsset>();
        Frames(2);
        ASSERT_TRUE(task.IsCompleted()) << name;
        // A failed bundle completes its load with an empty list, so a caller that waits on it is
        // released.
        EXPECT_TRUE(task.Result().empty());
        EXPECT_TRUE(b->IsInvalid);
        EXPECT_TRUE(b->IsLoadedSelf()) << "an invalid bundle counts as loaded and is not opened again";
        EXPECT_EQ(b->AssetBundle(), nullptr);
    }
    // Each bundle reports its failure once, in the order of the loads.
    EXPECT_EQ(failed, (std::vector<std::string>{"broken", "escape"}));
    EXPECT_TRUE(log.Contains("'AssetBundles/broken' does not exist"));
    EXPECT_TRUE(log.Contains("'../outside.txt' is refused"));
    // The count is taken after both failures, so the load below must finish without another open.
    int opens = handler->opens;
    Await(Get("broken")->LoadSelf());
    EXPECT_EQ(handler->opens, opens);
}

TEST_F(BundleTest, ManifestFilesMustStayInsideTheStreamingFolder) {
    // File names are relative to the manifest's folder, so "../../outside.txt" climbs from
    // AssetBundles to one level above the streaming folder. "./x.txt" would stay inside but is
    // refused as well, with the same error: the form of the path decides, not only where it ends.
    for (const char* file : {"../../outside.txt", "/etc/passwd", "a\\b.txt", "./x.txt"}) {
        std::string error;
        auto bundle = engine::AssetBundle::FromManifest(std::string("assets:\n  - {name: x, file: '") + file + "'}\n",
                                                        "AssetBundles/evil", error);
        EXPECT_EQ(bundle, nullptr) << file;
        EXPECT_NE(error.find("outside the streaming folder"), std::string::npos) << error;
    }
    // One step down and two steps up end above the root.
    EXPECT_FALSE(engine::StreamingAssets::IsSafePath("AssetBundles/../../outside.txt"));
    EXPECT_TRUE(engine::StreamingAssets::IsSafePath("AssetBundles/props"));
}

TEST_F(BundleTest, UnloadStates) {
    std::vector<std::string> unloaded;
    AssetManager::AddOnBundleUnloaded(
        AssetManager::BundleHandler::Callable([&](BundleMapping* b) { unloaded.push_back(b->fullName); }));
    BundleMapping* props = Get("props");
    auto* door = Await(props->LoadAssetByPath<engine::TextAsset>("assets/props/door.txt"));
    // The Ref turns false once its object is destroyed; the raw pointer gives no such sign and
    // must not be used after the unload.
    engine::Ref<engine::TextAsset> doorRef(door);
    Await(Get("core")->LoadSelf());
    Await(Get("broken")->LoadSelf());

    props->UnloadAll();  // props and its dependency shared
    EXPECT_FALSE(props->IsLoadedSelf());
    // The load by path had opened both bundles, and they are unloaded in the order of the
    // dependency list, so "shared" is reported first.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"shared", "props"}));
    Frames(1);
    EXPECT_FALSE(doorRef) << "objects loaded from an unloaded bundle are destroyed";

    Get("core")->UnloadSelf();
    EXPECT_TRUE(Get("core")->IsLoadedSelf()) << "never-unloaded bundles stay";
    // A refused unload raises no event: the list still holds only "shared" and "props".
    EXPECT_EQ(unloaded.size(), 2u);

    Get("broken")->UnloadSelf();
    // The unload event is raised for an invalid bundle too, even though it had no bundle object.
    EXPECT_EQ(unloaded.back(), "broken");
    EXPECT_TRUE(Get("broken")->IsLoadedSelf()) << "an invalid bundle still counts as loaded";

    // Unloaded while its open is in flight: the late bundle is not brought back.
    auto reopen = Get("props")->LoadSelf();
    Get("props")->UnloadSelf();
    Frames(1);
    // The waiting task still completes, so the unload does not leave its caller hanging.
    EXPECT_TRUE(reopen.IsCompleted());
    EXPECT_FALSE(Get("props")->IsLoadedSelf());
}

// Two requests share one open; an unload before it arrives cancels both, and the bundle is neither failed nor left
// behind as an empty entry: the next load opens it again.
TEST_F(BundleTest, AnUnloadCancelsEveryRequestOfAnOpenInFlight) {
    BundleMapping* props = Get("props");
    auto first = AssetManager::LoadBundleMappingAsync(props);
    auto second = AssetManager::LoadBundleMappingAsync(props);
    // Comes before any frame has run, so the shared open cannot have arrived yet.
    AssetManager::UnloadBundleMapping(props, true);
    Frames(1);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(first.Result().Get(), nullptr);
    EXPECT_EQ(second.Result().Get(), nullptr);
    // A cancelled open is not a failure. If it marked the bundle invalid, the bundle would count
    // as loaded and the next load would not open it.
    EXPECT_FALSE(props->IsInvalid);
    EXPECT_FALSE(props->IsLoadedSelf());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "failed to load"));

    EXPECT_NE(Await(AssetManager::LoadBundleMappingAsync(props)).Get(), nullptr);
    EXPECT_TRUE(props->IsLoadedSelf());
    // One open was shared by the two cancelled requests, and one was made by the load after them.
    EXPECT_EQ(handler->opens, 2);
}

TEST_F(BundleTest, NoHandlerFailsTheBundleInsteadOfHanging) {
    // Drops the handler that SetUp installed. The empty initialiser list written next supplies no
    // other, so the relaunched system runs without one.
    AssetManager::Reset();
    Write("resources/AssetManager/AssetInitializerLoadOrder.json", R"({"initializers": []})");
    engine::Resources::ClearCache();
    AssetManager::OnApplicationLaunch();
    Frames(1);
    ASSERT_EQ(AssetManager::Data()->AssetHandler(), nullptr);
    BundleMapping* shared = Get("shared");
    auto task = shared->LoadSelf();
    // No frame is run between the call and this check: without a handler the load fails at once.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(shared->IsInvalid);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No bundle handler is installed"));
}

}  // namespace

namespace {

// Workers add and remove handlers of the bundle events while the main thread unloads: every change made by any
// thread is kept, and each raise sees a whole list.
TEST_F(BundleTest, HandlersAreAddedAndRemovedFromAnyThread) {
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 400;
    std::atomic<int> calls{0};
    // Only the addresses are used, one for each handler. A callable built again with the same
    // address counts as the same handler, which is how a removal finds what an earlier call added.
    static int keys[THREADS][PER_THREAD];
    auto handler = [&](int t, int i) {
        // The counter is captured by reference and can be raised on the main thread while the
        // workers run, so it has to outlive every handler that is still registered.
        return AssetManager::BundleHandler::Callable([&calls](BundleMapping*) { ++calls; }, &keys[t][i]);
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                AssetManager::AddOnBundleUnloaded(handler(t, i));
                AssetManager::AddOnBundleMappingFailedToLoad(handler(t, i));
                // Every odd handler is taken out again, which leaves 200 of each worker's 400 on
                // the failure event.
                if (i % 2) AssetManager::RemoveOnBundleMappingFailedToLoad(handler(t, i));
            }
        });
    BundleMapping* props = Get("props");
    // Each round raises the unload event while the workers may be changing its list. The calls
    // made here depend on timing, so they are not checked.
    for (int round = 0; round < 20; ++round) {
        Await(props->LoadSelf());
        props->UnloadSelf();
    }
    // After the joins the lists no longer change, so the counter can be cleared and the next
    // unload gives an exact number.
    for (auto& worker : workers) worker.join();
    calls = 0;
    Await(props->LoadSelf());
    props->UnloadSelf();
    // One unload calls each of the 4 * 400 = 1600 handlers once; a lower number means that an
    // addition was overwritten.
    EXPECT_EQ(calls.load(), THREADS * PER_THREAD) << "an addition made during another was lost";
    for (int t = 0; t < THREADS; ++t)
        for (int i = 0; i < PER_THREAD; ++i) {
            // A removal returns true only if the handler was still there. For the failure event
            // that holds for even numbers, as the workers already removed the odd ones. The loop
            // also leaves no handler with a reference to the local counter.
            EXPECT_TRUE(AssetManager::RemoveOnBundleUnloaded(handler(t, i)));
            EXPECT_EQ(AssetManager::RemoveOnBundleMappingFailedToLoad(handler(t, i)), i % 2 == 0);
        }
}

// A bundle's YAML files are read as the resources' are: templates, data records named after their file, and a
// broken file refused with its error naming the file and line.
using BundleFileTest = assettest::AssetTest;

TEST_F(BundleFileTest, YamlAssetsReadLikeResourcesAndBrokenOnesNameFileAndLine) {
    Write("streaming/kit/crate.yaml", "object:\n  name: Crate\n");
    Write("streaming/kit/shelf.yaml", "type: BundleMapping\nfullName: shelf\n");
    Write("streaming/kit/unknown.yaml", "\ntype: NoSuchRecord\n");
    // Mixes a template's "object:" with another top-level key, which a template file may not have.
    Write("streaming/kit/stray.yaml", "object:\n  name: Crate\nname: stray\n");
    std::string error;
    // The second argument is the manifest's own path. The listed files are looked up beside it, in
    // streaming/kit.
    auto bundle = engine::AssetBundle::FromManifest("assets:\n"
                                                    "  - {name: crate, file: crate.yaml}\n"
                                                    "  - {name: shelf, file: shelf.yaml}\n"
                                                    "  - {name: unknown, file: unknown.yaml}\n"
                                                    "  - {name: stray, file: stray.yaml}\n",
                                                    "kit/manifest", error);
    ASSERT_TRUE(bundle) << error;
    engine::Object* crate = bundle->LoadAssetObject("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name, "Crate");
    auto* shelf = dynamic_cast<BundleMapping*>(bundle->LoadAssetObject("shelf"));
    ASSERT_NE(shelf, nullptr);
    // The file sets only fullName; the object's name comes from the file name, shelf.yaml.
    EXPECT_EQ(shelf->name, "shelf");
    // Checked before the two bad assets are requested. The manifest already lists them, yet no
    // error has been logged: a file's problems appear when its asset is loaded.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << testing::PrintToString(log.AllTexts());

    // A broken file gives null and a logged error, and the bundle stays usable for the next load.
    EXPECT_EQ(bundle->LoadAssetObject("unknown"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "streaming/kit/unknown.yaml:2: unknown data record type "
                                                      "'NoSuchRecord'"))
        << testing::PrintToString(log.AllTexts());
    EXPECT_EQ(bundle->LoadAssetObject("stray"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "streaming/kit/stray.yaml:1: a template file holds only "
                                                      "'object:'"))
        << testing::PrintToString(log.AllTexts());
}

}  // namespace
