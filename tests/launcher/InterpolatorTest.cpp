/*
 * Checks how Interpolator moves t between 0 and 1 over frames and hands a shaped value to its
 * interpolatees, and then checks several interpolatees alone by calling their SetT directly. A
 * move begins with SetTarget, advances frame by frame and ends by raising a state and completing a
 * task that says which end was reached. SetT, Stop and Dispose cut into that path, and the tests
 * pin down what happens to the shared task in each case. The fixture's recorder keeps the values
 * passed on, and its state list keeps the events.
 */
#include "launcher/Scripts/Misc/Interpolator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeAccess.h"
#include "engine/core/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"
#include "launcher/Scripts/Misc/CanvasGroupInterpolatee.h"
#include "launcher/Scripts/Misc/IInterpolatee.h"
#include "launcher/Scripts/Misc/ImageColorInterpolatee.h"
#include "launcher/Scripts/Misc/RectTransformPositionInterpolatee.h"
#include "support/EngineFixture.h"

namespace {

using namespace Corvane::Launcher;
using State = InterpolatorState;

// Receives values after the curve has been applied, in call order. It is a plain struct and not a
// component, so it joins through AddInterpolatee instead of the interpolator's list of behaviours.
struct Recorder : IInterpolatee {
    std::vector<float> values;
    void SetT(float value) override { values.push_back(value); }
};

class InterpolatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        interpolator = engine::GameObject::Create("Fader")->AddComponent<Interpolator>();
        // The interpolator is given a plain pointer. The recorder is a fixture member, so it lives
        // until after TearDown.
        interpolator->AddInterpolatee(&recorder);
        interpolator->OnStateChanged.Subscribe(engine::Delegate<Interpolator*, State>::Callable(
            [this](Interpolator*, State s) { states.push_back(s); }, this));
        Frames(1);  // the first frame applies t = 0
        // Drops the value applied by the first frame. The state list needs no clearing, because
        // that frame raises no event: the next test expects exactly two entries.
        recorder.values.clear();
    }

    Interpolator* interpolator = nullptr;
    Recorder recorder;
    std::vector<State> states;
};

