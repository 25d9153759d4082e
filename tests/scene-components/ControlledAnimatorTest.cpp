/*
 * Drives a controlled animator through real frames and through its byte records, on a small state
 * machine built in code: Walk goes to Run on the trigger "Go". The fixture builds that controller,
 * Figure() puts it on an object with baked data that matches, and Record() turns the component's
 * state into bytes. Tests hand those bytes to a second figure through SetState and then run a
 * frame, because restored state waits and reaches the animator only at the next frame. The bytes
 * are also read and edited by offset, so the layout constants, the parameter order and the clip
 * length of one second all have to agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "scene-components/identifiable/ControlledAnimator.h"
#include "scene-components/identifiable/ControlledTransform.h"

namespace {

using CorvaneCore::Identifiable::AnimatorTransition;
using CorvaneCore::Identifiable::AnimatorTransitionCollection;
using CorvaneCore::Identifiable::ControlledAnimator;
using CorvaneCore::Identifiable::ControlledTransform;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using engine::Animator;
using engine::AnimatorControllerParameterType;
using engine::GameObject;
using engine::Vector3;

int Hash(const char* name) { return Animator::StringToHash(name); }

// Copies the four bytes out instead of casting the pointer, because the offsets used here, such as
// 13, are not multiples of four. The caller must make sure that offset + 4 bytes exist.
float FloatAt(const std::vector<uint8_t>& bytes, size_t offset) {
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Holds the controller that the figures of a test share. The runtime owns it and the clips, so the
// raw pointers kept here must not be deleted.
class ControlledAnimatorTest : public sctest::SceneComponentsTest {
protected:
    void SetUp() override {
        SceneComponentsTest::SetUp();
        auto owned = std::make_unique<engine::AnimatorController>();
        // The raw pointer is taken before the move, since `owned` is empty once the runtime has
        // the controller.
        controller = owned.get();
        engine::Runtime::Get().Own(std::move(owned));
        engine::AnimatorControllerState walk;
        walk.name = "Walk";
        walk.motion = Clip("WalkClip");
        engine::AnimatorStateTransition toRun;
        toRun.name = "WalkToRun";
        toRun.destination = "Run";
        // Without a fixed duration, 0.5 is a share of the source state's length. Walk's clip lasts
        // one second, so the fade takes half a second, or 30 frames at 60 a second.
        toRun.hasFixedDuration = false;
        toRun.duration = 0.5f;
        toRun.conditions = {{engine::AnimatorConditionMode::If, "Go", 0.0f}};
        walk.transitions = {toRun};
        engine::AnimatorControllerState run;
        run.name = "Run";
        run.motion = Clip("RunClip");
        engine::AnimatorControllerLayer base;
        base.name = "Base";
        base.states = {walk, run};
        controller->layers = {base};
        // The order matters: a record writes the parameters in this sequence, so Speed and Count
        // take four bytes each, Go and Wave one each, and Wave is the last byte of a record. The
        // defaults 0.5 and 3 are what later tests expect to find untouched or restored.
        controller->parameters = {{"Speed", AnimatorControllerParameterType::Float, 0.5f},
                                  {"Count", AnimatorControllerParameterType::Int, 0.0f, 3},
                                  {"Go", AnimatorControllerParameterType::Trigger},
                                  {"Wave", AnimatorControllerParameterType::Trigger}};
        controller->Prepare();
    }
    engine::AnimationClip* Clip(const char* name) {
        auto owned = std::make_unique<engine::AnimationClip>();
        engine::AnimationClip* clip = owned.get();
        engine::Runtime::Get().Own(std::move(owned));
        clip->name = name;
        clip->length = 1.0f;
        clip->wrapMode = engine::WrapMode::Loop;
        // Moves the root by one unit along z for each second of play, which lets the root motion
        // test work out a distance from a number of frames.
        clip->SetCurve("", "Transform", "localPosition.z", engine::AnimationCurve::Linear(0, 0, 1, 1));
        return clip;
    }
    // A figure with an animator on the controller and its controlled animator, baked to match; made inactive,
    // so the creation steps see the fields as scene data would set them.
    ControlledAnimator* Figure(const char* name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* animator = object->AddComponent<Animator>();
        animator->controller = controller;
        auto* controlled = object->AddComponent<ControlledAnimator>();
        controlled->animator = animator;
        // The baked data has one entry per layer: the default state's hash, and a collection with
        // the transition's hash and its length. They repeat what SetUp put in the controller, and
        // ErrorCheck reports a mismatch when they differ.
        controlled->defaultStates = {Hash("Walk")};
        controlled->transitions = {AnimatorTransitionCollection{{AnimatorTransition{Hash("WalkToRun"), 0.5f}}}};
        object->SetActive(true);
        return controlled;
    }
    static std::vector<uint8_t> Record(const ControlledAnimator* controlled) {
        ByteBufferWriter writer;
        controlled->GetState(writer);
        return writer.Take();
    }
    engine::AnimatorController* controller = nullptr;
};

// Layer block offsets: weight 0, state 4, time 8, cross-fade flag 12, then duration 13, target 17, its time 21;
// the parameters follow (float, int, bool, bool).
constexpr size_t CROSSFADE_FLAG = 12;
constexpr size_t CROSSFADE_DURATION = 13;
// The flag byte at 12 is followed by three values of four bytes, so the parameters start at 13 +
// 12 = 25. In a layer without a fade those twelve bytes are absent and the parameters start at 13.
constexpr size_t PARAMETERS_WITH_CROSSFADE = 25;

// Entering the default state must not count as a change, which the two quiet frames show. The 60
// frames after the trigger outlast the fade of 30, and the whole passage from Walk to Run must be
// reported once, for layer 0.
TEST_F(ControlledAnimatorTest, StateChangesAreRaisedAfterTheFirstUpdate) {
    ControlledAnimator* controlled = Figure("Figure");
    std::vector<std::tuple<int, int, int>> changes;
    auto note = [&changes](int layer, int previous, int now) { changes.emplace_back(layer, previous, now); };
    controlled->AddOnAnimatorStateChanged(ControlledAnimator::StateChangedHandler::Callable(note));
    Frames(2);
    EXPECT_TRUE(changes.empty());
    controlled->SetTrigger(Hash("Go"));
    Frames(60);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_tuple(0, Hash("Walk"), Hash("Run")));
}

TEST_F(ControlledAnimatorTest, ARecordTakenMidCrossFadeResumesTheFadeAtTheNextFrame) {
    ControlledAnimator* source = Figure("Source");
    Frames(3);
    // Both values differ from the controller's defaults, so finding them in the copy later proves
    // that they came from the record.
    source->SetFloat(Hash("Speed"), 0.75f);
    source->SetInteger(Hash("Count"), 7);
    source->SetTrigger(Hash("Go"));
    Frames(16);
    Animator* sourceAnimator = source->animator.Get();
    // Sixteen frames end roughly in the middle of the 30-frame fade. The checks below mean nothing
    // outside a transition, so the test stops here if there is none.
    ASSERT_TRUE(sourceAnimator->IsInTransition(0));
    const float progress = sourceAnimator->GetAnimatorTransitionInfo(0).normalizedTime;
    const float sourceTime = sourceAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const std::vector<uint8_t> bytes = Record(source);
    ASSERT_EQ(bytes.size(), PARAMETERS_WITH_CROSSFADE + 4 + 4 + 1 + 1);
    EXPECT_EQ(bytes[CROSSFADE_FLAG], 1);
    // The remaining length: the part of the baked 0.5 not yet run, at the source state's speed 1.
    EXPECT_NEAR(FloatAt(bytes, CROSSFADE_DURATION), (1.0f - progress) * 0.5f, 1e-5f);

    ControlledAnimator* copy = Figure("Copy");
    // Gives the copy a frame of its own in Walk before the record arrives.
    Frames(1);
    ByteBufferReader reader(bytes);
    copy->SetState(reader);
    EXPECT_TRUE(reader.AtEnd());
    Animator* copyAnimator = copy->animator.Get();
    EXPECT_TRUE(copy->AnimatorDirty());
    // The animator is held at speed 0 while the restored state waits, and the next frame puts the
    // speed back to 1.
    EXPECT_FLOAT_EQ(copyAnimator->speed, 0.0f);
    // Until the next frame a record gives what waits: the same fade and the same parameters.
    const std::vector<uint8_t> waiting = Record(copy);
    // Compares from the fade flag onward, which leaves out the layer's weight, state and time in
    // the first twelve bytes.
    EXPECT_EQ(std::vector<uint8_t>(waiting.begin() + CROSSFADE_FLAG, waiting.end()),
              std::vector<uint8_t>(bytes.begin() + CROSSFADE_FLAG, bytes.end()));

    Frames(1);
    EXPECT_FALSE(copy->AnimatorDirty());
    EXPECT_FLOAT_EQ(copyAnimator->speed, 1.0f);
    ASSERT_TRUE(copyAnimator->IsInTransition(0));
    EXPECT_EQ(copyAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash, Hash("Walk"));
    EXPECT_EQ(copyAnimator->GetNextAnimatorStateInfo(0).shortNameHash, Hash("Run"));
    // The frame that applies the record may also advance the state, and one frame is 1/60 of this
    // one-second clip, so two frames of difference are allowed.
    EXPECT_NEAR(copyAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, sourceTime, 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(copy->GetFloat(Hash("Speed")), 0.75f);
    EXPECT_EQ(copy->GetInteger(Hash("Count")), 7);
    // The fade ends after the remaining length, not after a whole new one.
    Frames(static_cast<int>(std::ceil((1.0f - progress) * 0.5f * 60.0f)) + 1);
    // For a progress of 0.5 the remaining length is 0.25 s, so ceil(15) + 1 = 16 frames have run.
    // A fade begun anew would need 30 and would still be under way here.
    EXPECT_FALSE(copyAnimator->IsInTransition(0));
    EXPECT_EQ(copyAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash, Hash("Run"));
}

// Starts from a true record without a fade and splices a fade block into it, since an ordinary run
// of this state machine does not give a length that is not a number.
TEST_F(ControlledAnimatorTest, RestoredTriggersAreSetAndANotANumberFadeLengthBecomesZero) {
    ControlledAnimator* source = Figure("Source");
    Frames(1);
    source->SetTrigger(Hash("Wave"));  // no transition uses it, so it stays set
    std::vector<uint8_t> bytes = Record(source);
    ASSERT_EQ(bytes[CROSSFADE_FLAG], 0);
    ASSERT_EQ(bytes.back(), 1);
    // Make the layer's block claim a fade whose remaining length is not a number (a source state at speed 0
    // whose transition has ended gives 0 x infinity).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One flag byte, then length, target state and target time at four bytes each. The time is
    // left at zero.
    std::vector<uint8_t> fade(13);
    fade[0] = 1;
    std::memcpy(fade.data() + 1, &nan, 4);
    const int run = Hash("Run");
    std::memcpy(fade.data() + 5, &run, 4);
    // The old flag has to go before the block is put in, because the block brings its own. The
    // record grows from 23 to 35 bytes, and a leftover byte would shift each parameter by one.
    bytes.erase(bytes.begin() + CROSSFADE_FLAG);
    bytes.insert(bytes.begin() + CROSSFADE_FLAG, fade.begin(), fade.end());

    ControlledAnimator* copy = Figure("Copy");
    Frames(1);
    ByteBufferReader reader(bytes);
    copy->SetState(reader);
    EXPECT_TRUE(reader.AtEnd());
    const std::vector<uint8_t> waiting = Record(copy);
    EXPECT_EQ(FloatAt(waiting, CROSSFADE_DURATION), 0.0f);
    Frames(1);
    EXPECT_TRUE(copy->GetBool(Hash("Wave")));
    // A fade of length zero is over at once, so a single frame is enough to arrive in Run.
    EXPECT_EQ(copy->animator->GetCurrentAnimatorStateInfo(0).shortNameHash, run);
}

TEST_F(ControlledAnimatorTest, ParametersRefuseWhatIsNotAFiniteNumber) {
    ControlledAnimator* controlled = Figure("Figure");
    const int speed = Hash("Speed");
    controlled->SetFloat(speed, std::numeric_limits<float>::infinity());
    controlled->SetFloat(speed, std::nanf(""));
    controlled->SetFloat(speed, std::nanf(""), 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(controlled->GetFloat(speed), 0.5f);
    // Three values are refused but two messages are expected: the call with damping arguments
    // leaves the parameter alone without adding a line.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (Lines{"Attempted setting " + std::to_string(speed) + " to infinity.",
                                                         "Attempted setting " + std::to_string(speed) + " to NaN."}));
    EXPECT_TRUE(controlled->HasParameter(speed));
    EXPECT_FALSE(controlled->HasParameter(speed, AnimatorControllerParameterType::Float));
    EXPECT_FALSE(controlled->HasParameter(Hash("Nothing")));
}

// A record carries no layer or parameter counts that a reader could adapt to, so its shape must
// stay fixed. Here it stays at 13 + 10 = 23 bytes, while the new controller's two layers without
// parameters would give 26.
TEST_F(ControlledAnimatorTest, TheRecordKeepsTheShapeTakenAtCreationWhenTheControllerChanges) {
    ControlledAnimator* controlled = Figure("Figure");
    Frames(1);
    const size_t size = Record(controlled).size();
    // A controller with a second layer and no parameters: the record still has one layer and four parameters,
    // as a reader made from the same scene data expects.
    auto owned = std::make_unique<engine::AnimatorController>();
    engine::AnimatorController* wider = owned.get();
    engine::Runtime::Get().Own(std::move(owned));
    wider->layers = {controller->layers[0], controller->layers[0]};
    wider->layers[1].name = "Upper";
    wider->Prepare();
    controlled->animator->controller = wider;
    Frames(1);
    // Makes sure the animator really runs the new controller; otherwise an equal size would prove
    // nothing.
    ASSERT_EQ(controlled->animator->LayerCount(), 2);
    EXPECT_EQ(Record(controlled).size(), size);
}

TEST_F(ControlledAnimatorTest, ValidationAndAMissingAnimator) {
    ControlledAnimator* controlled = Figure("Figure");
    EXPECT_FALSE(controlled->ErrorCheck({}).has_value());
    controlled->defaultStates.clear();
    EXPECT_EQ(controlled->ErrorCheck({}).value_or(""), "Baked values does not match statemachine. Bake required.");

    auto* bare = GameObject::Create("Bare")->AddComponent<ControlledAnimator>();
    EXPECT_EQ(bare->ErrorCheck({}).value_or(""), "Missing Animator");
    // Every operation is a no-op with neutral answers; the record of no layers and no parameters is empty.
    bare->SetFloat(1, 2.0f);
    bare->SetTrigger(1);
    bare->CrossFade(1, 0.5f, 0, 0.0f);
    bare->Stop();
    bare->DoReset();
    EXPECT_FALSE(bare->HasState(0, 1));
    EXPECT_EQ(bare->GetCurrentClipNames(0), "");
    EXPECT_TRUE(bare->DeltaRotation() == engine::Quaternion::Identity());
    EXPECT_TRUE(Record(bare).empty());
    // The reader has no bytes at all, so a single read in SetState would mark it as overrun. The
    // two frames that follow let any waiting state be applied without an animator.
    ByteBufferReader empty;
    bare->SetState(empty);
    Frames(2);
    EXPECT_FALSE(empty.Overran());
}

TEST_F(ControlledAnimatorTest, ResetAndStopReturnToTheBakedDefaults) {
    ControlledAnimator* controlled = Figure("Figure");
    controlled->SetInteger(Hash("Count"), 9);
    // A fade of length zero on layer 0, starting Run at its beginning.
    controlled->CrossFade(Hash("Run"), 0.0f, 0, 0.0f);
    Frames(3);
    EXPECT_TRUE(controlled->IsCurrentState("Run", 0));
    EXPECT_EQ(controlled->GetCurrentClipNames(0), "RunClip");
    controlled->DoReset();
    // The reset shows in the animator after a frame, with the state back at the baked Walk and
    // Count back at the controller's 3.
    Frames(1);
    EXPECT_TRUE(controlled->IsCurrentState("Walk", 0));
    EXPECT_EQ(controlled->GetInteger(Hash("Count")), 3);
}

TEST_F(ControlledAnimatorTest, RootMotionMovesTheControlledTransformByItsInfluence) {
    struct Case {
        ControlledTransform::AnimatorTransformType influence;
        bool moves;
    };
    for (const Case& c : {Case{ControlledTransform::AnimatorTransformType::Position, true},
                          Case{ControlledTransform::AnimatorTransformType::Rotation, false}}) {
        ControlledAnimator* controlled = Figure("Walker");
        auto* moved = controlled->GetGameObject()->AddComponent<ControlledTransform>();
        moved->controlledAnimator = controlled;
        moved->animatorInfluence = c.influence;
        // About half a second at one unit a second gives z near 0.5, and the tolerance of 0.05
        // covers three frames. With influence on the rotation alone, the same motion must leave
        // the position at exactly 0.
        Frames(31);
        const float z = moved->GetTransform()->Position().z;
        if (c.moves) EXPECT_NEAR(z, 0.5f, 0.05f);
        else EXPECT_FLOAT_EQ(z, 0.0f);
        engine::Object::DestroyImmediate(controlled->GetGameObject());
    }
}

}  // namespace
