#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/reflection/InvokableMethodAttribute.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/TimelineAsset.h"
#include "scene-components/timeline/InvokeMethodBehaviour.h"
#include "scene-components/timeline/InvokeMethodClip.h"
#include "scene-components/timeline/InvokeMethodTrack.h"

namespace fs = std::filesystem;

namespace {

using CorvaneCore::Utility::InvokableMethodAttribute;

// Publishes "Play" and "Stop"; "Hidden" is registered for calls by name but not published.
class InvokeProbe : public engine::Behaviour {
public:
    void Play() { calls.push_back("Play"); }
    void Stop() { calls.push_back("Stop"); }
    void Hidden() { calls.push_back("Hidden"); }
    std::vector<std::string> calls;
};

// Clips on "Calls" every half second: the exact name, the name in the wrong case, a registered method nobody
// published, no name, the exact name again. "Unbound" has one clip and no binding.
constexpr const char* SEQUENCE = R"(type: TimelineAsset
tracks:
  - type: InvokeMethodTrack
    name: Calls
    clips:
      - {displayName: Play, start: 0, duration: 0.5, asset: {type: InvokeMethodClip, template: {type: InvokeMethodBehaviour, TargetMethod: {invokable: Play}}}}
      - {displayName: lower case, start: 0.5, duration: 0.5, asset: {type: InvokeMethodClip, template: {type: InvokeMethodBehaviour, TargetMethod: {invokable: play}}}}
      - {displayName: unpublished, start: 1, duration: 0.5, asset: {type: InvokeMethodClip, template: {type: InvokeMethodBehaviour, TargetMethod: {invokable: Hidden}}}}
      - {displayName: nameless, start: 1.5, duration: 0.5, asset: {type: InvokeMethodClip}}
      - {displayName: Stop, start: 2, duration: 0.5, asset: {type: InvokeMethodClip, template: {type: InvokeMethodBehaviour, TargetMethod: {invokable: Stop}}}}
  - type: InvokeMethodTrack
    name: Unbound
    clips:
      - {displayName: Play, start: 0, duration: 1, asset: {type: InvokeMethodClip, template: {type: InvokeMethodBehaviour, TargetMethod: {invokable: Play}}}}
)";

// Frames of a tenth of a second; the sequence read from resource data.
class InvokeMethodTrackTest : public sctest::SceneComponentsTest {
protected:
    InvokeMethodTrackTest() { frameSeconds = 0.1; }
    void SetUp() override {
        SceneComponentsTest::SetUp();
        engine::TypeRegistry::Get()
            .Register<InvokeProbe, engine::Behaviour>("InvokeProbe")
            .Method("Play", &InvokeProbe::Play)
            .Attribute(InvokableMethodAttribute::KIND, "Play")
            .Method("Stop", &InvokeProbe::Stop)
            .Attribute(InvokableMethodAttribute::KIND, "Stop")
            .Method("Hidden", &InvokeProbe::Hidden);
        root = fs::temp_directory_path() / ("invoke-track-" + std::to_string(::getpid()));
        fs::create_directories(root / "Sequences");
        std::ofstream(root / "Sequences" / "Calls.yaml") << SEQUENCE;
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(root.string());
        sequence = engine::Resources::Load<engine::TimelineAsset>("Sequences/Calls");
        ASSERT_NE(sequence, nullptr);
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(previousRoot);
        fs::remove_all(root);
        SceneComponentsTest::TearDown();
    }
    engine::PlayableDirector* Director(const std::string& name) {
        auto* director = engine::GameObject::Create(name)->AddComponent<engine::PlayableDirector>();
        director->playOnAwake = false;
        director->timeUpdateMode = engine::DirectorUpdateMode::GameTime;
        director->playableAsset = sequence;
        return director;
    }
    int Errors(const std::string& text) const {
        int n = 0;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    fs::path root;
    std::string previousRoot;
    engine::TimelineAsset* sequence = nullptr;
};

// Each clip calls the method published under exactly its name on the bound component as the play head enters
// it; a clip that cannot is logged on its own and the others go on.
TEST_F(InvokeMethodTrackTest, ClipsCallThePublishedMethodOfTheBoundComponentByItsExactName) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<InvokeProbe>();
    engine::PlayableDirector* director = Director("Director");
    // Scene data names the bound object and the component of it.
    director->bindings.push_back({"Calls", probe->GetGameObject(), "InvokeProbe"});
    director->Play();
    Frames(30);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Play", "Stop"}));
    EXPECT_EQ(Errors("track 'Calls', clip 'lower case': starting to play failed: Failed to find member play in "
                     "InvokeProbe"),
              1);
    EXPECT_EQ(Errors("track 'Calls', clip 'unpublished': starting to play failed: Failed to find member Hidden in "
                     "InvokeProbe"),
              1);
    EXPECT_EQ(Errors("track 'Calls', clip 'nameless': starting to play failed: Invokable is not set"), 1);
    // A track without a binding still builds; its clip fails when it starts.
    EXPECT_EQ(Errors("track 'Unbound', clip 'Play': starting to play failed: Target is not set"), 1);
    EXPECT_EQ(Errors("failed"), 4);
}

TEST_F(InvokeMethodTrackTest, ABindingThatIsNoComponentLeavesTheTrackUnbound) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<InvokeProbe>();
    engine::PlayableDirector* director = Director("Director");
    director->bindings.push_back({"Calls", probe->GetGameObject(), ""});
    director->Play();
    Frames(3);
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(Errors("track 'Calls', clip 'Play': starting to play failed: Target is not set"), 1);
}

// The clips are shared by every director of the sequence; each director's playables keep the component their
// track was bound to when that director built them.
TEST_F(InvokeMethodTrackTest, TwoDirectorsOfOneSequenceCallTheirOwnComponents) {
    auto* first = engine::GameObject::Create("First")->AddComponent<InvokeProbe>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<InvokeProbe>();
    engine::PlayableDirector* a = Director("A");
    engine::PlayableDirector* b = Director("B");
    engine::TrackAsset* calls = sequence->FindTrack("Calls");
    a->SetGenericBinding(calls, first);
    b->SetGenericBinding(calls, second);
    a->Play();
    b->Play();
    Frames(30);
    EXPECT_EQ(first->calls, (std::vector<std::string>{"Play", "Stop"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"Play", "Stop"}));
}

TEST_F(InvokeMethodTrackTest, AClipCanDoNothingButPlayFromItsStart) {
    auto clip = std::make_unique<CorvaneCore::Timeline::InvokeMethodClip>();
    EXPECT_EQ(clip->Caps(), engine::ClipCaps::None);
    ASSERT_NE(clip->templateBehaviour.Get(), nullptr);  // made with the clip
    EXPECT_EQ(clip->templateBehaviour.Get()->TargetMethod.ToString(), "NULL of NULL");
}

}  // namespace
