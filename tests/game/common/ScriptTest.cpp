#include "game/common/Script.h"

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameFixture.h"

using engine::GameObject;

namespace {

class Marker : public engine::Behaviour {};

// Exposes the cached-accessor rule with a component type of the test's own.
class Probe : public Script {
public:
    Marker* CachedMarker() { return CachedComponent(marker); }

private:
    engine::Ref<Marker> marker;
};

class ScriptTest : public gametest::GameTest {};

TEST_F(ScriptTest, OwnerAndTransformAreTheComponentsOwn) {
    GameObject* o = GameObject::Create("Owner");
    Probe* probe = o->AddComponent<Probe>();
    EXPECT_EQ(o, probe->GameObject());
    EXPECT_EQ(o->GetTransform(), probe->Transform());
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

// The renderer and the clip player follow the same rule: what the object carries now, found again after a
// destroy.
TEST_F(ScriptTest, RendererAndAnimationAccessorsFetchAgainAfterDestroy) {
    GameObject* o = GameObject::Create("Owner");
    Probe* probe = o->AddComponent<Probe>();
    EXPECT_EQ(nullptr, probe->Renderer());
    EXPECT_EQ(nullptr, probe->Animation());
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* animation = o->AddComponent<engine::Animation>();
    EXPECT_EQ(renderer, probe->Renderer());
    EXPECT_EQ(animation, probe->Animation());

    engine::Object::Destroy(renderer);
    engine::Object::Destroy(animation);
    Frames(1);
    EXPECT_EQ(nullptr, probe->Renderer());
    EXPECT_EQ(nullptr, probe->Animation());
    auto* newRenderer = o->AddComponent<engine::MeshRenderer>();
    auto* newAnimation = o->AddComponent<engine::Animation>();
    EXPECT_EQ(newRenderer, probe->Renderer());
    EXPECT_EQ(newAnimation, probe->Animation());
}

TEST_F(ScriptTest, PhysicsAccessorsFetchAgainAfterDestroy) {
    GameObject* o = GameObject::Create("Owner");
    Probe* probe = o->AddComponent<Probe>();
    EXPECT_EQ(nullptr, probe->Rigidbody());
    auto* body = o->AddComponent<engine::Rigidbody>();
    auto* box = o->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(body, probe->Rigidbody());
    EXPECT_EQ(box, probe->Collider());

    engine::Object::Destroy(body);
    engine::Object::Destroy(box);
    Frames(1);
    EXPECT_EQ(nullptr, probe->Rigidbody());
    EXPECT_EQ(nullptr, probe->Collider());
    auto* newBody = o->AddComponent<engine::Rigidbody>();
    auto* newBox = o->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(newBody, probe->Rigidbody());
    EXPECT_EQ(newBox, probe->Collider());
}

TEST_F(ScriptTest, AMissIsNotRememberedSoALaterComponentIsFound) {
    GameObject* o = GameObject::Create("Owner");
    Probe* probe = o->AddComponent<Probe>();
    EXPECT_EQ(nullptr, probe->CachedMarker());
    EXPECT_EQ(nullptr, probe->CachedMarker());
    Marker* added = o->AddComponent<Marker>();
    EXPECT_EQ(added, probe->CachedMarker());
}

}  // namespace
