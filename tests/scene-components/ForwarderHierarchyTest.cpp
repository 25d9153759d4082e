/*
 * Attaches forwarders to objects, triggers the engine events they listen for, and compares the
 * lines their handlers wrote with the expected ones, order included. Take empties the list of
 * lines, so each check sees just what happened since the one before. The last test hears no
 * events: it asks a forwarder for components and checks which of its targets answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ForwarderFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "scene-components/forwarders/ComponentForwarder.h"
#include "scene-components/forwarders/OnAnimatorIKEventForwarder.h"
#include "scene-components/forwarders/OnAnimatorMoveEventForwarder.h"
#include "scene-components/forwarders/OnDestroyEventForwarder.h"
#include "scene-components/forwarders/OnTransformChildrenChangedEventForwarder.h"
#include "scene-components/forwarders/OnTransformParentChangedEventForwarder.h"

namespace {

using namespace CorvaneCore::Utility;
using namespace forwardertest;

TEST_F(ForwarderTest, HierarchyForwardersPassTheTransformAndTheDestroyForwarderRaisesAsItGoes) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    auto transformName = [](engine::Transform* t) { return NameOf(t); };
    engine::Transform* passed = nullptr;
    // Written out rather than built with Note, because it also keeps the pointer for comparison
    // with the child's own transform.
    child->AddComponent<OnTransformParentChangedEventForwarder>()->AddTransformParentChanged(
        OnTransformParentChangedEventForwarder::Handler::Callable([&](engine::Transform* t) {
            passed = t;
            heard.push_back("parent " + transformName(t));
        }));
    parent->AddComponent<OnTransformChildrenChangedEventForwarder>()->AddTransformChildrenChanged(
        Note<decltype(transformName), engine::Transform*>("children", transformName));
    child->GetTransform()->SetParent(parent->GetTransform());
    // One SetParent call raises both events, the new parent's before the child's.
    EXPECT_EQ(Take(), (Lines{"children Parent", "parent Child"}));
    EXPECT_EQ(passed, child->GetTransform());

    // Alone, and with its object: raised during the destruction, with the object.
    auto gone = [](GameObject* o) { return NameOf(o); };
    // Sits on the parent but is destroyed by itself, so the parent and its other forwarder live on
    // to hear the child go.
    auto* alone = parent->AddComponent<OnDestroyEventForwarder>();
    alone->AddDestroyEvent(Note<decltype(gone), GameObject*>("destroyed", gone));
    child->AddComponent<OnDestroyEventForwarder>()->AddDestroyEvent(
        Note<decltype(gone), GameObject*>("destroyed", gone));
    engine::Object::Destroy(alone);
    // Destroy only marks the component. Nothing is raised until the next frame carries the
    // destruction out.
    EXPECT_EQ(Take(), Lines{});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"destroyed Parent"}));
    engine::Object::Destroy(child);
    Frames(1);
    // The child's own handler runs first, while its name can still be read, and the parent hears
    // of the lost child afterwards.
    EXPECT_EQ(Take(), (Lines{"destroyed Child", "children Parent"}));
}

TEST_F(ForwarderTest, AnimatorMoveAndIKReachTheirForwardersOncePerEvaluation) {
    auto owned = std::make_unique<engine::AnimationClip>();
    engine::AnimationClip* clip = owned.get();
    // The runtime takes ownership, and the raw pointer taken above stays valid because moving a
    // unique_ptr does not move the clip itself. The controller below is handed over in the same
    // way.
    engine::Runtime::Get().Own(std::move(owned));
    clip->name = "Walk";
    clip->length = 1.0f;
    clip->wrapMode = engine::WrapMode::Loop;
    // Rises from 0 to 1 in z over one second, so at 0.06 s, three frames of 0.02 s, it stands at
    // 0.06. That gives the position check at the end some motion to notice.
    clip->SetCurve("", "Transform", "localPosition.z", engine::AnimationCurve::Linear(0, 0, 1, 1));
    auto ownedController = std::make_unique<engine::AnimatorController>();
    engine::AnimatorController* controller = ownedController.get();
    engine::Runtime::Get().Own(std::move(ownedController));
    engine::AnimatorControllerState walk;
    walk.name = "Walk";
    walk.motion = clip;
    engine::AnimatorControllerLayer base;
    base.name = "Base";
    base.states = {walk};
    engine::AnimatorControllerLayer upper;
    upper.name = "Upper";
    // The base layer keeps its default, so the handler should hear index 1 and never 0.
    upper.iKPass = true;
    upper.states = {walk};
    controller->layers = {base, upper};
    // Comes after the layers are filled in and before the animator is given the controller.
    controller->Prepare();
    GameObject* actor = GameObject::Create("Actor");
    auto* animator = actor->AddComponent<engine::Animator>();
    animator->controller = controller;
    // Root motion has to be on, or an unmoved object at the end would say nothing about the
    // forwarder.
    animator->applyRootMotion = true;
    auto named = [](GameObject* o) { return NameOf(o); };
    auto layer = [](GameObject* o, int index) { return NameOf(o) + " " + std::to_string(index); };
    actor->AddComponent<OnAnimatorMoveEventForwarder>()->AddAnimatorMove(
        Note<decltype(named), GameObject*>("move", named));
    actor->AddComponent<OnAnimatorIKEventForwarder>()->AddAnimatorIK(
        Note<decltype(layer), GameObject*, int>("ik", layer));
    Frames(3);
    // Each of the three frames gives one move followed by one IK call.
    EXPECT_EQ(Take(), (Lines{"move Actor", "ik Actor 1", "move Actor", "ik Actor 1", "move Actor", "ik Actor 1"}));
    // While the move forwarder is there, the animator leaves moving the object to its handlers.
    EXPECT_FLOAT_EQ(actor->GetTransform()->Position().z, 0.0f);
}

TEST_F(ForwarderTest, AComponentForwarderAnswersForItsTargetsInOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<engine::Light>();
    b->AddComponent<engine::Light>();
    GameObject* c = GameObject::Create("C");
    auto* cLight = c->AddComponent<engine::Light>();
    GameObject* gone = GameObject::Create("Gone");
    gone->AddComponent<engine::Light>();
    auto* forwarder = GameObject::Create("Forwarder")->AddComponent<ComponentForwarder>();
    // The first three entries cannot answer: a null, an object destroyed on the next line, and A,
    // which has no light. The search has to pass over them and go on to B and C.
    forwarder->ForwardingTargets = {nullptr, gone, a, b, c};
    engine::Object::DestroyImmediate(gone);

    // B has two lights, so the checks can tell its first light from just any match.
    auto lights = b->GetComponents<engine::Light>();
    EXPECT_EQ(forwarder->ForwardComponent<engine::Light>(), lights[0]);
    const engine::TypeInfo* behaviour = engine::TypeRegistry::Get().Find(typeid(engine::Behaviour));
    EXPECT_EQ(forwarder->ForwardComponent(behaviour), lights[0]);  // a base type finds it too
    EXPECT_EQ(forwarder->ForwardComponent<engine::MeshFilter>(), nullptr);
    // A null type finds nothing and returns null, as a type that no target has does.
    EXPECT_EQ(forwarder->ForwardComponent(nullptr), nullptr);
    // Results follow the target list, and within a target the order of its components: both of B's
    // lights, then C's.
    EXPECT_EQ(forwarder->ForwardComponents<engine::Light>(),
              (std::vector<engine::Light*>{lights[0], lights[1], cLight}));
    EXPECT_TRUE(forwarder->ForwardComponents<engine::MeshFilter>().empty());
}

}  // namespace
