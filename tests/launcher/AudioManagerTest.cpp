/*
 * Wires up the launcher's AudioManager by hand, sends it navigation, music and focus calls, and
 * reads the result from its two audio sources. A navigation event's object is classified as a
 * target, the target selects a kind of sound, and the first row of that kind supplies the clip for
 * the interface source. Music has a source of its own, whose volume an interpolator moves between
 * silence and the configured maximum. Sources, fader and rows are all in place before Initialize
 * is called.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "launcher/LauncherTestSupport.h"
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/UI/AudioManager.h"
#include "launcher/Scripts/UI/IgnoreListenerPause.h"

namespace {

using Corvane::Launcher::AudioManager;
using SoundType = AudioManager::SoundType;
using Target = AudioManager::Target;

// A launcher audio manager with its two sources, a music fader and one clip per kind of sound (two for the news
// highlight); the launcher screen's objects are told apart by name.
class LauncherAudioTest : public launchertest::LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Audio");
        audio = object->AddComponent<AudioManager>();
        audio->_sfx = object->AddComponent<engine::AudioSource>();
        // Keeps the source silent until the manager plays something, so IsPlaying reflects the
        // manager's work alone.
        audio->_sfx->playOnAwake = false;
        engine::GameObject* music = engine::GameObject::Create("Music");
        audio->_music = music->AddComponent<engine::AudioSource>();
        audio->_musicInterpolatee = music->AddComponent<Corvane::Launcher::AudioSourceVolumeInterpolatee>();
        audio->_musicInterpolatee->_audioSource = audio->_music;
        audio->_musicInterpolator = music->AddComponent<Corvane::Launcher::Interpolator>();
        // Completes the fade chain: the interpolator drives the interpolatee, which sets the
        // volume of the music source.
        audio->_musicInterpolator->AddInterpolatee(audio->_musicInterpolatee.Get());
        // Scroll gets no row on purpose; the test for missing kinds needs one that is absent.
        const std::pair<SoundType, const char*> rows[] = {{SoundType::ExitLauncher, "exit"},
                                                          {SoundType::NewsSelect, "news-select"},
                                                          {SoundType::GameHighlight, "game-highlight"},
                                                          {SoundType::GameSelect, "game-select"}};
        for (const auto& [type, name] : rows) audio->_assets.push_back({{Clip(name)}, type});
        audio->_assets.push_back({{Clip("news-highlight-1"), Clip("news-highlight-2")}, SoundType::NewsHighlight});
        // A second row of a kind is never used.
        audio->_assets.push_back({{Clip("exit-again")}, SoundType::ExitLauncher});
        // The name is looked up at call time, and one that is not in the map counts as Other, as
        // "Side Button" does.
        audio->classifyTarget = [this](engine::GameObject* object) {
            auto it = targets.find(object->name);
            return it == targets.end() ? Target::Other : it->second;
        };
        // The first value is the music's highest volume, the second the volume of the interface
        // source.
        audio->Initialize({0.33f, 0.5f});
        Frames(1);
    }

    engine::AudioClip* Clip(const std::string& name) {
        engine::AudioClip* clip = launchertest::MakeClip(name.c_str(), 0.2f);
        clips[name] = clip;
        return clip;
    }
    // The clip the interface source was last given; "" when none.
    std::string Heard() const {
        engine::AudioClip* clip = audio->_sfx->clip.Get();
        return clip ? clip->name : "";
    }

    AudioManager* audio = nullptr;
    std::map<std::string, engine::AudioClip*> clips;
    std::map<std::string, Target> targets{
        {"Game Slot", Target::GameSlot}, {"News Slot", Target::NewsSlot}, {"Start", Target::StartItem}};
};

TEST_F(LauncherAudioTest, EachNavigationEventMakesItsSound) {
    struct Case {
        const char* object;
        const char* onHighlight;
        const char* onClick;  // "": silence
    };
    const Case cases[] = {
        {"Game Slot", "game-highlight", "game-select"},
        {"News Slot", "news-highlight", "news-select"},
        // Empty slots and side buttons highlight as news; a click on them is silent.
        {"Side Button", "news-highlight", ""},
        {"Start", "news-highlight", "exit"},
    };
    EXPECT_FLOAT_EQ(audio->_sfx->volume, 0.5f);
    EXPECT_FLOAT_EQ(audio->_musicInterpolatee->MaxVolume(), 0.33f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        engine::GameObject* object = engine::GameObject::Create(c.object);
        // Both steps are needed: Stop resets the playing state and the null clip resets Heard, so
        // a result left by the previous event cannot pass for a new one.
        audio->_sfx->Stop();
        audio->_sfx->clip = nullptr;
        audio->OnHighlightChanged(object);
        // Compares only the beginning, because a news highlight may draw either "news-highlight-1"
        // or "news-highlight-2".
        EXPECT_EQ(Heard().rfind(c.onHighlight, 0), 0u) << Heard();
        EXPECT_TRUE(audio->_sfx->IsPlaying());
        audio->_sfx->Stop();
        audio->_sfx->clip = nullptr;
        audio->OnWasClicked(object);
        EXPECT_EQ(Heard(), c.onClick);
        EXPECT_EQ(audio->_sfx->IsPlaying(), *c.onClick != '\0');
        audio->OnSelectionChanged(object);
        // The click's clip is still assigned here, so a selection that played another one would
        // change the name.
        EXPECT_EQ(Heard(), c.onClick) << "a selection makes no sound";
    }
    // The table itself: Scroll is never asked for.
    for (Target t : {Target::Other, Target::GameSlot, Target::NewsSlot, Target::StartItem}) {
        EXPECT_NE(AudioManager::HighlightSound(t), SoundType::Scroll);
        // A silent click gives an empty optional, which also differs from one holding Scroll, so
        // silent targets pass without a case of their own.
        EXPECT_NE(AudioManager::ClickSound(t), std::optional<SoundType>(SoundType::Scroll));
    }
}

TEST_F(LauncherAudioTest, AKindDrawsEveryOneOfItsClipsAndAMissingKindIsSilent) {
    std::set<std::string> heard;
    // With two clips drawn evenly, the chance that 60 draws miss one of them is 2 in 2^60, so the
    // random choice does not make the test unsteady.
    for (int i = 0; i < 60; ++i) {
        audio->Play(SoundType::NewsHighlight);
        heard.insert(Heard());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"news-highlight-1", "news-highlight-2"}));
    heard.clear();
    for (int i = 0; i < 20; ++i) {
        audio->Play(SoundType::ExitLauncher);
        heard.insert(Heard());
    }
    EXPECT_EQ(heard, std::set<std::string>{"exit"}) << "the first row of a kind wins";
    // No row, an empty row, no source: silence, no error.
    audio->_sfx->Stop();
    audio->_sfx->clip = nullptr;
    audio->Play(SoundType::Scroll);
    // The kind now has a row but no clips, so drawing from it must cope with an empty list.
    audio->_assets.push_back({{}, SoundType::Scroll});
    audio->Play(SoundType::Scroll);
    EXPECT_EQ(Heard(), "");
    EXPECT_FALSE(audio->_sfx->IsPlaying());
    // Without a classifier everything is "other".
    audio->classifyTarget = nullptr;
    // "Start" made the exit sound while it was classified; as Other, its click is silent.
    audio->OnWasClicked(engine::GameObject::Create("Start"));
    EXPECT_EQ(Heard(), "");
    audio->_sfx = nullptr;
    audio->Play(SoundType::ExitLauncher);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(LauncherAudioTest, TheMusicFadesOnlyWhenThereIsMusic) {
    // No music yet: both directions complete at once and nothing sounds.
    for (bool state : {false, true}) {
        // With no clip there is nothing to fade, yet callers still get a finished task they can
        // wait on.
        auto done = audio->PlayMusic(state);
        EXPECT_TRUE(done.IsCompletedSuccessfully());
    }
    EXPECT_FALSE(audio->_music->IsPlaying());
    audio->SetMusic(launchertest::MakeClip("theme", 5.0f));
    EXPECT_TRUE(audio->_music->loop);
    // New music starts at volume 0, so the first fade in rises from silence and does not jump.
    EXPECT_FLOAT_EQ(audio->_music->volume, 0.0f);
    // Silent music asked to fade out stays silent and is done at once.
    auto out = audio->PlayMusic(false);
    EXPECT_TRUE(out.IsCompleted());
    EXPECT_FALSE(audio->_music->IsPlaying());
    auto in = audio->PlayMusic(true);
    // The fade takes several frames, so it is given up to 5 s to finish before the volume is
    // compared with the configured 0.33.
    ASSERT_TRUE(Settle(in, 5.0));
    EXPECT_TRUE(audio->_music->IsPlaying());
    EXPECT_FLOAT_EQ(audio->_music->volume, 0.33f);
}

TEST_F(LauncherAudioTest, LosingTheFocusMutesBothSourcesAtOnceAndKeepsTheirVolumes) {
    audio->SetMusic(launchertest::MakeClip("theme", 5.0f));
    // The fade has to be over before the focus is lost; otherwise the volume would still be moving
    // and could not be compared.
    ASSERT_TRUE(Settle(audio->PlayMusic(true), 5.0));
    audio->OnApplicationFocus(false);
    EXPECT_TRUE(audio->_sfx->mute);
    // Muting is separate from volume and playback: the music runs on unheard at 0.33, and
    // regaining the focus only has to lift the mute.
    EXPECT_TRUE(audio->_music->mute);
    EXPECT_FLOAT_EQ(audio->_music->volume, 0.33f);
    EXPECT_TRUE(audio->_music->IsPlaying());
    audio->OnApplicationFocus(true);
    EXPECT_FALSE(audio->_sfx->mute);
    EXPECT_FALSE(audio->_music->mute);
    EXPECT_FLOAT_EQ(audio->_sfx->volume, 0.5f);
}

TEST_F(LauncherAudioTest, AnIgnoringSourceKeepsSoundingThroughTheListenersPause) {
    engine::GameObject* object = engine::GameObject::Create("Kept");
    auto* kept = object->AddComponent<engine::AudioSource>();
    // Added after the source on the same object, and checked with no frame in between, so the flag
    // must be set as the component is created. The manager's own source shows that other objects
    // are unaffected.
    object->AddComponent<Corvane::Launcher::IgnoreListenerPause>();
    EXPECT_TRUE(kept->ignoreListenerPause) << "set at creation";
    EXPECT_FALSE(audio->_sfx->ignoreListenerPause);
}

}  // namespace
