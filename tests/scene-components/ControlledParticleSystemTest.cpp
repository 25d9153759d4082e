#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/reflection/InvokeTarget.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "scene-components/particles/ControlledParticleSystem.h"

namespace {

using CorvaneCore::Identifiable::ControlledParticleSystem;
using CorvaneCore::Identifiable::ControlledParticleSystemStateMode;
using CorvaneCore::Identifiable::ParticleProperty;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using CorvaneCore::Utility::PlayState;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using Bytes = std::vector<uint8_t>;

Bytes Record(const ControlledParticleSystem& wrapper) {
    ByteBufferWriter writer;
    wrapper.GetState(writer);
    return writer.Take();
}

void Read(ControlledParticleSystem& wrapper, Bytes bytes) {
    ByteBufferReader reader(std::move(bytes));
    wrapper.SetState(reader);
    EXPECT_TRUE(reader.AtEnd()) << "read " << reader.Position() << " of " << reader.Bytes().size();
    EXPECT_FALSE(reader.Overran());
}

float FloatAt(const Bytes& bytes, size_t at) {
    float v = 0.0f;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

class ControlledParticleSystemTest : public sctest::SceneComponentsTest {
protected:
    // A still, world-space system (nothing plays at creation, no emission of its own unless `rate`) with its
    // wrapper, both made on an object that wakes once they are set up.
    ControlledParticleSystem* Make(ControlledParticleSystemStateMode mode, int maxParticles = 1000, float rate = 0.0f,
                                   const char* name = "Dust") {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        auto* system = o->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.looping = false;
        system->main.duration = 2.0f;
        system->main.maxParticles = maxParticles;
        system->main.startLifetime = 1.5f;
        system->main.startSpeed = 0.0f;
        system->main.simulationSpace = engine::ParticleSimulationSpace::World;
        system->main.useAutoRandomSeed = false;
        system->emission.enabled = rate > 0.0f;
        system->emission.rateOverTime = rate;
        auto* wrapper = o->AddComponent<ControlledParticleSystem>();
        wrapper->stateMode = mode;
        o->SetActive(true);
        return wrapper;
    }
    static void EmitAt(ParticleSystem* system, const std::vector<Vector3>& places) {
        engine::EmitParams params;
        for (const Vector3& p : places) {
            params.position = p;
            system->Emit(params, 1);
        }
    }
};

// The live particle count takes one byte for a maximum of up to 254 particles, two up to 65,534, else four; each
// particle then its stored properties, and a system like the writer's takes them all back.
TEST_F(ControlledParticleSystemTest, TheParticleCountsWidthFollowsTheMaximum) {
    const std::vector<std::pair<int, size_t>> widths = {{200, 1}, {254, 1}, {1000, 2}, {65534, 2}, {100000, 4}};
    for (auto [maximum, width] : widths) {
        SCOPED_TRACE(maximum);
        auto* wrapper = Make(ControlledParticleSystemStateMode::StoreParticles, maximum);
        wrapper->storedParticleProperties = ParticleProperty::Position;
        wrapper->Play();
        EmitAt(wrapper->particleSystem.Get(), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
        const Bytes record = Record(*wrapper);
        EXPECT_EQ(record.size(), 1u + 4u + width + 3u * 12u);
        EXPECT_EQ(record[0], 0b101) << "playing, alive";
        EXPECT_EQ(record[5], 3) << "the count's low byte";

        auto* copy = Make(ControlledParticleSystemStateMode::StoreParticles, maximum);
        copy->storedParticleProperties = ParticleProperty::Position;
        Read(*copy, record);
        ASSERT_EQ(copy->particleSystem->ParticleCount(), 3);
        EXPECT_EQ(copy->particleSystem->Particles()[2].position, Vector3(3, 0, 0));
        EXPECT_EQ(copy->PlayState(), PlayState::Playing);
    }
}

// Properties go in the order of their bits (the remaining lifetime before the position); the reader starts from
// an all-zero particle. The time comes back too, on a system that then goes on playing from it.
TEST_F(ControlledParticleSystemTest, StoredParticlesComeBackWithTheirTime) {
    auto* wrapper = Make(ControlledParticleSystemStateMode::StoreParticles);
    wrapper->storedParticleProperties = ParticleProperty::Position | ParticleProperty::RemainingLifetime;
    wrapper->Play();
    EmitAt(wrapper->particleSystem.Get(), {{0, 1, 0}, {0, 2, 0}});
    Frames(30);
    const float time = wrapper->Time();
    const float remaining = wrapper->particleSystem->Particles()[0].remainingLifetime;
    ASSERT_GT(time, 0.4f);
    const Bytes record = Record(*wrapper);
    // Flags, time, a two-byte count (at most 1,000 particles), then 4 + 12 bytes a particle.
    ASSERT_EQ(record.size(), 1u + 4u + 2u + 2u * 16u);
    EXPECT_FLOAT_EQ(FloatAt(record, 1), time);
    EXPECT_FLOAT_EQ(FloatAt(record, 7), remaining) << "lifetime first";
    EXPECT_FLOAT_EQ(FloatAt(record, 15), 1.0f) << "then the position (its y)";

    auto* copy = Make(ControlledParticleSystemStateMode::StoreParticles);
    copy->storedParticleProperties = wrapper->storedParticleProperties;
    Read(*copy, record);
    ParticleSystem* restored = copy->particleSystem.Get();
    EXPECT_FLOAT_EQ(restored->Time(), time);
    ASSERT_EQ(restored->ParticleCount(), 2);
    EXPECT_FLOAT_EQ(restored->Particles()[1].remainingLifetime, remaining);
    EXPECT_EQ(restored->Particles()[1].startSize3D, Vector3::Zero()) << "not stored, so zero";
    EXPECT_TRUE(restored->IsPlaying());
    Frames(6);
    EXPECT_NEAR(restored->Time(), time + 0.1f, 0.001f);
}

// A system that is not alive writes only the flags byte, whatever the mode; a paused one says so.
TEST_F(ControlledParticleSystemTest, ASystemThatIsNotAliveWritesOnlyItsFlags) {
    for (auto mode : {ControlledParticleSystemStateMode::OnOff, ControlledParticleSystemStateMode::SimulateTime,
                      ControlledParticleSystemStateMode::StoreParticles}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto* wrapper = Make(mode);
        wrapper->storedParticleProperties = ParticleProperty::Position;
        EXPECT_EQ(Record(*wrapper), (Bytes{0}));
        wrapper->Pause();
        EXPECT_EQ(Record(*wrapper), (Bytes{0b010}));
    }
}

// OnOff compares the recorded state with the system's: the same state changes nothing (whatever the alive flag
// says); another one stops and clears the system, fills it by simulating its whole duration when the record was
// alive and it is to play, then plays it.
TEST_F(ControlledParticleSystemTest, OnOffRestoresAgainstTheSystemsRealState) {
    auto* wrapper = Make(ControlledParticleSystemStateMode::OnOff, 1000, 10.0f);
    ParticleSystem* system = wrapper->particleSystem.Get();
    wrapper->Play();
    Frames(30);
    const int live = system->ParticleCount();
    ASSERT_GT(live, 0);
    Read(*wrapper, Bytes{0b001});  // playing, not alive
    EXPECT_EQ(system->ParticleCount(), live) << "already playing: nothing happens";

    wrapper->Stop();
    system->Clear();
    EXPECT_FALSE(wrapper->IsAlive());
    Read(*wrapper, Bytes{0b101});  // playing, alive
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(wrapper->PlayState(), PlayState::Playing);
    // Ten a second over its two seconds, of which the last 1.5 s live on.
    EXPECT_NEAR(system->ParticleCount(), 15, 1);
    EXPECT_NEAR(system->Time(), 2.0f, 1e-4f);

    // The one-shot ends by itself: the wrapper then reads stopped, and a record of it playing brings it back,
    // where a state kept only from the wrapper's own calls would have said "already playing".
    Frames(3 * 60);
    ASSERT_TRUE(system->IsStopped());
    EXPECT_EQ(wrapper->PlayState(), PlayState::Stopped);
    EXPECT_EQ(Record(*wrapper), (Bytes{0}));
    Read(*wrapper, Bytes{0b101});
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_GT(system->ParticleCount(), 0);

    Read(*wrapper, Bytes{0b010});  // paused, not alive: emptied and paused
    EXPECT_TRUE(system->IsPaused());
    EXPECT_EQ(system->ParticleCount(), 0);
}

// The record of a bigger system than the reader's (a count beyond its maximum) gives no particles and says why.
TEST_F(ControlledParticleSystemTest, ACountBeyondTheMaximumIsRefused) {
    auto* wrapper = Make(ControlledParticleSystemStateMode::StoreParticles, 200);
    wrapper->storedParticleProperties = ParticleProperty::Position;
    ByteBufferWriter writer;
    writer.WriteByte(0b101);
    writer.Write(0.5f);
    writer.WriteByte(240);
    ByteBufferReader reader(writer.Take());
    wrapper->SetState(reader);
    EXPECT_EQ(wrapper->particleSystem->ParticleCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Particle count 240 is beyond the maximum of 200"));
    EXPECT_TRUE(wrapper->particleSystem->IsPlaying());
}

// Clear, Pause, Play and Stop are published under those names for the invoke-method track; Stop lets the live
// particles finish and Clear keeps the play state. The renderer's switch is the wrapper's.
TEST_F(ControlledParticleSystemTest, PublishedMethodsDriveTheSystemAndItsPlayState) {
    auto* wrapper = Make(ControlledParticleSystemStateMode::OnOff);
    ParticleSystem* system = wrapper->particleSystem.Get();
    CorvaneCore::Utility::InvokeMethodTarget target;
    target.target = wrapper;
    auto call = [&](const char* name) {
        target.invokable = name;
        target.Invoke();
    };
    call("Play");
    EXPECT_EQ(wrapper->PlayState(), PlayState::Playing);
    wrapper->Emit(4);
    call("Pause");
    EXPECT_TRUE(system->IsPaused());
    call("Clear");
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_EQ(wrapper->PlayState(), PlayState::Paused);
    call("Play");
    wrapper->Emit(4);
    call("Stop");
    EXPECT_EQ(wrapper->PlayState(), PlayState::Stopped);
    EXPECT_EQ(system->ParticleCount(), 4) << "the live ones finish their lives";

    wrapper->SetControlledEnabled(false);
    EXPECT_FALSE(system->GetComponent<engine::ParticleSystemRenderer>()->Enabled());
    EXPECT_NE(wrapper->Materials(), nullptr);
}

}  // namespace
