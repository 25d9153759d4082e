#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SceneComponentsTest.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "scene-components/hooks/AnimatorState.h"
#include "scene-components/hooks/AnimatorStateExtensions.h"

namespace {

using CorvaneCore::Utility::AnimatorState;
using CorvaneCore::Utility::AnimatorStateExtensions;
using CorvaneCore::Utility::SafeAction;
using StateEvent = AnimatorStateExtensions::StateEvent;

// Frames of 1/16 s over a one-second looping state "Loop" (whose normalised time then moves on by 1/16 a frame)
// and a state "Other"; the triggers "away" and "back" switch between them at once. Each state carries an
// AnimatorState named after it, and the layer's machine one named "Machine".
class AnimatorStateTest : public sctest::SceneComponentsTest {
protected:
    AnimatorStateTest() { frameSeconds = 1.0 / 16.0; }

    void SetUp() override {
        SceneComponentsTest::SetUp();
        auto clip = std::make_unique<engine::AnimationClip>();
        clip->name = "Loop";
        clip->length = 1.0f;
        clip->wrapMode = engine::WrapMode::Loop;
        loopClip = clip.get();
        engine::Runtime::Get().Own(std::move(clip));
        auto owned = std::make_unique<engine::AnimatorController>();
        controller = owned.get();
        engine::Runtime::Get().Own(std::move(owned));
        controller->parameters = {Trigger("away"), Trigger("back")};
        engine::AnimatorControllerLayer layer;
        layer.name = "Base";
        layer.states = {State("Loop", loopClip, To("Other", "away")), State("Other", nullptr, To("Loop", "back"))};
        layer.behaviours.push_back({Hook("Machine")});
        controller->layers = {layer};
        controller->Prepare();
    }

    engine::Animator* Make(const std::string& name = "Actor") {
        auto* animator = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
        animator->controller = controller;
        animator->Rebind();  // its behaviours, copied from the controller's
        return animator;
    }
    static AnimatorState* Behaviour(engine::Animator* animator, const std::string& state) {
        for (AnimatorState* b : animator->GetBehaviours<AnimatorState>())
            if (b->state == state) return b;
        return nullptr;
    }
    // A callback that writes "<sender> <threshold>".
    AnimatorState::Callback Note() {
        return AnimatorState::Callback::Callable(
            [this](const std::string& sender, float time) { heard.push_back(sender + " " + Text(time)); });
    }
    SafeAction<>::Handler Say(const std::string& what) {
        return SafeAction<>::Handler::Callable([this, what] { heard.push_back(what); });
    }
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }
    Lines Take() {
        Lines out;
        out.swap(heard);
        return out;
    }

    static engine::AnimatorControllerParameter Trigger(const std::string& name) {
        engine::AnimatorControllerParameter p;
        p.name = name;
        p.type = engine::AnimatorControllerParameterType::Trigger;
        return p;
    }
    static engine::AnimatorStateTransition To(const std::string& destination, const std::string& trigger) {
        engine::AnimatorStateTransition t;
        t.destination = destination;
        t.conditions = {{engine::AnimatorConditionMode::If, trigger, 0.0f}};
        t.duration = 0.0f;
        return t;
    }
    static engine::StateBehaviourSlot Hook(const std::string& name) {
        auto hook = std::make_shared<AnimatorState>();
        hook->state = name;
        return {hook};
    }
    static engine::AnimatorControllerState State(const std::string& name, engine::AnimationClip* clip,
                                                 engine::AnimatorStateTransition transition) {
        engine::AnimatorControllerState s;
        s.name = name;
        s.motion = clip;
        s.transitions = {std::move(transition)};
        s.behaviours.push_back(Hook(name));
        return s;
    }

    engine::AnimationClip* loopClip = nullptr;
    engine::AnimatorController* controller = nullptr;
    Lines heard;
};

// A threshold fires in the first update that reaches it after one below it: once per entry while time runs on.
TEST_F(AnimatorStateTest, ANormalisedTimeThresholdFiresOnceWhenTheStateCrossesIt) {
    struct Case {
        float threshold;
        Lines expected;  // over three loops of the state
    };
    const std::vector<Case> cases = {
        {0.25f, {"Loop 0.25"}},
        {1.0f, {"Loop 1"}},
        {1.5f, {"Loop 1.5"}},
        {2.99f, {"Loop 2.99"}},
        {0.0f, {}},
        {-0.5f, {}},
        {3.5f, {}},
    };
    std::vector<Lines> heardBy(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        Behaviour(Make(), "Loop")
            ->SubscribeNormalizedTime(cases[i].threshold, AnimatorState::Callback::Callable(
                                                              [&heardBy, i](const std::string& sender, float t) {
                                                                  heardBy[i].push_back(sender + " " + Text(t));
                                                              }));
    }
    Frames(48);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(heardBy[i], cases[i].expected) << cases[i].threshold;
}

TEST_F(AnimatorStateTest, EnteringAgainFiresTheThresholdsAgain) {
    engine::Animator* animator = Make();
    AnimatorState* loop = Behaviour(animator, "Loop");
    loop->SubscribeNormalizedTime(0.25f, Note());
    Frames(8);
    EXPECT_EQ(Take(), (Lines{"Loop 0.25"}));
    animator->SetTrigger("away");
    Frames(2);
    animator->SetTrigger("back");
    Frames(2);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_LT(loop->PreviousTime(), 0.25f);
    Frames(6);
    EXPECT_EQ(Take(), (Lines{"Loop 0.25"}));
}

