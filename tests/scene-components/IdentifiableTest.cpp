/*
 * Tests the registry that finds components by a 16-bit identifier and also keeps a list of state
 * behaviours. A test creates its components, sets their identifier and state type, then runs a
 * frame, because registration happens in a component's first frame and reads both values there.
 * Lookups by key go through IdentifiableManager::Get, while Listed walks the state list, so the
 * two can be checked apart. The manager lives in the loaded scene and goes with it. Probe and
 * Switch write small records of known size, which lets the round-trip test count exact bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/managers/ManagerRoot.h"
#include "core/state/BooleanReader.h"
#include "core/state/BooleanWriter.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "scene-components/identifiable/EnableableStateBehaviour.h"
#include "scene-components/identifiable/IdentifiableManager.h"
#include "scene-components/identifiable/IdentifiableTexture.h"
#include "scene-components/identifiable/StateBehaviour.h"

namespace {

using CorvaneCore::Identifiable::IdentifiableBehaviour;
using CorvaneCore::Identifiable::IdentifiableTexture;
using CorvaneCore::Identifiable::IIdentifiableStateType;
using CorvaneCore::Identifiable::StateBehaviour;
using CorvaneCore::LegacyManagers::IdentifiableManager;
using CorvaneCore::State::BooleanReader;
using CorvaneCore::State::BooleanWriter;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using CorvaneCore::State::IReader;
using CorvaneCore::State::IWriter;
using CorvaneCore::Utility::ErrorBuilder;

// A state behaviour of any type, whose record is two flags (on, and level above 0) then the level unless it is 0:
// 1 byte at rest, 5 bytes with a level.
class Probe : public StateBehaviour {
public:
    // Handed to the registry through StateBehaviourType, so a change made after the first frame
    // does not register or unregister the probe.
    IIdentifiableStateType type = IIdentifiableStateType::Normal;
    bool on = false;
    float level = 0.0f;

    IIdentifiableStateType StateBehaviourType() const override { return type; }
    ErrorBuilder ErrorCheck(ErrorBuilder builder) override { return builder; }
    // The flags are closed before the level is written, so the flag byte comes first and SetState
    // knows from it whether a float follows. On with level 0 takes 1 byte; off with level 0.75
    // takes 1 + 4 = 5. A level of -0.0 compares equal to 0 and reads back as plain 0.
    void GetState(IWriter& writer) const override {
        BooleanWriter flags(writer);
        flags.Write(on);
        flags.Write(level != 0.0f);
        flags.Close();
        if (level != 0.0f) writer.Write(level);
    }
    // Reads in the order GetState wrote and takes the float only when the second flag is set.
    // Reading it regardless would eat the start of the next record in a shared buffer.
    void SetState(IReader& reader) override {
        BooleanReader flags(reader);
        on = flags.Read();
        level = flags.Read() ? reader.ReadSingle() : 0.0f;
    }
};

// A switch over nothing but itself.
class Switch : public CorvaneCore::Identifiable::EnableableStateBehaviour {
public:
    bool ControlledEnabled() const override { return switched; }
    void SetControlledEnabled(bool enabled) override { switched = enabled; }
    ErrorBuilder ErrorCheck(ErrorBuilder builder) override { return builder; }
    // The record is a single bool with no flag byte, so it has a different length from a Probe's
    // and cannot be read by one.
    void GetState(IWriter& writer) const override { writer.Write(switched); }
    void SetState(IReader& reader) override { switched = reader.ReadBoolean(); }
    bool switched = false;
};

class IdentifiableTest : public sctest::SceneComponentsTest {
protected:
    // The fields are set after AddComponent on an active object, which works only because nothing
    // registers before the next frame. Callers must run Frames(1) before they look the probe up.
    static Probe* MakeProbe(const std::string& name, int16_t id,
                            IIdentifiableStateType type = IIdentifiableStateType::Normal) {
        auto* probe = engine::GameObject::Create(name)->AddComponent<Probe>();
        probe->identifier = id;
        probe->type = type;
        return probe;
    }
    // Compares addresses, so two behaviours with the same identifier are told apart. Pass a live
    // behaviour: a null argument would match the place a destroyed one left in the list.
    static bool Listed(const StateBehaviour* behaviour) {
        for (const auto& entry : IdentifiableManager::StateBehaviours())
            if (entry.Get() == behaviour) return true;
        return false;
    }
};

TEST_F(IdentifiableTest, RegistrationFollowsTheIdentifierAndTheStateType) {
    // One row per kind of registration: the identifier and type given to the probe, whether the
    // key then finds it, whether it is in the state list, and what Identifier() answers.
    struct Case {
        const char* name;
        int16_t identifier;
        IIdentifiableStateType type;
        bool inMap;
        bool listed;
        int16_t reported;
    };
    const std::vector<Case> cases = {
        {"normal", 5, IIdentifiableStateType::Normal, true, true, 5},
        {"the scene-data default 0", 0, IIdentifiableStateType::Normal, false, false, 0},
        {"ignore -1", -1, IIdentifiableStateType::Normal, false, false, -1},
        {"error -32768", -32768, IIdentifiableStateType::Normal, false, false, -32768},
        {"the mixer manager's -100", -100, IIdentifiableStateType::Normal, true, true, -100},
        {"no save state", 7, IIdentifiableStateType::NoSaveState, true, true, 7},
        {"no save state and no identifier", 8, IIdentifiableStateType::NoSaveStateAndNoIdentifier, false, false, -1},
        {"managed", 9, IIdentifiableStateType::Managed, false, false, 9},
    };
    std::vector<Probe*> probes;
    // The probes stay in the order of the rows, so the same index pairs a probe with its
    // expectations below.
    for (const Case& c : cases) probes.push_back(MakeProbe(c.name, c.identifier, c.type));
    auto* texture = engine::GameObject::Create("texture")->AddComponent<IdentifiableTexture>();
    texture->identifier = 10;
    Frames(1);

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The type can override the field: the row with 8 and NoSaveStateAndNoIdentifier reports
        // -1, while the Managed row still reports its 9.
        EXPECT_EQ(probes[i]->Identifier(), c.reported) << c.name;
        // Looks up the assigned number, not the reported one, so the row with 8 proves that 8 did
        // not become a key. The comparison is with this very probe; a hit on another object would
        // count as a miss.
        EXPECT_EQ(IdentifiableManager::Get<Probe>(c.identifier) == probes[i], c.inMap) << c.name;
        EXPECT_EQ(Listed(probes[i]), c.listed) << c.name;
        // Holds for refused probes too, so this flag says nothing about registration.
        EXPECT_TRUE(probes[i]->WasEnabledAtStart()) << c.name;
    }
    // A plain identifiable is in the map, never in the state list; each lookup is filtered by type.
    EXPECT_EQ(IdentifiableManager::Get<IdentifiableTexture>(10), texture);
    // Asking for a base type finds the derived component. The two lookups after it ask key 10 and
    // key 5 for a type their holder does not have and get null, not a wrongly cast pointer.
    EXPECT_EQ(IdentifiableManager::Get<IdentifiableBehaviour>(10), texture);
    EXPECT_EQ(IdentifiableManager::Get<StateBehaviour>(10), nullptr);
    EXPECT_EQ(IdentifiableManager::Get<IdentifiableTexture>(5), nullptr);
    EXPECT_EQ(IdentifiableManager::Get<Probe>(11), nullptr);
    // The three are the probes with 5, -100 and 7. The capacity is still the manager's constant,
    // so adding them did not make the list grow.
    EXPECT_EQ(IdentifiableManager::StateBehaviours().size(), 3u);
    EXPECT_EQ(IdentifiableManager::StateBehaviours().capacity(), IdentifiableManager::STATE_BEHAVIOUR_CAPACITY);
    // Refusing an identifier or a type is ordinary behaviour and logs nothing.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(IdentifiableTest, TheFirstLiveHolderKeepsItsKeyAndADestroyedOneIsReplaced) {
    Probe* first = MakeProbe("first", 3);
    Probe* second = MakeProbe("second", 3);
    Frames(1);
    EXPECT_EQ(IdentifiableManager::Get<Probe>(3), first);
    EXPECT_TRUE(Listed(first));
    EXPECT_FALSE(Listed(second));

    // A refused component cannot unregister the holder of its key.
    IdentifiableManager::Remove(static_cast<StateBehaviour*>(second));
    EXPECT_EQ(IdentifiableManager::Get<Probe>(3), first);
    EXPECT_TRUE(Listed(first));

    // Once destroyed, the holder answers as nothing; the list keeps its place, empty.
    engine::Object::Destroy(first->GetGameObject());
    Frames(1);
    EXPECT_EQ(IdentifiableManager::Get<Probe>(3), nullptr);
    // Key 3 still belongs to a dead holder here, and a dead holder does not block a newcomer as
    // the live one blocked the second probe.
    Probe* third = MakeProbe("third", 3);
    Frames(1);
    EXPECT_EQ(IdentifiableManager::Get<Probe>(3), third);
    auto& list = IdentifiableManager::StateBehaviours();
    // The third was appended, not put in the emptied place: index 0 is the destroyed first, index
    // 1 the third. Code that walks this list must therefore expect null entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), nullptr);
    EXPECT_EQ(list[1].Get(), third);
    // The second never registers again by itself: registration happens once, at the first frame.
    EXPECT_FALSE(Listed(second));

    // Removing the real holder clears both the key and the list entry. The second probe is still
    // alive with identifier 3, yet the key finds nothing, because no waiting component is
    // promoted.
    IdentifiableManager::Remove(static_cast<StateBehaviour*>(third));
    EXPECT_EQ(IdentifiableManager::Get<Probe>(3), nullptr);
    EXPECT_FALSE(Listed(third));
}

TEST_F(IdentifiableTest, TheManagerIsMadeOnFirstUseUnderTheScenesManagersAndADuplicateRemovesOnlyItself) {
    // Find does not create the manager, so this check leaves the scene as it was; registering the
    // probe is what brings the manager into being.
    EXPECT_EQ(engine::GameObject::Find(std::string(IdentifiableManager::OBJECT_NAME)), nullptr);
    MakeProbe("probe", 12);
    Frames(1);
    engine::GameObject* made = engine::GameObject::Find(std::string(IdentifiableManager::OBJECT_NAME));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(made->GetTransform()->Parent()->GetGameObject()->name,
              CorvaneCore::LegacyManagers::ManagerRoot::SCENE_ROOT_NAME);
    EXPECT_EQ(IdentifiableManager::Instance(), made->GetComponent<IdentifiableManager>());

    // A second manager placed later: at its first frame it warns and removes its component, not its object.
    engine::GameObject* extra = engine::GameObject::Create("Extra Manager");
    extra->AddComponent<IdentifiableManager>();
    // The duplicate acts in the first frame; the second leaves time for its removal to be finished
    // before GetComponent is asked.
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, IdentifiableManager::MULTIPLE_MANAGERS_WARNING));
    EXPECT_EQ(extra->GetComponent<IdentifiableManager>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Extra Manager"), extra);
    // The probe registered before the duplicate appeared is still found, so the duplicate did not
    // clear or take over the registry.
    EXPECT_EQ(IdentifiableManager::Get<Probe>(12)->GetGameObject()->name, "probe");
}

TEST_F(IdentifiableTest, TwoManagersPlacedInOneSceneLeaveTheFirstAsTheRegistry) {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    // The callback builds A before B, and the manager built first is the one expected to stay.
    source->scenes["Two Managers"] = [](engine::Scene& scene) {
        testsupport::BuildObject(scene, "A")->AddComponent<IdentifiableManager>();
        testsupport::BuildObject(scene, "B")->AddComponent<IdentifiableManager>();
    };
    source->scenes["Next"] = [](engine::Scene&) {};
    engine::Scenes::SetSource(source);
    engine::Scenes::Load("Two Managers");
    Frames(2);
    engine::GameObject* a = engine::GameObject::Find("A");
    // Stops the test if the scene did not load, since the next line dereferences a.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(IdentifiableManager::Instance(), a->GetComponent<IdentifiableManager>());
    EXPECT_EQ(engine::GameObject::Find("B")->GetComponent<IdentifiableManager>(), nullptr);
    // Registered after the duplicate is gone, which shows that the manager left on A really takes
    // entries.
    MakeProbe("probe", 4);
    Frames(1);
    EXPECT_NE(IdentifiableManager::Get<Probe>(4), nullptr);

    // The registry goes with its scene: the next use finds an empty one.
    engine::Scenes::Load("Next");
    Frames(1);
    EXPECT_EQ(IdentifiableManager::Get<Probe>(4), nullptr);
    EXPECT_TRUE(IdentifiableManager::StateBehaviours().empty());
}

// What a state capture would do with the registry: walk the state list, write each live behaviour's identifier
// and record, and put the records back by identifier.
TEST_F(IdentifiableTest, RecordsOfTheListedBehavioursRoundTripThroughTheByteBuffers) {
    Probe* a = MakeProbe("a", 1);
    Probe* b = MakeProbe("b", 2);
    Probe* gone = MakeProbe("gone", 3);
    auto* lamp = engine::GameObject::Create("lamp")->AddComponent<Switch>();
    lamp->identifier = 4;
    Frames(1);
    engine::Object::Destroy(gone->GetGameObject());
    Frames(1);
    a->on = true;
    b->level = 0.75f;
    // Goes through SetControlledEnabled, which the next line confirms by reading the switch back.
    lamp->SetIsActive(true);
    EXPECT_TRUE(lamp->ControlledEnabled());

    ByteBufferWriter out;
    int written = 0;
    for (const auto& entry : IdentifiableManager::StateBehaviours()) {
        StateBehaviour* behaviour = entry.Get();
        // The destroyed probe still has a place in the list, so four entries give three records.
        // Without this test the null would be dereferenced.
        if (!behaviour) continue;
        // The identifier is written unsigned and cast back to int16_t on reading, which keeps
        // negative keys intact: -100 travels as 65436 and returns as -100.
        out.WriteUInt16(static_cast<uint16_t>(behaviour->Identifier()));
        out.Write(*behaviour);
        ++written;
    }
    EXPECT_EQ(written, 3);
    // a: id 2 + flags 1; b: id 2 + flags 1 + level 4; lamp: id 2 + bool 1.
    EXPECT_EQ(out.Size(), 3u + 7u + 3u);

    // Puts the values back to rest so that the checks at the end can pass only if the records
    // restored them.
    a->on = false;
    b->level = 0.0f;
    lamp->SetIsActive(false);
    ByteBufferReader in(out.Bytes());
    // The buffer holds no count and no record lengths. Each SetState must consume exactly what the
    // matching GetState wrote, or the next two bytes read as an identifier would come from the
    // middle of a record.
    while (!in.AtEnd()) {
        auto id = static_cast<int16_t>(in.ReadUInt16());
        StateBehaviour* behaviour = IdentifiableManager::Get<StateBehaviour>(id);
        ASSERT_NE(behaviour, nullptr) << id;
        behaviour->SetState(in);
    }
    // Together with the loop's end this shows that the 13 bytes were used up exactly, with no read
    // past them.
    EXPECT_FALSE(in.Overran());
    EXPECT_TRUE(a->on);
    EXPECT_FLOAT_EQ(b->level, 0.75f);
    EXPECT_FALSE(b->on);
    EXPECT_TRUE(lamp->IsActive());
}

TEST_F(IdentifiableTest, AnIdentifiableTextureWithoutATextureSaysSo) {
    auto* texture = engine::GameObject::Create("texture")->AddComponent<IdentifiableTexture>();
    // With no earlier error the message stands alone; with one, as in the next line, it is added
    // after a line break and the earlier text is kept.
    EXPECT_EQ(texture->ErrorCheck(std::nullopt), ErrorBuilder("Missing Texture"));
    EXPECT_EQ(texture->ErrorCheck(ErrorBuilder("Earlier")), ErrorBuilder("Earlier\nMissing Texture"));
}

}  // namespace
