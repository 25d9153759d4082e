/*
 * Drives asset start-up from the launch hook to Done, with initialisers named in a JSON list and
 * looked up in the type registry. A test writes its list and data, launches, then steps frames by
 * hand, because Done is reached on a frame and not inside the launch. Small initialisers defined
 * here finish at once, wait, throw or report a wrong result, and note their calls in g_calls. The
 * tests read that list, the current step, the installed handler and the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/assets/AssetTestSupport.h"
#include "core/assets/SceneLoadOperation.h"
#include "core/assets/StreamingAssetsHandlerSupplier.h"
#include "core/updater/Updater.h"
#include "engine/core/GameObject.h"
#include "engine/registry/TypeBuilder.h"

using namespace CorvaneCore::Assets;
using Step = AssetManagerInitializer::InitializationStep;
using Code = AssetInitializationResult::AssetResultCode;

namespace {

// Global because the initialisers are created from their type names, so a test has no pointer to
// ask. The order of the entries is the order of the calls.
std::vector<std::string> g_calls;
// One entry per call of a WaitingInitializer. The test completes the entry to let that initialiser
// finish.
std::vector<engine::TaskCompletionSource<AssetInitializationResult>> g_pending;

// Completes when the test says so (through g_pending).
class WaitingInitializer : public engine::Object, public IAssetInitializer {
public:
    engine::Task<AssetInitializationResult> Initialize(AssetManagerData*) override {
        g_calls.push_back("waiting");
        g_pending.emplace_back();
        // A copy, so the coroutine does not depend on an element that moves when the vector grows.
        auto source = g_pending.back();
        // The source and the initialiser are passed as parameters because a coroutine keeps its
        // parameters in its own frame. Captures would live in the temporary lambda, which is gone
        // by the time the wait ends.
        return [](engine::TaskCompletionSource<AssetInitializationResult> s,
                  IAssetInitializer* self) -> engine::Task<AssetInitializationResult> {
            // The value delivered by the test is dropped and a result naming this initialiser is
            // returned instead, which is why the tests can complete the source with an empty
            // result.
            co_await s.GetTask();
            co_return AssetInitializationResult(self, Code::Success);
        }(source, this);
    }
};
class RecordingInitializer : public engine::Object, public IAssetInitializer {
public:
    engine::Task<AssetInitializationResult> Initialize(AssetManagerData* /*data*/) override {
        // Records whether start-up counted as finished at the moment of the call; the cases below
        // expect "starting".
        g_calls.push_back(std::string("recording:") + (AssetManager::IsInitialized() ? "done" : "starting"));
        return engine::Task<AssetInitializationResult>::FromResult(AssetInitializationResult(this, Code::Success));
    }
};
class ThrowingInitializer : public engine::Object, public IAssetInitializer {
public:
    engine::Task<AssetInitializationResult> Initialize(AssetManagerData*) override {
        g_calls.push_back("throwing");
        // Leaves Initialize before any task exists, so the caller meets the exception in the call
        // itself and not while awaiting.
        throw std::runtime_error("the package index is broken");
    }
};
// Reports a result that names nobody: it must still count as complete.
class ForeignResultInitializer : public engine::Object, public IAssetInitializer {
public:
    engine::Task<AssetInitializationResult> Initialize(AssetManagerData*) override {
        g_calls.push_back("foreign");
        return engine::Task<AssetInitializationResult>::FromResult(AssetInitializationResult(nullptr, Code::Success));
    }
};

// Entry("Updater") gives {"enabled": true, "assemblyQualifiedTypeName": "Updater"}. The type is
// inserted without escaping, so it must not contain quotes or backslashes.
std::string Entry(const std::string& type, bool enabled = true) {
    return std::string(R"({"enabled": )") + (enabled ? "true" : "false") + R"(, "assemblyQualifiedTypeName": ")" +
           type + R"("})";
}
// Joins the entries with ", " between them and none before the first. No entries give
// {"initializers": []}.
std::string List(const std::vector<std::string>& entries) {
    std::string s = R"({"initializers": [)";
    for (size_t i = 0; i < entries.size(); ++i) s += (i ? ", " : "") + entries[i];
    return s + "]}";
}

const std::string SUPPLIER = StreamingAssetsHandlerSupplier::QUALIFIED_NAME;
// These names serve both as registry keys in SetUp and as list entries, so the two cannot drift
// apart.
const std::string WAITING = "Tests.WaitingInitializer, CoreTests";
const std::string RECORDING = "Tests.RecordingInitializer, CoreTests";
const std::string THROWING = "Tests.ThrowingInitializer, CoreTests";
const std::string FOREIGN = "Tests.ForeignResultInitializer, CoreTests";

