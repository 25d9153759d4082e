#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequencerTypes.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Logs its notifications under its label; copied from its clip's template for every playable.
class Recorder : public PlayableBehaviour {
public:
    std::string label;
    bool throwOnPlay = false;
    const Recorder* copiedFrom = nullptr;
    Object* bound = nullptr;

    void OnPlayableCreate(Playable&) override { Calls().push_back("create " + label); }
    void OnBehaviourPlay(Playable& playable, const FrameData& info) override {
        if (throwOnPlay) throw std::runtime_error("the clip's target is not set");
        Calls().push_back("play " + label + " @" + std::to_string(static_cast<int>(std::lround(info.time * 10))));
        (void)playable;
    }
    void OnBehaviourPause(Playable&, const FrameData&) override { Calls().push_back("pause " + label); }
    void ProcessFrame(Playable&, const FrameData&, Object*) override { ++frames; }
    void OnPlayableDestroy(Playable&) override { Calls().push_back("destroy " + label); }
    int frames = 0;
};

// A clip that runs a copy of its template and hands it the object its track is bound to.
class RecorderClip : public PlayableAsset {
public:
    SubtypeSlot<PlayableBehaviour> templateBehaviour;
    Object* trackBinding = nullptr;
    Playable* CreatePlayable(PlayableGraph& graph, GameObject*) override {
        auto* templ = dynamic_cast<Recorder*>(templateBehaviour.Get());
        Playable* p = graph.CreateScriptPlayable<Recorder>(templ);
        if (auto* r = p ? p->GetBehaviour<Recorder>() : nullptr) {
            r->copiedFrom = templ;
            r->bound = trackBinding;
        }
        return p;
    }
};

// Asks its director for its binding when the graph is built and gives it to its clips.
class RecorderTrack : public TrackAsset {
public:
    Playable* CreateTrackMixer(PlayableGraph& graph, GameObject* owner, int inputCount) override {
        auto* director = owner ? owner->GetComponent<PlayableDirector>() : nullptr;
        Object* binding = director ? director->GetGenericBinding(this) : nullptr;
        for (TimelineClip& clip : clips)
            if (auto* asset = dynamic_cast<RecorderClip*>(clip.Asset())) asset->trackBinding = binding;
        return graph.CreatePlayable(inputCount);
    }
};

// Two tracks: A [0, 1) then B [1, 2) on "Steps", C over the whole [0, 2) on "Long".
constexpr const char* SEQUENCE = R"(type: TimelineAsset
tracks:
  - type: RecorderTrack
    name: Steps
    clips:
      - {displayName: A, start: 0, duration: 1, asset: {type: RecorderClip, template: {type: Recorder, label: A}}}
      - {displayName: B, start: 1, duration: 1, asset: {type: RecorderClip, template: {type: Recorder, label: B}}}
  - type: RecorderTrack
    name: Long
    clips:
      - {displayName: C, start: 0, duration: 2, asset: {type: RecorderClip, template: {type: Recorder, label: C}}}
)";

// Frames of a tenth of a second; the sequence read from resource data.
class SequencerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        RuntimeOptions options;
        options.frameSeconds = 0.1;
        Runtime::Create(options);
        Calls().clear();
        auto& r = TypeRegistry::Get();
        RegisterEngineTypes(r);
        RegisterSequencerTypes(r);
        r.Register<Recorder, PlayableBehaviour>("Recorder")
            .Field("label", &Recorder::label)
            .Field("throwOnPlay", &Recorder::throwOnPlay);
        r.Register<RecorderClip, PlayableAsset>("RecorderClip").Field("template", &RecorderClip::templateBehaviour);
        r.Register<RecorderTrack, TrackAsset>("RecorderTrack");
        root = fs::temp_directory_path() / ("sequencer-" + std::to_string(::getpid()));
        fs::create_directories(root / "Sequences");
        std::ofstream(root / "Sequences" / "Steps.yaml") << SEQUENCE;
        previousRoot = Resources::Root();
        Resources::SetRoot(root.string());
        sequence = Resources::Load<TimelineAsset>("Sequences/Steps");
        ASSERT_NE(sequence, nullptr);
        GameObject* o = GameObject::Create("Director");
        director = o->AddComponent<PlayableDirector>();
        director->playOnAwake = false;
        director->playableAsset = sequence;
    }
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetRoot(previousRoot);
        fs::remove_all(root);
        testsupport::EngineTest::TearDown();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Calls());
        return out;
    }
    using Calls_ = std::vector<std::string>;

    fs::path root;
    std::string previousRoot;
    TimelineAsset* sequence = nullptr;
    PlayableDirector* director = nullptr;
};

