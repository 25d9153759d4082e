/*
 * Exercises a controlled audio source: which clips it can play, how it converts time and volume,
 * and what its byte record holds. The fixture's Make() builds a speaker from a clip list, the
 * source's own clip, a top volume and a sequence mode, and Record() returns the state as bytes.
 * Records are compared byte by byte and fed back through SetState, into the same source or into a
 * second one built over the same list, since clips are stored by index. Edge cases such as empty
 * lists, bad indices, a top volume of zero and a missing source must give neutral answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "scene-components/identifiable/ControlledAudioSource.h"
#include "scene-components/interpolation/DelegateInterpolatee.h"

namespace {

using CorvaneCore::Identifiable::ControlledAudioSource;
using CorvaneCore::Interpolation::DelegateInterpolatee;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using CorvaneCore::Utility::PlayState;
using CorvaneCore::Utility::SequenceMode;
using engine::AudioClip;
using engine::GameObject;

class ControlledAudioSourceTest : public sctest::SceneComponentsTest {
protected:
    // The defaults give two seconds at 44100 samples a second. Tests on rounding pass a much lower
    // frequency so that halfway positions are easy to hit.
    AudioClip* Clip(const char* name, float length = 2.0f, int frequency = 44100) {
        AudioClip* clip = testsupport::OwnedClip(length);
        clip->name = name;
        clip->frequency = frequency;
        return clip;
    }
    // A source (not playing by itself) with `own` as its clip and a controlled source over `list`; the fields
    // are set before the creation steps run, as scene data sets them.
    ControlledAudioSource* Make(std::vector<AudioClip*> list, AudioClip* own, float maxVolume = 1.0f,
                                SequenceMode mode = SequenceMode::SequentialCycle) {
        GameObject* object = GameObject::Create("Speaker");
        object->SetActive(false);
        auto* source = object->AddComponent<engine::AudioSource>();
        // Keeps activation from starting the sound, so each test begins with a stopped source.
        source->playOnAwake = false;
        source->clip = own;
        auto* controlled = object->AddComponent<ControlledAudioSource>();
        controlled->audioSource = source;
        // The source's own clip is deliberately not added here; the component appends it itself
        // when the list lacks it.
        for (AudioClip* clip : list) controlled->clips.emplace_back(clip);
        controlled->maxVolume = maxVolume;
        controlled->sequence = mode;
        object->SetActive(true);
        return controlled;
    }
    static std::vector<uint8_t> Record(const ControlledAudioSource* controlled) {
        ByteBufferWriter writer;
        controlled->GetState(writer);
        return writer.Take();
    }
    static std::vector<std::string> Names(ControlledAudioSource* controlled) {
        std::vector<std::string> names;
        // An empty slot shows as "none", so it would appear in a comparison rather than be
        // skipped.
        for (const auto& clip : controlled->InternalClips()) names.push_back(clip ? clip->name : "none");
        return names;
    }
};

TEST_F(ControlledAudioSourceTest, TheClipListEndsWithTheSourcesOwnClipWhenItIsNotListed) {
    AudioClip* a = Clip("A");
    AudioClip* b = Clip("B");
    AudioClip* c = Clip("C");
    struct Case {
        std::vector<AudioClip*> clips;
        AudioClip* own;
        std::vector<std::string> expected;
        int ownIndex;
    };
    // In the second case B is both listed and the source's own, so it must not appear twice and
    // its index is that of the listed entry. Without an own clip there is no current index, which
    // reads as -1.
    const Case cases[] = {
        {{a, b}, c, {"A", "B", "C"}, 2},
        {{a, b}, b, {"A", "B"}, 1},
        {{a, b}, nullptr, {"A", "B"}, -1},
        {{}, c, {"C"}, 0},
        {{}, nullptr, {}, -1},
    };
    for (const Case& k : cases) {
        ControlledAudioSource* controlled = Make(k.clips, k.own);
        EXPECT_EQ(Names(controlled), k.expected);
        EXPECT_EQ(controlled->ClipCount(), static_cast<int>(k.expected.size()));
        EXPECT_EQ(controlled->ClipsLength(), static_cast<int>(k.expected.size()));
        EXPECT_EQ(controlled->GetClipIndex(), k.ownIndex);
    }
}

TEST_F(ControlledAudioSourceTest, SampleTimeRoundsToTheNearestSampleHalvesToEven) {
    ControlledAudioSource* controlled = Make({}, Clip("Long", 2.0f, 44100));
    // 1.5 s x 44100 = 66150 samples exactly, so reading the time back gives 1.5 without a rounding
    // loss.
    controlled->SetSampleTime(1.5);
    EXPECT_EQ(controlled->TimeSamples(), 66150);
    EXPECT_DOUBLE_EQ(controlled->SampleTime(), 1.5);
    EXPECT_DOUBLE_EQ(controlled->CachedSampleTime(), 1.5);
    // Two samples a second: 0.25 s and 1.25 s fall halfway between samples and go to the even one.
    ControlledAudioSource* coarse = Make({}, Clip("Coarse", 10.0f, 2));
    struct Case {
        double seconds;
        int sample;
    };
    // The products are 0.5, 1.5, 2.5 and 2.6, which become 0, 2, 2 and 3. Plain rounding of halves
    // upward would give 1 and 3 for the first and third. The last case leaves the position at 3,
    // which the refusal check below relies on.
    for (const Case& c : {Case{0.25, 0}, Case{0.75, 2}, Case{1.25, 2}, Case{1.3, 3}}) {
        coarse->SetSampleTime(c.seconds);
        EXPECT_EQ(coarse->TimeSamples(), c.sample) << c.seconds;
    }
    // A position past the clip is refused and the position stays.
    coarse->SetTimeSamples(500);
    EXPECT_EQ(coarse->TimeSamples(), 3);

    // With no clip there is no valid position or length, and -1 stands for that, since 0 would be
    // a real position. Setting a time must then simply return.
    ControlledAudioSource* empty = Make({}, nullptr);
    EXPECT_EQ(empty->TimeSamples(), -1);
    EXPECT_EQ(empty->Time(), -1.0f);
    EXPECT_EQ(empty->SampleTime(), -1.0);
    EXPECT_EQ(empty->ClipSamples(), -1);
    EXPECT_EQ(empty->ClipLength(), -1.0f);
    empty->SetSampleTime(1.0);
}

TEST_F(ControlledAudioSourceTest, RecordsAtRestAndWhilePlaying) {
    AudioClip* a = Clip("A");
    AudioClip* b = Clip("B");
    ControlledAudioSource* controlled = Make({a, b}, a);
    // Stopped at the start volume 1: flags (start volume, at an end, above 0), clip 0, the sequence's index 0.
    EXPECT_EQ(Record(controlled), (std::vector<uint8_t>{0b1110, 0, 0}));

    controlled->Play(1);
    Frames(30);
    // 0.3 is neither the start volume nor an end of the range, so the flags cannot express it and
    // the record has to carry the number itself.
    controlled->SetVolume(0.3f);
    const int position = controlled->TimeSamples();
    ASSERT_GT(position, 0);
    const std::vector<uint8_t> bytes = Record(controlled);
    // Three leading bytes, then four for the position and four for the volume. At rest at the
    // start volume both are left out, which is why that record has only three.
    ASSERT_EQ(bytes.size(), 11u);
    // The lowest bit marks a playing source and the highest of the four a volume above 0. The two
    // middle bits are clear because 0.3 is neither the start volume nor at an end.
    EXPECT_EQ(bytes[0], 0b1001);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 0);  // past B the cycle is back at A
    int samples = 0;
    float volume = 0.0f;
    std::memcpy(&samples, bytes.data() + 3, 4);
    std::memcpy(&volume, bytes.data() + 7, 4);
    EXPECT_EQ(samples, position);
    EXPECT_FLOAT_EQ(volume, 0.3f);

    // Needs the same list in the same order, because the record names B only by its index 1.
    ControlledAudioSource* copy = Make({a, b}, a);
    ByteBufferReader reader(bytes);
    copy->SetState(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(copy->IsPlayingClip(b));
    EXPECT_EQ(copy->TimeSamples(), position);
    EXPECT_FLOAT_EQ(copy->Volume(), 0.3f);
    EXPECT_EQ(copy->GetPlayState(), PlayState::Playing);

    // The record at rest stops it and puts the start volume back.
    ByteBufferReader rest({0b1110, 0, 0});
    copy->SetState(rest);
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_FLOAT_EQ(copy->Volume(), 1.0f);
}

// The first Play takes A and leaves B as the next clip, and the record is taken after Stop, so the
// sequence must be kept at rest too. Two more plays go on to B and C; without the restore the
// cycle would then come round to A, not B.
TEST_F(ControlledAudioSourceTest, ASequentialCycleRestoresItsNextClip) {
    AudioClip* a = Clip("A");
    AudioClip* b = Clip("B");
    AudioClip* c = Clip("C");
    ControlledAudioSource* controlled = Make({a, b, c}, nullptr);
    controlled->Play();
    controlled->Stop();
    const std::vector<uint8_t> bytes = Record(controlled);
    controlled->Play();
    controlled->Play();
    ByteBufferReader reader(bytes);
    controlled->SetState(reader);
    controlled->Play();
    EXPECT_TRUE(controlled->IsPlayingClip(b));
}

TEST_F(ControlledAudioSourceTest, ABadIndexOrAnEmptyListLeavesWhatPlays) {
    AudioClip* a = Clip("A");
    ControlledAudioSource* controlled = Make({a}, nullptr);
    controlled->Play(0);
    ASSERT_TRUE(controlled->IsPlayingClip(a));
    // Only index 0 exists. The refusal has to come before the running clip is touched, so A goes
    // on playing.
    controlled->Play(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index 5 is not in range."));
    EXPECT_TRUE(controlled->IsPlayingClip(a));
    EXPECT_EQ(controlled->GetClip(), a);

    ControlledAudioSource* silent = Make({}, nullptr);
    silent->Play();
    EXPECT_FALSE(silent->IsPlaying());
    EXPECT_EQ(silent->ToString(), "Stopped");
}

TEST_F(ControlledAudioSourceTest, VolumeIsAShareOfMaxVolume) {
    ControlledAudioSource* half = Make({}, Clip("A"), 0.5f);
    engine::AudioSource* source = half->audioSource.Get();
    // The source's own 1 is above the scale's top: it starts at the top.
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FLOAT_EQ(half->Volume(), 1.0f);
    // Going through 0 and back checks that the scale is not lost: a share of 1 must again give the
    // source 0.5.
    half->SetVolume(0.0f);
    half->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FLOAT_EQ(half->Volume(), 1.0f);
    // The source gets 0.4 x 0.5 = 0.2, and reading divides by the top volume again to return 0.4.
    // Shares above 1, such as 3, are held at 1.
    half->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(source->volume, 0.2f);
    EXPECT_FLOAT_EQ(half->Volume(), 0.4f);
    half->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(half->Volume(), 1.0f);

    // With a top volume of 0 the share cannot be found by dividing, so it must read as 0 rather
    // than as something that is not a number.
    ControlledAudioSource* mute = Make({}, Clip("B"), 0.0f);
    mute->SetVolume(1.0f);
    EXPECT_EQ(mute->audioSource->volume, 0.0f);
    EXPECT_EQ(mute->Volume(), 0.0f);
    // Reads back as at an end, at 0: one flag byte says it all.
    EXPECT_EQ(Record(mute).size(), 3u);

    auto* channel = dynamic_cast<DelegateInterpolatee*>(half->Interpolatees().Entries().at(0).second.get());
    // The cast gives null when the first entry is of another type, and the lines below dereference
    // it.
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->Name(), "Volume");
    EXPECT_FALSE(channel->RequiresFixedTime());
    channel->Set(0.6f);
    EXPECT_FLOAT_EQ(channel->Get(), 0.6f);
}

TEST_F(ControlledAudioSourceTest, TextFormsAndAPreparedButSilentSource) {
    AudioClip* a = Clip("A");
    ControlledAudioSource* controlled = Make({a}, nullptr, 0.5f);
    EXPECT_EQ(controlled->ToString(), "Stopped");
    controlled->Play();
    // The text shows the volume on the source, 0.5, while Volume() would give the share 1.
    EXPECT_EQ(controlled->ToString(), "Playing: A (Volume: 0.5)");
    controlled->audioSource->mute = true;
    // Muting takes precedence in the text over the clip that was started.
    EXPECT_EQ(controlled->ToString(), "Muted");

    ControlledAudioSource* disconnected = Make({a}, nullptr);
    // Play on a disconnected source still puts the clip in place at position 0 but starts no
    // sound.
    disconnected->disconnectAudioSource = true;
    disconnected->Play();
    EXPECT_EQ(disconnected->GetClip(), a);
    EXPECT_EQ(disconnected->TimeSamples(), 0);
    EXPECT_FALSE(disconnected->IsPlaying());
}

TEST_F(ControlledAudioSourceTest, ClipsPastTheRecordsSignedByteAreRecordedAsNone) {
    std::vector<AudioClip*> many;
    // Indices run from 0 to 129, while a signed byte ends at 127, so the last two clips cannot be
    // recorded.
    for (int i = 0; i < 130; ++i) many.push_back(Clip(("Clip" + std::to_string(i)).c_str()));
    ControlledAudioSource* controlled = Make(many, nullptr);
    controlled->Play(129);
    const std::vector<uint8_t> bytes = Record(controlled);
    // The byte is read as signed, because -1, the mark for no clip, would otherwise show as 255.
    EXPECT_EQ(static_cast<int8_t>(bytes.at(1)), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "past the 128 clips a record can hold"));
    controlled->Play(127);
    EXPECT_EQ(static_cast<int8_t>(Record(controlled).at(1)), 127);
}

// The record of a component without a source must still read back evenly: SetState has to consume
// exactly the bytes that GetState wrote, or whatever follows in a shared buffer would be misread.
TEST_F(ControlledAudioSourceTest, WithoutASourceEveryOperationIsNeutral) {
    auto* bare = GameObject::Create("Bare")->AddComponent<ControlledAudioSource>();
    bare->Play();
    bare->Play(0);
    bare->Stop();
    bare->SetVolume(0.5f);
    bare->SetTimeSamples(3);
    EXPECT_FALSE(bare->IsPlaying());
    EXPECT_EQ(bare->Volume(), 0.0f);
    EXPECT_EQ(bare->GetClip(), nullptr);
    EXPECT_EQ(bare->ClipName(), "");
    EXPECT_EQ(bare->ToString(), "Stopped");
    EXPECT_EQ(bare->GetPlayState(), PlayState::Stopped);
    const std::vector<uint8_t> bytes = Record(bare);
    ByteBufferReader reader(bytes);
    bare->SetState(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Overran());
}

}  // namespace
