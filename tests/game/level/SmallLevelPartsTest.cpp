/*
 * Tests small, separate level parts: a random sequence without repeats, the forwarding of trigger
 * contacts to a parent, the treatment of sounds kept across loads, and the sound switch. The
 * contact test registers a receiver of its own whose method is called by name, and reads what it
 * recorded. The sound tests work on static state, so they set it to a known value first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Camera.h"
#include "game/GameFixture.h"
#include "game/level/audio/AudioManager.h"
#include "game/level/audio/NoRepeatRandom.h"
#include "game/level/audio/SoundHandler2D.h"
#include "game/level/mechanisms/CollisionNotify.h"

namespace {

TEST(NoRepeatRandomTest, EachValueOncePerCycle) {
    NoRepeatRandom three(3);
    for (int cycle = 0; cycle < 5; ++cycle) {
        std::set<int> seen;
        // A set drops duplicates, so a value repeated within the three draws would leave fewer
        // than three entries and fail the comparison.
        for (int i = 0; i < 3; ++i) seen.insert(three.NextRandom());
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    }
    // With a single value there is nothing else to draw, so repeating it is correct.
    NoRepeatRandom one(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(one.NextRandom(), 0);
}

// Records the name of each object whose contact reaches it, or "none" for a null collider.
class HitReceiver : public engine::Behaviour {
public:
    std::vector<std::string> hits;
    void HitSleepwalker(engine::Collider* c) { hits.push_back(c ? c->GetGameObject()->name : "none"); }
};

class SmallLevelParts : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // CollisionNotify is given its message as a string, so the method has to be registered
        // under exactly that name to be found.
        engine::TypeRegistry::Get()
            .Register<HitReceiver, engine::Behaviour>("HitReceiver")
            .Method("HitSleepwalker", &HitReceiver::HitSleepwalker);
    }
};

TEST_F(SmallLevelParts, CollisionNotifyForwardsContactsUpTheHierarchyByTag) {
    // An empty required tag lets every contact through, while "Sleepwalker" must filter out the
    // dog.
    for (const char* tag : {"", "Sleepwalker"}) {
        engine::GameObject* train = engine::GameObject::Create("Train");
        auto* receiver = train->AddComponent<HitReceiver>();
        engine::GameObject* notifier = engine::GameObject::Create("Notifier");
        notifier->GetTransform()->SetParent(train->GetTransform(), false);
        auto* box = notifier->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* notify = notifier->AddComponent<CollisionNotify>();
        notify->message = "HitSleepwalker";
        notify->requiredTag = tag;
        for (const char* who : {"Sleepwalker", "Dog"}) {
            engine::GameObject* o = engine::GameObject::Create(who);
            // Name and tag are the same, so the recorded names show which tags got through.
            o->tag = who;
            o->GetTransform()->SetPosition({0, 0, 0});
            o->AddComponent<engine::BoxCollider>();
            o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        }
        // Contacts last for all three frames, yet each name is expected once, so only the start of
        // a contact is forwarded.
        Frames(3);
        const std::vector<std::string> expected = std::string(tag).empty()
                                                      ? std::vector<std::string>{"Sleepwalker", "Dog"}
                                                      : std::vector<std::string>{"Sleepwalker"};
        std::vector<std::string> got = receiver->hits;
        // The order in which the two contacts arrive is not part of the test, so both lists are
        // sorted.
        std::sort(got.begin(), got.end());
        std::vector<std::string> want = expected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "tag '" << tag << "'";
        // Both passes use the same names, so these objects must be gone before the next pass looks
        // its own up by name.
        for (engine::GameObject* o : {engine::GameObject::Find("Sleepwalker"), engine::GameObject::Find("Dog"), train})
            engine::Object::Destroy(o);
        Frames(1);
    }
}

TEST_F(SmallLevelParts, SoundsKeptAcrossLoadsAreNotFadedByALevel) {
    SoundHandler2D::audioContainers.clear();
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->scenes["Level"] = [](engine::Scene&) {};
    engine::Scenes::SetSource(source);
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Level"));
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    engine::GameObject* kept = engine::GameObject::Create("OneShot");
    auto* keptSource = kept->AddComponent<engine::AudioSource>();
    keptSource->playOnAwake = false;
    keptSource->volume = 0.6f;
    // Moved out of the level before the handler is added, so the handler must leave it out: its
    // volume stays 0.6 and no container is made.
    engine::DontDestroyOnLoad(kept);
    engine::GameObject::Create("Sounds")->AddComponent<SoundHandler2D>();
    Frames(5);
    EXPECT_FLOAT_EQ(keptSource->volume, 0.6f);
    EXPECT_TRUE(SoundHandler2D::audioContainers.empty());
    SoundHandler2D::audioContainers.clear();
}

TEST_F(SmallLevelParts, TogglingTheSoundTwiceRestoresTheListenerAndTheSetting) {
    AudioManager::active = true;
    AudioManager::ToggleSound();
    EXPECT_FALSE(AudioManager::active);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    AudioManager::ToggleSound();
    EXPECT_TRUE(AudioManager::active);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
}

}  // namespace