TEST_F(SequencerTest, ClipsHearThePlayHeadEnterAndLeaveThemAgainAtEveryLoopAndSeek) {
    EXPECT_DOUBLE_EQ(director->Duration(), 2.0);
    director->extrapolationMode = DirectorWrapMode::Loop;
    GameObject* target = GameObject::Create("Target");
    director->SetGenericBinding(sequence->FindTrack("Steps"), target);

    director->Play();
    EXPECT_EQ(Take(), (Calls_{"create A", "create B", "create C", "play A @0", "play C @0"}));
    // Each playable runs its own copy of its template, and the track handed it its binding.
    PlayableGraph* graph = director->Graph();
    ASSERT_NE(graph, nullptr);
    const auto* a = graph->Playables()[1]->GetBehaviour<Recorder>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->label, "A");
    EXPECT_NE(a, a->copiedFrom);
    EXPECT_EQ(a->bound, target);

    Frames(10);  // t = 1.0: A is left, B entered
    EXPECT_EQ(Take(), (Calls_{"pause A", "play B @10"}));
    Frames(10);  // t = 2.0 wraps to 0: everything that plays starts again, C too though it never left
    EXPECT_EQ(Take(), (Calls_{"pause B", "pause C", "play A @0", "play C @0"}));
    EXPECT_NEAR(director->Time(), 0.0, 1e-6);

    // A seek into B's span starts B, and C again.
    director->SetTime(1.5);
    EXPECT_EQ(Take(), (Calls_{"pause A", "pause C", "play B @15", "play C @15"}));
    // Pausing lets go of the playing clips; resuming starts them again where the time stands.
    director->Pause();
    EXPECT_EQ(Take(), (Calls_{"pause B", "pause C"}));
    Frames(5);
    EXPECT_NEAR(director->Time(), 1.5, 1e-6);
    director->Resume();
    EXPECT_EQ(Take(), (Calls_{"play B @15", "play C @15"}));
    director->Stop();
    EXPECT_EQ(Take(), (Calls_{"pause B", "pause C", "destroy A", "destroy B", "destroy C"}));
    EXPECT_EQ(director->Graph(), nullptr);
    EXPECT_EQ(director->State(), PlayState::Paused);
}

TEST_F(SequencerTest, WrapAndUpdateModes) {
    struct Row {
        DirectorWrapMode wrap;
        DirectorUpdateMode update;
        float timeScale;
        int frames;
        double time;  // expected after the frames
        bool playing;
    };
    const Row rows[] = {
        {DirectorWrapMode::Hold, DirectorUpdateMode::GameTime, 1.0f, 25, 2.0, true},  // stays at the end
        {DirectorWrapMode::Loop, DirectorUpdateMode::GameTime, 1.0f, 25, 0.5, true},
        {DirectorWrapMode::None, DirectorUpdateMode::GameTime, 1.0f, 25, 0.0, false},  // stopped at the end
        {DirectorWrapMode::Hold, DirectorUpdateMode::GameTime, 0.5f, 10, 0.5, true},   // scaled time
        {DirectorWrapMode::Hold, DirectorUpdateMode::UnscaledGameTime, 0.5f, 10, 1.0, true},
        {DirectorWrapMode::Hold, DirectorUpdateMode::DSPClock, 0.5f, 10, 1.0, true},  // the audio clock is real time
        {DirectorWrapMode::Hold, DirectorUpdateMode::Manual, 1.0f, 10, 0.0, true},    // only what code sets
    };
    for (const Row& row : rows) {
        director->Stop();
        director->extrapolationMode = row.wrap;
        director->timeUpdateMode = row.update;
        Time::SetTimeScale(row.timeScale);
        director->Play();
        Frames(row.frames);
        EXPECT_NEAR(director->Time(), row.time, 1e-5)
            << static_cast<int>(row.wrap) << " " << static_cast<int>(row.update);
        EXPECT_EQ(director->State() == PlayState::Playing, row.playing);
    }
    Time::SetTimeScale(1.0f);
    // A manual director evaluates where code puts it.
    Take();
    director->SetTime(1.2);
    director->Evaluate();
    EXPECT_EQ(Take(), (Calls_{"pause A", "pause C", "play B @12", "play C @12"}));
}

TEST_F(SequencerTest, AClipThatThrowsIsLoggedAndTheOthersPlayOn) {
    auto* failing = dynamic_cast<Recorder*>(
        dynamic_cast<RecorderClip*>(sequence->FindTrack("Steps")->clips[0].Asset())->templateBehaviour.Get());
    ASSERT_NE(failing, nullptr);
    failing->throwOnPlay = true;
    director->Play();
    EXPECT_EQ(Take(), (Calls_{"create A", "create B", "create C", "play C @0"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sequence 'Steps', track 'Steps', clip 'A': starting to play failed: "
                                              "the clip's target is not set"));
    Frames(10);
    EXPECT_EQ(Take(), (Calls_{"pause A", "play B @10"}));  // A counts as playing, so it is left as usual
    // Every playing clip got its frames.
    const auto* c = director->Graph()->Playables().back()->GetBehaviour<Recorder>();
    EXPECT_EQ(c->frames, 11);
}

}  // namespace