// While nobody listens, the state's updates leave the last seen time at 0: a first subscription made deep into
// the state fires at the next update for any threshold already passed.
TEST_F(AnimatorStateTest, AFirstSubscriptionFiresAThresholdPassedBeforeIt) {
    engine::Animator* animator = Make();
    AnimatorState* loop = Behaviour(animator, "Loop");
    Frames(37);  // normalised time 2.3125
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.3125f);
    EXPECT_EQ(loop->PreviousTime(), 0.0f);
    loop->SubscribeNormalizedTime(0.5f, Note());
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Loop 0.5"}));
    Frames(32);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(AnimatorStateTest, ACallbackMayAddSubscribersOrDropThemAllMidWalk) {
    engine::Animator* animator = Make();
    AnimatorState* loop = Behaviour(animator, "Loop");
    // One added during the walk is visited in the same pass.
    loop->SubscribeNormalizedTime(0.1f, AnimatorState::Callback::Callable([&](const std::string&, float) {
                                      heard.push_back("adds");
                                      loop->SubscribeNormalizedTime(0.1f, Note());
                                  }));
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"adds", "Loop 0.1"}));

    // One that switches the animator off drops every subscription: the walk stops there.
    engine::Animator* other = Make("Other Actor");
    AnimatorState* hook = Behaviour(other, "Loop");
    hook->AddStateExit(Say("exit"));
    hook->SubscribeNormalizedTime(0.1f, AnimatorState::Callback::Callable([&](const std::string&, float) {
                                      heard.push_back("switches off");
                                      other->SetEnabled(false);
                                  }));
    hook->SubscribeNormalizedTime(0.1f, Note());
    hook->SubscribeNormalizedTime(0.1f, Note());
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"switches off"}));
    EXPECT_EQ(hook->NormalizedTimeSubscribers(), nullptr);
    // Switched on again, nothing fires until new subscriptions are made.
    other->SetEnabled(true);
    other->SetTrigger("away");
    Frames(20);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(AnimatorStateTest, StateAndMachineEventsReachTheListenersOfTheirName) {
    engine::Animator* animator = Make();
    EXPECT_TRUE(AnimatorStateExtensions::AddStateEnterListener(animator, "Loop", Say("enter Loop")));
    EXPECT_TRUE(AnimatorStateExtensions::AddStateExitListener(animator, "Loop", Say("exit Loop")));
    EXPECT_TRUE(AnimatorStateExtensions::AddStateEnterListener(animator, "Other", Say("enter Other")));
    EXPECT_TRUE(AnimatorStateExtensions::AddStateMachineEnterListener(animator, "Machine", Say("machine enter")));
    EXPECT_TRUE(AnimatorStateExtensions::AddStateMachineExitListener(animator, "Machine", Say("machine exit")));
    // The name is matched exactly; a name no behaviour carries subscribes nothing.
    EXPECT_FALSE(AnimatorStateExtensions::AddStateEnterListener(animator, "loop", Say("never")));
    EXPECT_FALSE(AnimatorStateExtensions::AddStateNormalizedTimeListener(animator, "Missing", 0.5f, Note()));
    EXPECT_FALSE(AnimatorStateExtensions::AddStateListener(nullptr, "Loop", Say("never"), StateEvent::Enter));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"machine enter", "enter Loop"}));
    animator->SetTrigger("away");
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"exit Loop", "enter Other"}));

    // The same handler twice is one subscription; a value that names no event changes nothing.
    AnimatorState* other = Behaviour(animator, "Other");
    auto handler = Say("exit Other");
    EXPECT_TRUE(AnimatorStateExtensions::AddStateEventListener(other, handler, StateEvent::Exit));
    EXPECT_TRUE(AnimatorStateExtensions::AddStateEventListener(other, handler, StateEvent::Exit));
    EXPECT_FALSE(AnimatorStateExtensions::AddStateEventListener(other, Say("never"), static_cast<StateEvent>(7)));
    animator->SetTrigger("back");
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"exit Other", "enter Loop"}));

    // Every behaviour of the name gets a normalised-time callback.
    EXPECT_TRUE(AnimatorStateExtensions::AddStateNormalizedTimeListener(animator, "Loop", 0.125f, Note()));
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"Loop 0.125"}));
}

TEST_F(AnimatorStateTest, SubscribersCompareByTimeAndCallback) {
    auto callback = AnimatorState::Callback::Callable([](const std::string&, float) {}, this);
    AnimatorState::NormalizedTimeSubscriber a(0.5f, callback);
    AnimatorState::NormalizedTimeSubscriber b(0.5f, callback);
    AnimatorState::NormalizedTimeSubscriber later(0.75f, callback);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == later);
    EXPECT_TRUE(later == callback);
    // The crossing test: previous strictly below, current at or above.
    EXPECT_TRUE(a.ShouldInvoke(0.25f, 0.5f));
    EXPECT_FALSE(a.ShouldInvoke(0.5f, 0.75f));
    EXPECT_FALSE(a.ShouldInvoke(0.25f, 0.49f));
    AnimatorState::NormalizedTimeSubscriber empty(0.5f, AnimatorState::Callback());
    empty.Invoke("Loop");  // nothing to call, nothing happens
}

}  // namespace
