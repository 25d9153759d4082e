#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/FramePacer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every hook it gets, tagged with its name.
class StageProbe : public EngineSystem {
public:
    StageProbe(std::string name, unsigned stages, int order = 0)
        : name_(std::move(name)), stages_(stages), order_(order) {}
    unsigned Stages() const override { return stages_; }
    int StageOrder(EngineStage) const override { return order_; }
    void PlatformEvents() override { Log("events"); }
    void FixedStep(float) override { Log("physics"); }
    void FrameUpdate(float) override { Log("frame"); }
    void Animate(float) override { Log("animate"); }
    void AfterFrame(float) override { Log("after"); }
    void Render() override { Log("render"); }
    void Gui() override { Log("gui"); }
    void FrameEnd() override { Log("end"); }

private:
    void Log(const char* hook) { g_calls.push_back(name_ + "." + hook); }
    std::string name_;
    unsigned stages_;
    int order_;
};

class FrameProbe : public Behaviour {
public:
    void FixedUpdate() override { g_calls.push_back("FixedUpdate"); }
    void Update() override { g_calls.push_back("Update"); }
    void LateUpdate() override { g_calls.push_back("LateUpdate"); }
};

class FrameStagesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(FrameStagesTest, SystemsRunInTheFixedStageOrderWhateverOrderTheyWereAddedIn) {
    Runtime& runtime = Runtime::Get();
    Time::SetFixedDeltaTime(1.0f / 60.0f);  // one physics step per virtual frame
    // Added in the reverse of the stage order, and one system that sits in two stages only.
    runtime.AddSystem(std::make_unique<StageProbe>("draw", StageBit(EngineStage::Drawing)));
    runtime.AddSystem(std::make_unique<StageProbe>("anim", StageBit(EngineStage::Animation)));
    runtime.AddSystem(
        std::make_unique<StageProbe>("both", StageBit(EngineStage::PlatformEvents) | StageBit(EngineStage::FrameEnd)));
    runtime.AddSystem(std::make_unique<StageProbe>("all", ALL_ENGINE_STAGES));
    runtime.frameStarted += Delegate<>::Callable([] { g_calls.push_back("input"); });
    GameObject::Create("Probe")->AddComponent<FrameProbe>();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{
                           "both.events", "all.events", "input",  // events, then the input made of them
                           "FixedUpdate", "all.physics",          // a physics step
                           "Update", "all.frame",                 // the frame
                           "anim.animate", "all.animate",         // animation
                           "LateUpdate", "all.after",             // after the frame
                           "draw.render", "all.render",           // drawing
                           "all.gui",                             // GUI
                           "both.end", "all.end",                 // frame end
                       }));
}

TEST_F(FrameStagesTest, StageOrderRanksSystemsWithinAStageAndLateAddsJoinTheNextStage) {
    Runtime& runtime = Runtime::Get();
    runtime.AddSystem(std::make_unique<StageProbe>("late", StageBit(EngineStage::Drawing), 10));
    runtime.AddSystem(std::make_unique<StageProbe>("early", StageBit(EngineStage::Drawing), -10));
    runtime.AddSystem(std::make_unique<StageProbe>("plain", StageBit(EngineStage::Drawing)));
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.render", "plain.render", "late.render"}));

    // A system added from inside a stage takes part from the next stage on, the same frame.
    class Adder : public EngineSystem {
    public:
        unsigned Stages() const override { return StageBit(EngineStage::Frame); }
        void FrameUpdate(float) override {
            if (added) return;
            added = true;
            Runtime::Get().AddSystem(
                std::make_unique<StageProbe>("new", StageBit(EngineStage::Frame) | StageBit(EngineStage::FrameEnd)));
        }
        bool added = false;
    };
    runtime.AddSystem(std::make_unique<Adder>());
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.render", "plain.render", "late.render", "new.end"}));
}

// The cap is on the scaled delta: however long the frame and however high the time scale, one frame runs at most
// MaximumDeltaTime() (1/3 s) of game time, so at most 16 steps of 0.02 s.
TEST_F(FrameStagesTest, ScaledDeltaIsCappedSoALongFrameRunsAtMostAThirdOfASecondOfSteps) {
    struct Case {
        double frameSeconds;
        float timeScale;
        int steps;
        float deltaTime;
    };
    const Case cases[] = {
        {1.0, 1.0f, 16, 1.0f / 3.0f},           // a one-second hitch
        {1.0, 10.0f, 16, 1.0f / 3.0f},          // the same hitch at time scale 10: not 166 steps
        {1.0, 0.5f, 16, 1.0f / 3.0f},           // scaled half a second is still over the cap
        {1.0 / 60.0, 10.0f, 8, 10.0f / 60.0f},  // a normal frame at scale 10 is under the cap
        {0.25, 1.0f, 12, 0.25f},                // under the cap: as it is
    };
    for (const Case& c : cases) {
        RuntimeOptions options;
        options.frameSeconds = c.frameSeconds;
        Runtime::Create(options);
        GameObject::Create("Probe")->AddComponent<FrameProbe>();
        Time::SetTimeScale(c.timeScale);
        g_calls.clear();
        Frames(1);
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "FixedUpdate"), c.steps)
            << c.frameSeconds << " s at scale " << c.timeScale;
        EXPECT_NEAR(Time::DeltaTime(), c.deltaTime, 1e-5f) << c.frameSeconds << " s at scale " << c.timeScale;
        EXPECT_LE(Time::UnscaledDeltaTime(), 1.0f / 3.0f + 1e-6f);
    }
}

std::vector<std::string> g_destroyed;

struct WindowBackend {
    ~WindowBackend() { g_destroyed.push_back("window"); }
};
struct DeviceBackend {
    ~DeviceBackend() { g_destroyed.push_back("device"); }
};

class CountingVoice : public AudioVoice {};

TEST_F(FrameStagesTest, BackendsBelongToTheRuntimeAndGoWithItInReverseOrder) {
    g_destroyed.clear();
    auto& backends = Runtime::Get().Backends();
    backends.Set(std::make_unique<WindowBackend>());
    backends.Set(std::make_unique<DeviceBackend>());
    ASSERT_NE(backends.Find<WindowBackend>(), nullptr);
    AudioVoice::SetFactory([] { return std::make_unique<CountingVoice>(); });
    EXPECT_NE(dynamic_cast<CountingVoice*>(AudioVoice::Create().get()), nullptr);

    // Replacing a backend destroys the old one at once.
    backends.Set(std::make_unique<DeviceBackend>());
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"device"}));
    g_destroyed.clear();

    Runtime::Create();
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"device", "window"})) << "the device was set last, goes first";
    EXPECT_EQ(Runtime::Get().Backends().Find<WindowBackend>(), nullptr);
    EXPECT_EQ(dynamic_cast<CountingVoice*>(AudioVoice::Create().get()), nullptr) << "a new runtime starts with the "
                                                                                    "built-in voice";
}

TEST_F(FrameStagesTest, FramePacerLeavesPacingToABackendThatPresentsAtTheRefresh) {
    EXPECT_TRUE(FramePacer::Sleeps());
    Runtime::Get().SetPresentationPaces(true);
    EXPECT_FALSE(FramePacer::Sleeps());
    FramePacer pacer;
    auto before = FramePacer::Clock::now();
    // Paced, sixty frames would take a second; a loaded machine may stall the test for a while, never that long.
    for (int i = 0; i < 60; ++i) pacer.EndFrame();
    EXPECT_LT(FramePacer::Clock::now() - before, std::chrono::milliseconds(500)) << "sixty frames, no sleeping";
}

}  // namespace