class AssetStartupTest : public assettest::AssetTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before this one adds its own types to the registry.
        AssetTest::SetUp();
        auto& r = engine::TypeRegistry::Get();
        r.Register<WaitingInitializer, engine::Object>(WAITING).Implements<IAssetInitializer>();
        r.Register<RecordingInitializer, engine::Object>(RECORDING).Implements<IAssetInitializer>();
        r.Register<ThrowingInitializer, engine::Object>(THROWING).Implements<IAssetInitializer>();
        r.Register<ForeignResultInitializer, engine::Object>(FOREIGN).Implements<IAssetInitializer>();
        // The globals outlive a test, so calls and sources left by the previous one are dropped
        // here.
        g_calls.clear();
        g_pending.clear();
    }
};

TEST_F(AssetStartupTest, ShippedListFinishesAtTheFirstFrameWithoutStartScene) {
    WriteShippedList();
    WriteData();
    Launch();
    // Both initialisers completed inside the launch hook; Done waits for the first frame.
    ASSERT_NE(AssetManager::Initializer(), nullptr);
    EXPECT_EQ(Step(), Step::Initializing);
    // The list of waiting initialisers is already used up, while the two results stay readable
    // below.
    EXPECT_TRUE(AssetManager::Initializer()->Initializers().empty());
    EXPECT_TRUE(engine::StreamingAssets::IsInitialized());
    ASSERT_NE(AssetManager::Data(), nullptr);
    EXPECT_NE(AssetManager::Data()->AssetHandler(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Updater"), nullptr) << "the first frame hook made the Updater";
    ASSERT_EQ(AssetManager::Initializer()->Results().size(), 2u);
    EXPECT_EQ(AssetManager::Initializer()->Results()[1].status, Code::Success);

    Frames(1);
    EXPECT_EQ(Step(), Step::Done);
    EXPECT_TRUE(AssetManager::IsInitialized());
    EXPECT_TRUE(AssetManager::Data()->SceneLoadOperations().empty()) << "no start scene is named";
    Frames(5);
    EXPECT_EQ(ActiveScene(), "Initialize");
    // Has to stand before the refused handler change below, which logs an error of its own.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

    // The handler is fixed once start-up is done.
    auto* before = AssetManager::Data()->AssetHandler();
    EXPECT_FALSE(AssetManager::Data()->SetAssetHandler(nullptr));
    EXPECT_EQ(AssetManager::Data()->AssetHandler(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AssetHandler cannot be changed after initialization is "
                                                      "complete"));

    // A second launch makes no second sequencer.
    auto* sequencer = AssetManager::Initializer();
    // Comparing the pointers shows that the first sequencer is still in place and was not
    // replaced.
    AssetManager::OnApplicationLaunch();
    EXPECT_EQ(AssetManager::Initializer(), sequencer);
}

// Follows one scene load frame by frame: registered in the frame that reaches Done, handed to the
// engine in the next, and dropped from the list after it completes.
TEST_F(AssetStartupTest, StartSceneNamedByTheDataLoadsAfterDone) {
    WriteShippedList();
    Write("resources/AssetManager/Scenes/Level.yaml", "type: SceneMapping\nsceneName: Level\nowner: null\n");
    WriteData("applicationStartTarget: {resource: AssetManager/Scenes/Level}\n");
    Launch();
    EXPECT_EQ(ActiveScene(), "Initialize");
    Frames(1);  // Done; the operation registered and polled once (its empty bundle request)
    ASSERT_NE(AssetManager::Data(), nullptr);
    ASSERT_EQ(AssetManager::Data()->SceneLoadOperations().size(), 1u);
    auto op = AssetManager::Data()->SceneLoadOperations().front();
    EXPECT_TRUE(op->AllowSceneActivation());
    EXPECT_EQ(op->EngineOperation(), nullptr) << "the scene load never starts in the first poll";
    Frames(1);
    ASSERT_NE(op->EngineOperation(), nullptr) << "the second poll starts the engine's load";
    int frames = 0;
    // How many frames the engine's load takes is left open, but the limit of 10 turns a load that
    // never ends into a failed check and not a hang.
    while (ActiveScene() != "Level" && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(ActiveScene(), "Level");
    Frames(2);
    EXPECT_TRUE(AssetManager::Data()->SceneLoadOperations().empty()) << "removed the frame after it completed";
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct ListCase {
    const char* name;
    std::string list;  // empty: no list resource
    std::vector<std::string> calls;
    bool handlerInstalled;
    const char* logged;  // a line that must appear ("" for none)
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// in place of the raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class InitializerListTest : public AssetStartupTest, public ::testing::WithParamInterface<ListCase> {};

// The calls and the handler are checked before any frame runs, since the initialisers used in
// these cases finish within the launch. One further frame must then reach Done, whatever the list
// held.
TEST_P(InitializerListTest, RunsWhatTheRegistryKnowsAndAlwaysReachesDone) {
    const ListCase& c = GetParam();
    if (!c.list.empty()) Write("resources/AssetManager/AssetInitializerLoadOrder.json", c.list);
    WriteData();
    Launch();
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(AssetManager::Data()->AssetHandler() != nullptr, c.handlerInstalled);
    Frames(1);
    EXPECT_EQ(Step(), Step::Done);
    // Tests the first character, so "" takes the other branch. That branch is the stricter one: it
    // accepts no error or warning at all.
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.AllTexts());
    } else {
        EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << ::testing::PrintToString(log.AllTexts());
        EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << ::testing::PrintToString(log.AllTexts());
    }
}

// The supplier leaves no trace in g_calls, so its run shows only in the handler flag:
// ThrowingGoesOn expects just "throwing" as a call, yet a handler. An unregistered name is skipped
// without a message, while "Updater", which is registered but is no initialiser, is skipped with
// one. A type listed twice runs twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitializerListTest,
    ::testing::Values(ListCase{"Missing", "", {}, false, "\"AssetManager/AssetInitializerLoadOrder\" does not exist"},
                      ListCase{"NotJson", "{initializers: nope", {}, false, "not a JSON object"},
                      ListCase{"Empty", R"({"initializers": []})", {}, false, ""},
                      ListCase{"NoKey", R"({"other": 1})", {}, false, ""},
                      ListCase{
                          "DisabledNeverMade", List({Entry(SUPPLIER, false), Entry(RECORDING, false)}), {}, false, ""},
                      ListCase{"UnknownSkippedSilently",
                               List({Entry("Evil.Payload, Plugin"), Entry(RECORDING)}),
                               {"recording:starting"},
                               false,
                               ""},
                      ListCase{"ForeignTypeSkipped",
                               List({Entry("Updater"), Entry(SUPPLIER)}),
                               {},
                               true,
                               "\"Updater\" is not a known initialiser type"},
                      ListCase{"SameTypeTwice",
                               List({Entry(RECORDING), Entry(RECORDING)}),
                               {"recording:starting", "recording:starting"},
                               false,
                               ""},
                      ListCase{"ThrowingGoesOn",
                               List({Entry(THROWING), Entry(SUPPLIER)}),
                               {"throwing"},
                               true,
                               "failed: the package index is broken"},
                      ListCase{"ForeignResultCountsAsDone",
                               List({Entry(FOREIGN), Entry(RECORDING)}),
                               {"foreign", "recording:starting"},
                               false,
                               "reported a result for another initialiser"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(AssetStartupTest, WaitingInitializerHoldsTheNextOneAndDone) {
    Write("resources/AssetManager/AssetInitializerLoadOrder.json",
          List({Entry(WAITING), Entry(RECORDING), Entry(SUPPLIER)}));
    WriteData();
    Launch();
    EXPECT_EQ(g_calls, std::vector<std::string>{"waiting"});
    // Several frames pass to show that the wait is for the result and not merely for the next
    // frame.
    Frames(3);
    EXPECT_EQ(Step(), Step::Initializing);
    EXPECT_EQ(g_calls.size(), 1u) << "the next initialiser waits for the previous one";
    EXPECT_EQ(AssetManager::Data()->AssetHandler(), nullptr);
    // Completing the source resumes the sequence inside this call: the recording initialiser and
    // the supplier have both run when it returns. Only Done still needs a frame.
    g_pending.front().TrySetResult(AssetInitializationResult());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"waiting", "recording:starting"}));
    EXPECT_NE(AssetManager::Data()->AssetHandler(), nullptr) << "IsInitialized is false during the initialisers";
    EXPECT_EQ(Step(), Step::Initializing);
    Frames(1);
    EXPECT_EQ(Step(), Step::Done);
}

TEST_F(AssetStartupTest, InitializerThatNeverFinishesTimesOut) {
    Write("resources/AssetManager/AssetInitializerLoadOrder.json", List({Entry(WAITING), Entry(SUPPLIER)}));
    WriteData();
    Launch();
    // 10 s of the headless clock: 600 frames of 1/60 s.
    Frames(590);
    // 590 frames are about 9.83 s, just short of the limit. The 20 below bring it to 610 frames,
    // about 10.17 s, just past it.
    EXPECT_EQ(Step(), Step::Initializing);
    Frames(20);
    EXPECT_EQ(Step(), Step::Done);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not finish within 10 seconds"));
    EXPECT_NE(AssetManager::Data()->AssetHandler(), nullptr) << "the next initialiser ran after the time-out";
    // A late completion changes nothing.
    g_pending.front().TrySetResult(AssetInitializationResult());
    EXPECT_EQ(Step(), Step::Done);
}

// The data is left unwritten on purpose. The 30 frames give a repeated message the chance to show
// up, so the count of 1 means it was logged once and not per frame. The supplier fails without the
// data, yet start-up still reaches Done.
TEST_F(AssetStartupTest, MissingDataIsReportedOnceAndTheGameGoesOn) {
    WriteShippedList();
    Launch();
    Frames(30);
    EXPECT_EQ(Step(), Step::Done);
    EXPECT_EQ(AssetManager::Data(), nullptr);
    EXPECT_EQ(log.Count("\"AssetManager/Data\" does not exist"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StreamingAssetsHandlerSupplier, CorvaneCore failed"));
    EXPECT_EQ(ActiveScene(), "Initialize");
}

}  // namespace
