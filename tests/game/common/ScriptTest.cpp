/*
 * Checks how a script component reaches its owner and the components beside it. The accessors keep
 * what they find, so the tests follow one through its life: absent, added, destroyed and replaced.
 * A probe script exposes the shared lookup for a component type defined here, and a template
 * repeats the same sequence for the built-in accessors.
 */
#include "game/common/Script.h"

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "game/GameFixture.h"

using engine::GameObject;

namespace {

class Marker : public engine::Behaviour {};

// Exposes the cached-accessor rule with a component type of the test's own.
class Probe : public Script {
public:
    // The field is handed to the lookup on each call, so what one call finds can serve the next.
    Marker* CachedMarker() { return CachedComponent(marker); }

private:
    engine::Ref<Marker> marker;
};

class ScriptTest : public gametest::GameTest {
protected:
    // One accessor's rule: empty before the component is there, the component once it is, empty again once it
    // was destroyed, and the one added after that.
    template <class T, class Read>
    void ExpectFetchedAgainAfterDestroy(const char* name, Read read) {
        // The expectations are shared by all accessors, so the trace is what tells which accessor
        // failed.
        SCOPED_TRACE(name);
        GameObject* o = GameObject::Create("Owner");
        Probe* probe = o->AddComponent<Probe>();
        // Reading before the component exists also checks that an early miss does not block the
        // later find.
        EXPECT_EQ(nullptr, read(probe));
        T* first = o->AddComponent<T>();
        EXPECT_EQ(first, read(probe));
        engine::Object::Destroy(first);
        // A frame runs between the destroy and the next read, so the test says nothing about what
        // an accessor gives in between.
        Frames(1);
        EXPECT_EQ(nullptr, read(probe));
        T* second = o->AddComponent<T>();
        EXPECT_EQ(second, read(probe));
    }
};

TEST_F(ScriptTest, OwnerAndTransformAreTheComponentsOwn) {
    GameObject* o = GameObject::Create("Owner");
    Probe* probe = o->AddComponent<Probe>();
    EXPECT_EQ(o, probe->GameObject());
    EXPECT_EQ(o->GetTransform(), probe->Transform());
    // A repeated read must give the same pointer as the first.
    EXPECT_EQ(probe->Transform(), probe->Transform());
}

TEST_F(ScriptTest, ACachedComponentThatWasDestroyedIsFetchedAgain) {
    GameObject* o = GameObject::Create("Owner");
    Probe* probe = o->AddComponent<Probe>();
    Marker* first = o->AddComponent<Marker>();
    EXPECT_EQ(first, probe->CachedMarker());

    engine::Object::Destroy(first);
    Frames(1);
    EXPECT_EQ(nullptr, probe->CachedMarker());

    Marker* second = o->AddComponent<Marker>();
    EXPECT_EQ(second, probe->CachedMarker());
}

TEST_F(ScriptTest, ComponentAccessorsFetchAgainAfterDestroy) {
    ExpectFetchedAgainAfterDestroy<engine::Rigidbody>("Rigidbody", [](Probe* p) { return p->Rigidbody(); });
    // The lambda returns the base type, so the accessor's result and the concrete box pointer are
    // compared as engine::Component pointers.
    ExpectFetchedAgainAfterDestroy<engine::BoxCollider>("Collider",
                                                        [](Probe* p) -> engine::Component* { return p->Collider(); });
    ExpectFetchedAgainAfterDestroy<engine::MeshRenderer>("Renderer",
                                                         [](Probe* p) -> engine::Component* { return p->Renderer(); });
    ExpectFetchedAgainAfterDestroy<engine::Animation>("Animation", [](Probe* p) { return p->Animation(); });
    ExpectFetchedAgainAfterDestroy<engine::AudioSource>("Audio", [](Probe* p) { return p->Audio(); });
}

// Two misses in a row, then a find: an empty result has to be looked up again on the next call.
TEST_F(ScriptTest, AMissIsNotRememberedSoALaterComponentIsFound) {
    GameObject* o = GameObject::Create("Owner");
    Probe* probe = o->AddComponent<Probe>();
    EXPECT_EQ(nullptr, probe->CachedMarker());
    EXPECT_EQ(nullptr, probe->CachedMarker());
    Marker* added = o->AddComponent<Marker>();
    EXPECT_EQ(added, probe->CachedMarker());
}

}  // namespace
