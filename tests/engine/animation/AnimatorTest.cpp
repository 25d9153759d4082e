/*
 * Builds small animator controllers in code, runs them in frames of 1/16 s and checks states,
 * transitions, parameters, layers and root motion. The free helpers assemble conditions,
 * transitions and states; the fixture wraps them in layers and a controller owned by the runtime,
 * and puts an animator on a new object. Behaviours attached to the states write into the shared
 * call list, which shows the order of enters and exits. Tests that compare or count those entries
 * clear the list wherever earlier calls would disturb the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/IAnimatorIKHandler.h"
#include "engine/animation/IAnimatorMoveHandler.h"
#include "tests/engine/animation/AnimationTestSupport.h"

using namespace animtest;

namespace {

using Mode = AnimatorConditionMode;

AnimatorCondition When(const std::string& parameter, Mode mode = Mode::If, float threshold = 0.0f) {
    AnimatorCondition c;
    c.parameter = parameter;
    c.mode = mode;
    c.threshold = threshold;
    return c;
}

// A zero duration switches states within one evaluation, so no transition is seen running
// afterwards. Pass a duration to get a blend that spans frames.
AnimatorStateTransition To(const std::string& destination, std::vector<AnimatorCondition> conditions,
                           float duration = 0.0f) {
    AnimatorStateTransition t;
    t.destination = destination;
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

// The exit time counts passes of the source state's clip, so 1.0 is the end of the first pass.
// With no conditions, time alone starts the transition.
AnimatorStateTransition AtExitTime(const std::string& destination, float exitTime, float duration = 0.0f) {
    AnimatorStateTransition t = To(destination, {}, duration);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// The object made here is a prototype: each animator runs its own copies, so read counters through
// GetBehaviours and not from this slot.
StateBehaviourSlot Log(const std::string& label) {
    auto b = std::make_shared<CallLog>();
    b->label = label;
    return StateBehaviourSlot{b};
}

// Each state gets a call log labelled with its own name, which is where entries such as
// "enter:Idle" come from. The clip pointer is not owned by the state.
AnimatorControllerState State(const std::string& name, AnimationClip* clip,
                              std::vector<AnimatorStateTransition> transitions = {}) {
    AnimatorControllerState s;
    s.name = name;
    s.motion = clip;
    s.transitions = std::move(transitions);
    s.behaviours.push_back(Log(name));
    return s;
}

AnimatorControllerParameter Param(const std::string& name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    return p;
}

// Takes the root motion itself and remembers what it was given.
class MoveTaker : public Behaviour, public IAnimatorMoveHandler {
public:
    // Adds up the movement of each evaluation, so the sum can be compared with the distance walked
    // over a whole run.
    void OnAnimatorMove() override { taken += GetComponent<Animator>()->DeltaPosition(); }
    Vector3 taken;
};

// Keeps the layer index of each IK call, which shows both which layers asked for a pass and how
// often.
class IKListener : public Behaviour, public IAnimatorIKHandler {
public:
    void OnAnimatorIK(int layer) override { layers.push_back(layer); }
    std::vector<int> layers;
};

class AnimatorTest : public AnimationTest {
protected:
    // Prepare runs once parameters and layers are in place, so finish changing a layer before
    // passing it in. The raw pointer is taken before the move because the move empties the unique
    // pointer; from then on the runtime owns the controller.
    AnimatorController* Controller(std::vector<AnimatorControllerParameter> parameters,
                                   std::vector<AnimatorControllerLayer> layers) {
        auto c = std::make_unique<AnimatorController>();
        c->name = "Test";
        c->parameters = std::move(parameters);
        c->layers = std::move(layers);
        c->Prepare();
        AnimatorController* raw = c.get();
        Runtime::Get().Own(std::move(c));
        return raw;
    }
    // No default state is set, and the tests below start in the first state listed, so the order
    // of the states matters.
    AnimatorControllerLayer Layer(const std::string& name, std::vector<AnimatorControllerState> states) {
        AnimatorControllerLayer l;
        l.name = name;
        l.states = std::move(states);
        return l;
    }
    // Nothing is evaluated here: the first state is entered on the next frame. That leaves room to
    // set options or add components first.
    Animator* Make(AnimatorController* controller, const std::string& name = "Actor") {
        GameObject* go = GameObject::Create(name);
        auto* animator = go->AddComponent<Animator>();
        animator->controller = controller;
        return animator;
    }
    AnimationClip* loop = nullptr;
    AnimationClip* once = nullptr;
    // The clips are handed to the runtime that the base set-up creates, so they must come after
    // it. At 1/16 s a frame, one pass takes 16 frames for the looping clip and 4 for the other.
    void SetUp() override {
        AnimationTest::SetUp();
        loop = MoveClip("Loop", 1.0f, WrapMode::Loop, 0, 1);
        once = MoveClip("Once", 0.25f, WrapMode::Once, 0, 1);
    }
};

TEST_F(AnimatorTest, ATriggerTransitionFiresOnceAndTheTriggerIsConsumed) {
    auto* c = Controller({Param("Jump", AnimatorControllerParameterType::Trigger)},
                         {Layer("Base", {State("Idle", loop, {To("Jump", {When("Jump")})}),
                                         State("Jump", once, {AtExitTime("Idle", 1.0f)})})});
    Animator* animator = Make(c);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetTrigger("Jump");
    // A trigger that is set but not yet used reads as true through GetBool; the transition that
    // uses it turns it back to false.
    EXPECT_TRUE(animator->GetBool("Jump"));
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Jump"));
    EXPECT_FALSE(animator->GetBool("Jump"));
    Frames(4);  // the jump's one pass
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A whole further pass of Idle: had the trigger survived, Jump would be entered a second time.
    Frames(16);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "enter:Jump"), 1);
    // A trigger reset before it is used is never taken.
    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ExitTimeTransitionsStartWhenTheSourcePassesTheirTime) {
    struct Row {
        float exitTime;
        int startFrame;  // the frame whose evaluation starts the transition (16 frames per pass)
    };
    // Start frames are exit time times 16: 0.75 gives 12, and 1.5 gives 24, in the second pass.
    // Exit time 0 is not met on the first frame but when the loop comes round, at frame 16.
    for (const Row& row : {Row{0.75f, 12}, Row{1.5f, 24}, Row{0.0f, 16}}) {
        SCOPED_TRACE("exit time " + std::to_string(row.exitTime));
        auto* c = Controller(
            {}, {Layer("Base", {State("A", loop, {AtExitTime("B", row.exitTime, 0.25f)}), State("B", loop)})});
        Animator* animator = Make(c);
        // Stops one frame short, so the checks pin the start to exactly one frame.
        Frames(row.startFrame - 1);
        EXPECT_FALSE(animator->IsInTransition(0));
        Frames(1);
        ASSERT_TRUE(animator->IsInTransition(0));
        EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("B"));
        EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.25f);
        Frames(1);
        // One frame is 0.0625 s, a quarter of the 0.25 s transition but only a sixteenth of B's
        // one-second clip. Three more frames complete the transition.
        EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.25f);
        EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.0625f);
        Frames(3);
        EXPECT_FALSE(animator->IsInTransition(0));
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
        // Removes this row's actor so that it does not go on running beside the next one.
        Object::DestroyImmediate(animator->GetGameObject());
    }
}

TEST_F(AnimatorTest, AnAnyStateTransitionLeavesWhateverStateIsCurrentOnce) {
    AnimatorControllerLayer base = Layer("Base", {State("Walk", loop), State("Dead", once)});
    AnimatorStateTransition toDead = To("Dead", {When("dead")});
    // The bool stays true, so without this the transition would match again while Dead is current
    // and enter it repeatedly.
    toDead.canTransitionToSelf = false;
    base.anyStateTransitions.push_back(toDead);
    auto* c = Controller({Param("dead", AnimatorControllerParameterType::Bool)}, {base});
    Animator* animator = Make(c);
    Frames(3);
    animator->SetBool("dead", true);
    // Longer than Dead's four-frame clip, so the single entry also holds after the clip has
    // finished.
    Frames(10);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "enter:Dead"), 1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "exit:Walk"), 1);
}

TEST_F(AnimatorTest, ARunningTransitionIsInterruptedOnlyAsItsRuleAllows) {
    using S = TransitionInterruptionSource;
    struct Row {
        S source;
        const char* nextAfter;  // the destination once the interrupting condition holds
        bool bExited;
    };
    // With None the running transition to B goes on. With Source, A's own transition to C replaces
    // it, and B, already entered as the destination, is exited. With Destination, B's transition
    // to D takes over and B stays in play as the new source, so it gets no exit.
    for (const Row& row : {Row{S::None, "B", false}, Row{S::Source, "C", true}, Row{S::Destination, "D", false}}) {
        SCOPED_TRACE(static_cast<int>(row.source));
        // The rows count exits of the same state names, so calls from an earlier row must not
        // remain.
        Calls().clear();
        // One second is 16 frames, far more than the row runs, so the transition is still under
        // way when the second trigger arrives.
        AnimatorStateTransition toB = To("B", {When("toB")}, 1.0f);
        toB.interruptionSource = row.source;
        // Listed before the running transition, so it may cut in under the ordered rule.
        AnimatorStateTransition toC = To("C", {When("toC")}, 0.5f);
        auto* c =
            Controller({Param("toB", AnimatorControllerParameterType::Trigger),
                        Param("toC", AnimatorControllerParameterType::Trigger),
                        Param("toD", AnimatorControllerParameterType::Trigger)},
                       {Layer("Base", {State("A", loop, {toC, toB}), State("B", loop, {To("D", {When("toD")}, 0.5f)}),
                                       State("C", loop), State("D", loop)})});
        Animator* animator = Make(c);
        Frames(1);
        animator->SetTrigger("toB");
        // The first frame starts the transition and the second lies inside it.
        Frames(2);
        ASSERT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("B"));
        // Only the Destination row uses B's trigger; the other two try to cut in from A.
        animator->SetTrigger(row.source == S::Destination ? "toD" : "toC");
        Frames(1);
        EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName(row.nextAfter));
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "exit:B"), row.bExited ? 1 : 0);
        if (row.source == S::Destination) {
            // The destination's own transition: B became the source, A was left.
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
            EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "exit:A"), 1);
        }
        Object::DestroyImmediate(animator->GetGameObject());
    }
}

TEST_F(AnimatorTest, BehaviourCallsComeInOrderWithEveryExitBeforeTheEnterItMakesRoomFor) {
    AnimatorControllerLayer base =
        Layer("Base", {State("A", loop, {To("B", {When("go")}), To("C", {When("slow")}, 0.25f)}), State("B", loop, {}),
                       State("C", loop)});
    AnimatorStateTransition leave = To("", {When("leave")});
    // An exit transition leaves the state machine instead of naming a state, hence the empty
    // destination.
    leave.isExit = true;
    base.states[1].transitions.push_back(leave);
    base.behaviours.push_back(Log("Machine"));
    auto* c = Controller(
        {Param("go", AnimatorControllerParameterType::Trigger), Param("slow", AnimatorControllerParameterType::Trigger),
         Param("leave", AnimatorControllerParameterType::Trigger)},
        {base});
    Animator* animator = Make(c);
    // Clears the list before setting the trigger and returns a copy, so each result holds just the
    // calls of its own frames and is not touched by the next step. A null trigger only lets time
    // pass.
    auto step = [&](const char* trigger, int frames) {
        Calls().clear();
        if (trigger) animator->SetTrigger(trigger);
        Frames(frames);
        return Calls();
    };
    using V = std::vector<std::string>;
    // The state's own behaviour is called before the layer's, on entering as well as on leaving.
    // The machine's enter comes before both.
    EXPECT_EQ(step(nullptr, 1), (V{"machineEnter:Machine", "enter:A", "enter:Machine"}));
    EXPECT_EQ(step("go", 1), (V{"exit:A", "exit:Machine", "enter:B", "enter:Machine"}));
    // Leaving through the machine's exit enters it again at its default state.
    EXPECT_EQ(step("leave", 1),
              (V{"exit:B", "exit:Machine", "machineExit:Machine", "machineEnter:Machine", "enter:A", "enter:Machine"}));
    // A timed transition: the destination is entered when it starts, the source left when it ends.
    EXPECT_EQ(step("slow", 1), (V{"enter:C", "enter:Machine"}));
    // The 0.25 s transition ends on the fourth frame, which is when the source gets its exit.
    EXPECT_EQ(step(nullptr, 4), (V{"exit:A", "exit:Machine"}));
    // The request waits for the next evaluation, so clearing the list inside step loses none of
    // its calls.
    animator->Play("A");
    EXPECT_EQ(step(nullptr, 1), (V{"exit:C", "exit:Machine", "enter:A", "enter:Machine"}));
    // Updates come once per evaluation for the state in play.
    auto logs = animator->GetBehaviours<CallLog>();
    // One log for each of the three states and one for the layer.
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_GT(logs[0]->updates, 0);
    // The animator's log must be a separate object from the prototype in the controller; otherwise
    // animators sharing the controller would share counters.
    EXPECT_NE(logs[0], static_cast<CallLog*>(c->layers[0].states[0].behaviours[0].prototype.get()));
}

TEST_F(AnimatorTest, ABehaviourThatDestroysTheAnimatorAtOnceEndsItsEvaluation) {
    AnimatorControllerState boom = State("Boom", loop);
    // Placed ahead of the state's own log. If evaluation went on after the object was destroyed,
    // "enter:Boom" would show up in the calls.
    boom.behaviours.insert(boom.behaviours.begin(), StateBehaviourSlot{std::make_shared<WreckOnEnter>()});
    auto* c = Controller({Param("go", AnimatorControllerParameterType::Trigger)},
                         {Layer("Base", {State("A", loop, {To("Boom", {When("go")})}), boom})});
    Animator* animator = Make(c);
    // Shares the controller but has its own parameters, so the trigger does not reach it and it
    // must come through unharmed.
    Animator* survivor = Make(c, "Survivor");
    Frames(1);
    animator->SetTrigger("go");
    Calls().clear();
    Frames(2);
    // The animator pointer is dead by now, so the object is looked up by name instead.
    EXPECT_EQ(GameObject::Find("Actor"), nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exit:A", "wreck"}));
    EXPECT_TRUE(survivor->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectUnlessAComponentHandlesIt) {
    // The root walks 2 units forward per one-second pass.
    AnimationClip* walk = MoveClip("Walk", 1.0f, WrapMode::Loop, 0, 0);
    // 1.25 s at 2 units per second is 2.5 units, counted across the loop's end without jumping
    // back. When the curve is written directly, the position is that of 0.25 s into the second
    // pass: 0.5.
    walk->SetCurve("", "Transform", "localPosition.z", AnimationCurve::Linear(0, 0, 1, 2));
    auto* c = Controller({}, {Layer("Base", {State("Walk", walk)})});
    struct Row {
        const char* what;
        bool applyRootMotion, handler;
        float movedX, curveZ, handed;  // after 20 frames (1.25 s, across the loop's end)
    };
    const Row rows[] = {
        {"built in", true, false, 2.5f, 0.0f, 0.0f},
        {"handled by a component", true, true, 0.0f, 0.0f, 2.5f},
        {"a handler alone takes it too", false, true, 0.0f, 0.0f, 2.5f},
        {"off: the curve is written", false, false, 0.0f, 0.5f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Animator* animator = Make(c);
        animator->applyRootMotion = row.applyRootMotion;
        // Facing +x: forward motion in the clip moves the object along world x.
        animator->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
        // The handler is added before the first frame so that it receives the movement from the
        // start.
        MoveTaker* taker = row.handler ? animator->GetGameObject()->AddComponent<MoveTaker>() : nullptr;
        Frames(20);
        Vector3 p = animator->GetTransform()->Position();
        EXPECT_NEAR(p.x, row.movedX, 1e-4f);
        EXPECT_NEAR(animator->GetTransform()->LocalPosition().z, row.curveZ, 1e-4f);
        if (taker) {
            EXPECT_NEAR(taker->taken.x, row.handed, 1e-4f);
        }
        Object::DestroyImmediate(animator->GetGameObject());
    }
}

TEST_F(AnimatorTest, PlayAndCrossFadeByNameOrHashWithLayerAndTime) {
    auto* c = Controller({}, {Layer("Base", {State("A", loop), State("B", loop)})});
    Animator* animator = Make(c);
    Frames(1);
    // The duration is a fraction of the current state's length and the last argument is where the
    // destination starts, also as a fraction.
    animator->CrossFade(Animator::StringToHash("B"), 0.5f, 0, 0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));  // requests apply at the next evaluation
    Frames(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    // The destination starts at 0.25 and moves on one frame, 0.0625, within the same evaluation.
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.3125f);
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.5f);  // half of A's one-second pass
    animator->Play("Base.A", 0, 0.5f);
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5625f);
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("B")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Nope")));
    // An unknown name is reported at once, without waiting for a frame, and the current state is
    // kept.
    animator->Play("Nope");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state"));
    animator->speed = 0.0f;
    Frames(4);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5625f);
    animator->speed = 2.0f;
    // Disabling freezes the state rather than resetting it. After enabling, one frame at speed 2
    // adds 0.125 to 0.5625, giving 0.6875.
    animator->SetEnabled(false);
    Frames(4);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5625f);
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6875f);
}

TEST_F(AnimatorTest, ACrossFadeAskedForAfterAPlayFadesOnFromThePlayedState) {
    auto* c = Controller({}, {Layer("Base", {State("A", loop), State("B", loop), State("C", loop)})});
    Animator* animator = Make(c);
    Frames(1);
    // Jump to B at 0.5, then fade to C from there: both wait for the same evaluation and both happen.
    animator->Play(Animator::StringToHash("B"), 0, 0.5f);
    animator->CrossFade(Animator::StringToHash("C"), 0.5f, 0, 0.0f);
    Frames(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("B"));
    // The tolerance leaves room for the frame's own advance of 0.0625 past the requested 0.5.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.07f);
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("C"));
    // A later play replaces both.
    animator->Play(Animator::StringToHash("B"), 0, 0.0f);
    animator->CrossFade(Animator::StringToHash("C"), 0.5f, 0, 0.0f);
    animator->Play(Animator::StringToHash("A"), 0, 0.0f);
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("A"));
}

TEST_F(AnimatorTest, AnOverrideLayerTakesItsWeightAndAsksForItsIKPass) {
    // Both clips hold x still, at 1 and at 5, so the result depends on the weights alone: 1 + 0.5
    // * (5 - 1) = 3.
    AnimationClip* body = MoveClip("Body", 1.0f, WrapMode::Loop, 1, 1);
    AnimationClip* wave = MoveClip("Wave", 1.0f, WrapMode::Loop, 5, 5);
    AnimatorControllerLayer top = Layer("Arms", {State("Wave", wave)});
    top.weight = 0.5f;
    top.iKPass = true;
    auto* c = Controller({}, {Layer("Base", {State("Body", body)}), top});
    Animator* animator = Make(c);
    auto* ik = animator->GetGameObject()->AddComponent<IKListener>();
    Frames(2);
    EXPECT_FLOAT_EQ(X(animator), 3.0f);
    // Two frames, one call each, from layer 1; the base layer did not ask for an IK pass.
    EXPECT_EQ(ik->layers, (std::vector<int>{1, 1}));
    animator->SetLayerWeight(1, 1.0f);
    animator->SetLayerWeight(0, 0.0f);  // the base layer always weighs 1
    Frames(1);
    EXPECT_FLOAT_EQ(X(animator), 5.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerIndex("Arms"), 1);
}

TEST_F(AnimatorTest, AnAnimatorSetToAnimatePhysicsMovesInThePhysicsSteps) {
    auto* c = Controller({}, {Layer("Base", {State("A", loop)})});
    Animator* onFrames = Make(c, "Frames");
    Animator* onSteps = Make(c, "Steps");
    onSteps->updateMode = AnimatorUpdateMode::AnimatePhysics;
    Frames(1);  // 0.0625 s: three steps of 0.02 s
    EXPECT_FLOAT_EQ(onFrames->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0625f);
    // Three steps add up to 0.06, less than the frame's 0.0625. The comparison allows a small
    // error because 0.02 has no exact binary form.
    EXPECT_NEAR(onSteps->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.06f, 1e-6f);
}

TEST_F(AnimatorTest, ParametersAreTypedAndASpeedParameterScalesItsState) {
    AnimatorControllerState run = State("Run", loop);
    run.speedParameter = "pace";
    AnimatorControllerParameter pace = Param("pace", AnimatorControllerParameterType::Float);
    pace.defaultFloat = 2.0f;
    auto* c = Controller({pace, Param("count", AnimatorControllerParameterType::Int)}, {Layer("Base", {run})});
    Animator* animator = Make(c);
    Frames(2);
    // Two frames are 0.125 s, doubled by the parameter's default of 2.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);
    animator->SetInteger("count", 4);
    EXPECT_EQ(animator->GetInteger("count"), 4);
    animator->SetBool("count", true);  // the wrong type changes nothing
    EXPECT_EQ(animator->GetInteger("count"), 4);
    EXPECT_FALSE(animator->GetBool("count"));
    EXPECT_EQ(animator->ParameterCount(), 2);
    // The damped form moves towards the target a little per call. The time step is passed in, so
    // no frames are needed: 200 calls cover about 3.3 s, many times the damping time of 0.1 s.
    for (int i = 0; i < 200; ++i) animator->SetFloat("pace", 0.0f, 0.1f, 1.0f / 60.0f);
    EXPECT_NEAR(animator->GetFloat("pace"), 0.0f, 1e-3f);
}

}  // namespace