// Six frames of 1/60 s make a default move of 0.1 s.
TEST_F(InterpolatorTest, AMoveUpShapesTWithTheInCurveAndCompletesTrueAtTheTop) {
    engine::Task<bool> done = interpolator->SetTarget(true);
    EXPECT_EQ(State::MovingForward, interpolator->State());
    EXPECT_FALSE(done.IsCompleted());
    // Each frame adds (1/60) / 0.1 = 1/6 to t, so the sixth one arrives.
    Frames(6);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
    EXPECT_EQ((std::vector<State>{State::MovingForward, State::ForwardReached}), states);
    EXPECT_EQ(1.0f, interpolator->t);
    ASSERT_EQ(6u, recorder.values.size());
    float t = 0.0f;
    // Repeats the interpolator's own summing for the five values on the way. The sixth is left out
    // because arrival sets exactly 1, whatever the rounding of the sum.
    for (int i = 0; i < 5; ++i) {
        t += engine::Time::UnscaledDeltaTime() / 0.1f;
        EXPECT_FLOAT_EQ(Interpolate::CircularEaseIn(t), recorder.values[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(1.0f, recorder.values.back());
}

TEST_F(InterpolatorTest, AMoveDownAppliesTheOutCurveToTItselfAndTheInCurveOnArrival) {
    interpolator->interpolationIn = Interpolation::ElasticEaseIn;  // not 0 at t = 0
    interpolator->interpolationOut = Interpolation::Linear;
    interpolator->SetT(1.0f);
    // The jump to 1 passed a value on as well, and it would shift the indices below.
    recorder.values.clear();
    engine::Task<bool> done = interpolator->SetTarget(false);
    EXPECT_EQ(State::MovingBackwards, interpolator->State());
    Frames(6);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_FALSE(done.Result());
    ASSERT_EQ(6u, recorder.values.size());
    // With the linear out curve the value falls by 1/6 a frame: 5/6 after the first frame and 1/6
    // after the fifth.
    EXPECT_NEAR(1.0f - 1.0f / 6.0f, recorder.values[0], 1e-5f);
    EXPECT_NEAR(1.0f / 6.0f, recorder.values[4], 1e-5f);
    // Arrival passes on the in curve at 0. The elastic curve is not 0 there, which tells it apart
    // from the linear out curve, whose value would be 0.
    EXPECT_EQ(Interpolate::ElasticEaseIn(0.0f), recorder.values[5]);
    EXPECT_EQ(State::BackwardsReached, interpolator->State());
}

TEST_F(InterpolatorTest, ATargetAlreadyReachedCompletesAtOnceWithoutAnEvent) {
    interpolator->SetT(1.0f);
    // Forgets anything the jump raised, so that the list speaks for SetTarget alone.
    states.clear();
    engine::Task<bool> done = interpolator->SetTarget(1.0f);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
    EXPECT_TRUE(states.empty());
}

// The caller who asked for the top also gets false when the move finally ends at the bottom. The
// result tells where the move ended, not whether the caller's wish was met.
TEST_F(InterpolatorTest, CallersDuringOneMoveShareItsTaskAndAReversalDecidesIt) {
    engine::Task<bool> first = interpolator->SetTarget(true);
    Frames(2);
    // Two frames have brought t to about 2/6. No frame runs between this call and the last
    // reversal, so only the direction changes.
    engine::Task<bool> back = interpolator->SetTarget(false);
    EXPECT_EQ(State::MovingBackwards, interpolator->State());
    engine::Task<bool> again = interpolator->SetTarget(true);
    EXPECT_EQ(State::MovingForward, interpolator->State());
    // Compares the state behind the task handles, which shows that it is one task and not two with
    // equal results.
    EXPECT_EQ(engine::RuntimeAccess::TaskState(first), engine::RuntimeAccess::TaskState(back));
    EXPECT_EQ(engine::RuntimeAccess::TaskState(first), engine::RuntimeAccess::TaskState(again));
    interpolator->SetTarget(false);
    Frames(6);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.Result());
    EXPECT_EQ(0.0f, interpolator->t);
    // The next move has a task of its own.
    EXPECT_NE(engine::RuntimeAccess::TaskState(first), engine::RuntimeAccess::TaskState(interpolator->SetTarget(true)));
}

TEST_F(InterpolatorTest, AZeroDurationArrivesAtTheNextFrame) {
    interpolator->durationIn = 0.0f;
    // Dividing by a zero duration gives infinity instead of a special case, so the step of the
    // next frame is infinite too.
    EXPECT_TRUE(std::isinf(interpolator->Speed()));
    engine::Task<bool> done = interpolator->SetTarget(true);
    Frames(1);
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
    // The infinite step is cut to the target: a single value of 1 is passed on, with nothing in
    // between.
    EXPECT_EQ((std::vector<float>{1.0f}), recorder.values);
}

TEST_F(InterpolatorTest, JumpsStopAMoveOrFinishIt) {
    // Dispose during a fade-in: t jumps to 0 and the fade-in's awaiters keep waiting...
    engine::Task<bool> fadeIn = interpolator->SetTarget(true);
    Frames(2);
    interpolator->Dispose();
    EXPECT_EQ(0.0f, interpolator->t);
    EXPECT_EQ(State::Stopped, interpolator->State());
    // Ten frames are more than a whole move takes, so a move still running would have completed
    // the task by now.
    Frames(10);
    EXPECT_FALSE(fadeIn.IsCompleted());
    // ...until a later move reaches an end.
    engine::Task<bool> next = interpolator->SetTarget(true);
    EXPECT_EQ(engine::RuntimeAccess::TaskState(fadeIn), engine::RuntimeAccess::TaskState(next));
    // A jump straight to the move's target finishes it as an arrival.
    Frames(1);
    // t stands at about 1/6 and the move's target is 1, so this jump lands on the target and
    // counts as arriving. The jump to 0 in Dispose missed that target, which is why the same task
    // stayed open.
    interpolator->SetT(1.0f);
    EXPECT_EQ(State::ForwardReached, interpolator->State());
    ASSERT_TRUE(fadeIn.IsCompleted());
    EXPECT_TRUE(fadeIn.Result());
    // Stop freezes where it is.
    interpolator->SetTarget(false);
    Frames(2);
    const float where = interpolator->t;
    interpolator->Stop();
    Frames(3);
    // An exact comparison is right here, as nothing is added to t once it has stopped.
    EXPECT_EQ(where, interpolator->t);
    EXPECT_EQ(State::Stopped, interpolator->State());
}

TEST_F(InterpolatorTest, ATargetThatTAlreadyStandsOnEndsTheMoveAtOnce) {
    // Asked for 1, then straight back for 0 before any frame moved t: the move ends at 0 and says so.
    interpolator->SetTarget(true);
    // The first call had already set the state to MovingForward. The second must therefore end
    // that move properly, unlike a target asked for at rest, which raises no event.
    engine::Task<bool> back = interpolator->SetTarget(false);
    ASSERT_TRUE(back.IsCompleted());
    EXPECT_FALSE(back.Result());
    EXPECT_EQ(State::BackwardsReached, interpolator->State());
    EXPECT_EQ(0.0f, interpolator->t);
}

// The handler reverses the move from inside the arrival event. What the interpolator does after
// raising it must not put the state back to reached or cancel the new move.
TEST_F(InterpolatorTest, AHandlerThatStartsAnotherMoveWinsOverTheSnap) {
    interpolator->OnStateChanged.Subscribe(engine::Delegate<Interpolator*, State>::Callable(
        [](Interpolator* i, State s) {
            if (s == State::ForwardReached) i->SetTarget(false);
        },
        &recorder));
    engine::Task<bool> up = interpolator->SetTarget(true);
    Frames(6);
    ASSERT_TRUE(up.IsCompleted());
    // The upward move keeps its own result of true, although a downward one began during its
    // event.
    EXPECT_TRUE(up.Result());
    EXPECT_EQ(State::MovingBackwards, interpolator->State());
    Frames(6);
    EXPECT_EQ(0.0f, interpolator->t);
}

TEST_F(InterpolatorTest, MovesRunOnUnscaledTime) {
    engine::Time::SetTimeScale(0.0f);
    engine::Task<bool> done = interpolator->SetTarget(true);
    Frames(6);
    EXPECT_TRUE(done.IsCompleted());
    // The time scale is static and outlives the interpolator. The check above is an EXPECT, so
    // this line is reached even when it fails.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(InterpolatorTest, TheFirstFrameAppliesTheStartingTAndSceneInterpolateesAreFound) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    // Kept inactive while its fields are filled in, so that the components come alive with all of
    // them set.
    go->SetActive(false);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* fade = go->AddComponent<CanvasGroupInterpolatee>();
    fade->canvasGroup = group;
    auto* own = go->AddComponent<Interpolator>();
    own->t = 1.0f;
    // An entry that is not an interpolatee stands for the first one on its object.
    own->interpolateeBehaviours = {group, nullptr};
    // A value that is neither end of the fade, so it shows whether activation alone touched the
    // group. The first frame is what applies t.
    group->alpha = 0.25f;
    go->SetActive(true);
    EXPECT_EQ(0.25f, group->alpha);
    Frames(1);
    EXPECT_EQ(1.0f, group->alpha);
    own->SetTarget(false);
    Frames(6);
    EXPECT_EQ(0.0f, group->alpha);
}

class InterpolateeTest : public testsupport::EngineTest {};

TEST_F(InterpolateeTest, VolumeStartsTheSoundAboveZeroAndStopsItAtZero) {
    engine::GameObject* go = engine::GameObject::Create("Music");
    auto* source = go->AddComponent<engine::AudioSource>();
    // Turned off so that any playing seen below was started by SetT.
    source->playOnAwake = false;
    source->clip = testsupport::OwnedClip(10.0f);
    auto* volume = go->AddComponent<AudioSourceVolumeInterpolatee>();
    volume->_audioSource = source;
    volume->SetMaxVolume(0.5f);
    volume->SetT(0.0f);
    EXPECT_FALSE(source->IsPlaying());
    volume->SetT(0.1f);
    EXPECT_TRUE(source->IsPlaying());
    // 0.1 of the maximum 0.5 gives 0.05.
    EXPECT_FLOAT_EQ(0.05f, source->volume);
    volume->SetT(4.0f);
    // 4 × 0.5 = 2 is cut to 1. The limit is the source's full volume, not the maximum set above.
    EXPECT_EQ(1.0f, source->volume);
    volume->SetT(0.0f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(0.0f, source->volume);
}

TEST_F(InterpolateeTest, CanvasGroupOpacityAndInteraction) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* button = go->AddComponent<engine::Selectable>();
    auto* fade = go->AddComponent<CanvasGroupInterpolatee>();
    fade->canvasGroup = group;
    fade->inverseT = true;
    fade->alphaControlsInteraction = true;
    fade->SetT(0.0f);
    EXPECT_EQ(1.0f, group->alpha);      // fully opaque...
    EXPECT_FALSE(group->interactable);  // ...but not interactable: interaction follows v, not the opacity
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(button->Interactable());
    fade->SetT(0.25f);
    // The inverse gives 1 - 0.25 = 0.75, while any value above 0 lets the group be used.
    EXPECT_EQ(0.75f, group->alpha);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(button->Interactable());
    fade->inverseT = false;
    fade->maxAlpha = 0.5f;
    fade->SetT(0.5f);
    // 0.5 × 0.5 = 0.25, and T() reports this scaled value instead of the one passed in.
    EXPECT_EQ(0.25f, group->alpha);
    EXPECT_EQ(0.25f, fade->T());
    // 3 × 0.5 = 1.5 is cut to 1, so maxAlpha is a factor and not a ceiling.
    fade->SetT(3.0f);  // limited after the scaling
    EXPECT_EQ(1.0f, group->alpha);
}

TEST_F(InterpolateeTest, ImageColourBlendsEveryChannelAndCanSwitchTheGraphicOff) {
    engine::GameObject* go = engine::GameObject::Create("Dim");
    auto* image = go->AddComponent<engine::Image>();
    auto* tint = go->AddComponent<ImageColorInterpolatee>();
    tint->image = image;
    tint->originColor = {0.0f, 0.0f, 0.0f, 0.0f};
    tint->destinationColor = {1.0f, 0.5f, 0.0f, 0.8f};
    tint->disableAtZero = true;
    // Halfway each channel takes the middle of its two ends: green (0 + 0.5) / 2 = 0.25 and alpha
    // (0 + 0.8) / 2 = 0.4.
    tint->SetT(0.5f);
    EXPECT_FLOAT_EQ(0.5f, image->Color().r);
    EXPECT_FLOAT_EQ(0.25f, image->Color().g);
    EXPECT_FLOAT_EQ(0.4f, image->Color().a);
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(0.5f, tint->T());
    // A value below 0 counts as 0, so it also switches the image off instead of carrying the
    // colour past its origin.
    tint->SetT(-1.0f);
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(0.0f, image->Color().a);
}

TEST_F(InterpolateeTest, RectPositionCapturesItsOriginOnceAndFollowsItsTarget) {
    engine::GameObject* moving = engine::GameObject::Create("Box");
    auto* rect = moving->ReplaceTransform<engine::RectTransform>();
    rect->SetAnchoredPosition({10.0f, 20.0f});
    auto* target = engine::GameObject::Create("Target")->ReplaceTransform<engine::RectTransform>();
    target->SetAnchoredPosition({110.0f, 20.0f});
    auto* slide = moving->AddComponent<RectTransformPositionInterpolatee>();
    slide->targetTransform = target;
    slide->SetT(0.5f);
    // Halfway from 10 to 110 is 60.
    EXPECT_FLOAT_EQ(60.0f, rect->AnchoredPosition().x);
    // The origin was taken at the first set; the target is read at every set.
    target->SetAnchoredPosition({210.0f, 120.0f});
    slide->SetT(1.0f);
    EXPECT_FLOAT_EQ(210.0f, rect->AnchoredPosition().x);
    EXPECT_FLOAT_EQ(120.0f, rect->AnchoredPosition().y);
    slide->SetT(0.0f);
    // Back at 10, although the box has stood at 60 and 210 since: a later set does not take a new
    // origin.
    EXPECT_FLOAT_EQ(10.0f, rect->AnchoredPosition().x);
}

TEST_F(InterpolateeTest, RectPositionWithoutARectSaysSo) {
    auto* slide = engine::GameObject::Create("Plain")->AddComponent<RectTransformPositionInterpolatee>();
    // The message comes as the component is added, before any value is set.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing transform to modify!"));
    slide->SetT(1.0f);  // nothing to move, nothing breaks
}

}  // namespace
