/*
 * Steps an Animation player through frames of a sixteenth of a second and checks what it leaves
 * behind: state weights and times, transforms, component fields, fired events and log lines. The
 * tests build clips with MakeClip or MoveClip, hand them to Player, start them, and let Frames
 * pass before looking. Receivers on the animated objects add entries such as "P:Step" to the
 * shared Calls() list, where the part before the colon is the object's name, and CountCalls
 * tallies them. A frame of 0.0625 s is an exact binary fraction, so the expected times add up
 * without drift.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Logger.h"
#include "tests/engine/animation/AnimationTestSupport.h"

using namespace animtest;

namespace {

// Compares whole entries, so "P:Step" does not count "Other:Step". Calls() has to return a
// reference to one list, since begin and end come from separate calls.
int CountCalls(const std::string& call) { return static_cast<int>(std::count(Calls().begin(), Calls().end(), call)); }

class ClipPlayerTest : public AnimationTest {};

TEST_F(ClipPlayerTest, CrossFadeMovesWeightsAtAFixedRateAndReissuingChangesNothing) {
    struct Row {
        int frames;  // after the cross-fade was asked for
        float weightA, weightB, x;
        bool aPlaying;
    };
    // A holds x at 0, B at 8; the fade lasts four frames.
    const Row rows[] = {{1, 0.75f, 0.25f, 2.0f, true},
                        {2, 0.5f, 0.5f, 4.0f, true},
                        {3, 0.25f, 0.75f, 6.0f, true},
                        {4, 0.0f, 1.0f, 8.0f, false},
                        {6, 0.0f, 1.0f, 8.0f, false}};
    // Both ways of asking are held to the same table, which is what proves that repeating the
    // request neither restarts the fade nor slows it.
    for (bool everyFrame : {false, true}) {
        SCOPED_TRACE(everyFrame ? "cross-fade issued every frame" : "cross-fade issued once");
        AnimationClip* a = MakeClip("A", 1.0f, WrapMode::Loop);
        a->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Constant(0, 1, 0));
        AnimationClip* b = MakeClip("B", 1.0f, WrapMode::Loop);
        b->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Constant(0, 1, 8));
        // The player of the first pass is still alive during the second, so the two get different
        // names.
        Animation* player = Player(everyFrame ? "Again" : "Once", {a, b});
        player->Play("A");
        // A runs alone first. These two frames do not show up in B's expected time, which counts
        // from the cross-fade.
        Frames(2);
        player->CrossFade("B", 4 * FRAME);
        int done = 0;
        for (const Row& row : rows) {
            // Row frames are totals, not steps: done carries over, so the row for 6 runs only two
            // frames after the row for 4. The rows must therefore stay in ascending order.
            while (done < row.frames) {
                // The request before the loop already serves the first frame, so repeats begin
                // with the second. They go on after the fade is over, which also covers fading to
                // a clip that already has full weight.
                if (everyFrame && done > 0) player->CrossFade("B", 4 * FRAME);
                Frames(1);
                ++done;
            }
            EXPECT_FLOAT_EQ(player->GetState("A")->Weight(), row.weightA) << row.frames;
            EXPECT_FLOAT_EQ(player->GetState("B")->Weight(), row.weightB) << row.frames;
            // The position is the weighted mix of both clips: after three frames 0.25 * 0 + 0.75 *
            // 8 = 6.
            EXPECT_FLOAT_EQ(X(player), row.x) << row.frames;
            EXPECT_EQ(player->IsPlaying("A"), row.aPlaying) << row.frames;
            // B was stopped when the fade began, so it runs from 0; re-issuing never rewinds it.
            EXPECT_FLOAT_EQ(player->GetState("B")->Time(), row.frames * FRAME) << row.frames;
        }
    }
}

TEST_F(ClipPlayerTest, AQueuedCrossFadeStartsWhenTheOnceClipEndsWithTheSpeedSetBeforeQueuing) {
    AnimationClip* hit = MoveClip("Hit", 0.5f, WrapMode::Once, 0, 1);
    AnimationClip* walk = MoveClip("Walk", 1.0f, WrapMode::Loop, 10, 20);
    Animation* player = Player("Rir", {hit, walk});
    player->Play("Hit");
    player->GetState("Walk")->speed = 2.0f;
    // Walk is idle here, so the queued play uses its own state. The speed of 2 is noted now and
    // written back over the later 3 when the fade begins.
    ASSERT_TRUE(player->CrossFadeQueued("Walk", 2 * FRAME));
    player->GetState("Walk")->speed = 3.0f;  // after queuing: not what the queued play uses

    Frames(7);  // 0.4375 s: the once-clip still runs, the queued clip waits and does not count as playing
    EXPECT_TRUE(player->IsPlaying("Hit"));
    EXPECT_FALSE(player->IsPlaying("Walk"));
    Frames(1);  // 0.5 s: the end
    EXPECT_FALSE(player->IsPlaying("Hit"));
    // A once-clip that runs out goes back to time 0 instead of resting at its last moment.
    EXPECT_FLOAT_EQ(player->GetState("Hit")->Time(), 0.0f);
    EXPECT_TRUE(player->IsPlaying("Walk"));
    EXPECT_FLOAT_EQ(player->GetState("Walk")->speed, 2.0f);
    Frames(2);
    // Two frames at double speed make 2 * 2 * 0.0625 = 0.25 s, so the frame in which Hit ended did
    // not yet move Walk forward. The two-frame fade is also complete by now.
    EXPECT_FLOAT_EQ(player->GetState("Walk")->Time(), 2 * 2 * FRAME);
    EXPECT_FLOAT_EQ(player->GetState("Walk")->Weight(), 1.0f);
    // Another 1.25 s carries Walk past its length of 1 s; it loops, so the player as a whole still
    // counts as playing.
    Frames(20);
    EXPECT_FALSE(player->IsPlaying("Hit"));  // a once-clip stays stopped after its end
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, AQueuedPlayOfABusyStateRunsOnAQueuedInstance) {
    AnimationClip* walk = MoveClip("Walk", 1.0f, WrapMode::Once, 0, 1);
    Animation* player = Player("Rir", {walk});
    player->Play("Walk");
    // A quarter of the way in, the state is busy, and queuing the same clip needs a second state
    // beside it.
    Frames(4);
    ASSERT_TRUE(player->PlayQueued("Walk", QueueMode::PlayNow));
    auto states = player->States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[1]->IsQueuedInstance());
    EXPECT_EQ(states[1]->name, "Walk - Queued Clone");
    // The name is still reported as playing although its own state is switched off just below: the
    // queued instance answers for the clip it was made from.
    EXPECT_TRUE(player->IsPlaying("Walk"));
    EXPECT_FALSE(player->GetState("Walk")->Enabled());  // the instance took over the layer
    // Sixteen frames are exactly the clip's one second, so the once-instance reaches its end in
    // the last of them.
    Frames(16);
    EXPECT_FALSE(player->IsPlaying("Walk"));
    EXPECT_EQ(player->States().size(), 1u);  // the instance is dropped once it stops
}

TEST_F(ClipPlayerTest, TimeWrittenIntoALoopingStateKeepsGrowingWhileItsNormalisedTimeWraps) {
    Animation* player = Player("Clock", {MoveClip("Run", 1.0f, WrapMode::Loop, 0, 1)});
    player->Play("Run");
    AnimationState* run = player->GetState("Run");
    // Two whole passes and a quarter. The next frame adds 0.0625 to give 2.3125, and dropping the
    // whole passes leaves 0.3125 for the normalised time and the sampled position.
    run->SetTime(2.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(run->Time(), 2.3125f);
    EXPECT_FLOAT_EQ(run->NormalizedTime(), 0.3125f);
    EXPECT_FLOAT_EQ(X(player), 0.3125f);
    EXPECT_FLOAT_EQ(run->Length(), 1.0f);
    // Writing the normalised time replaces the whole time, so the two passes counted before are
    // gone.
    run->SetNormalizedTime(0.5f);
    EXPECT_FLOAT_EQ(run->Time(), 0.5f);
}

TEST_F(ClipPlayerTest, EventsFireOncePerPassIncludingTheStartAndTheEnd) {
    struct Row {
        WrapMode wrap;
        float speed;
        int starts, middles, ends;  // after 16 frames (1 s of game time)
    };
    // The clip lasts 0.5 s, so at speed 1 the 16 frames make two passes. Looping meets the start
    // at 0, 0.5 and 1, the middle at 0.25 and 0.75, and the end at 0.5 and 1. At speed 6 a frame
    // covers 0.375 s and the run makes 12 passes, with one more start at the very end. Ping-pong
    // goes up and comes back: middle twice, end once at the turn, start again at 1 s.
    const Row rows[] = {
        {WrapMode::Loop, 1.0f, 3, 2, 2},     // passes start at 0, 0.5 and 1.0
        {WrapMode::Loop, 6.0f, 13, 12, 12},  // several passes in one frame
        {WrapMode::Once, 1.0f, 1, 1, 1},         {WrapMode::Once, 6.0f, 1, 1, 1},
        {WrapMode::PingPong, 1.0f, 2, 2, 1},  // the turn at the end is one moment
        {WrapMode::ClampForever, 1.0f, 1, 1, 1},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("row " + std::to_string(n));
        // Every row uses an object named "P", so entries from the row before would be counted
        // again.
        Calls().clear();
        AnimationClip* tick = MakeClip("Tick" + std::to_string(n++), 0.5f, row.wrap);
        for (auto [time, text] : {std::pair{0.0f, "start"}, {0.25f, "middle"}, {0.5f, "end"}}) {
            AnimationEvent e = ClipEvent(time, "Say");
            e.stringParameter = text;
            tick->AddEvent(e);
        }
        Animation* player = Player("P", {tick});
        player->GetState(tick->name)->speed = row.speed;
        player->Play(tick->name);
        Frames(16);
        EXPECT_EQ(CountCalls("P:Say start"), row.starts);
        EXPECT_EQ(CountCalls("P:Say middle"), row.middles);
        EXPECT_EQ(CountCalls("P:Say end"), row.ends);
        // Removed at once, because a looping player left alive would keep adding "P:Say" entries
        // to the next row's count.
        Object::DestroyImmediate(player->GetGameObject());
    }
}

TEST_F(ClipPlayerTest, EventsCallEveryComponentThatHasTheMethodAndSkipMissingReceivers) {
    AnimationClip* clip = MakeClip("Steps", 1.0f, WrapMode::Loop);
    clip->AddEvent(ClipEvent(0.1f, "Step"));
    AnimationEvent count = ClipEvent(0.2f, "Count");
    count.intParameter = 7;
    clip->AddEvent(count);
    clip->AddEvent(ClipEvent(0.3f, "Nobody", SendMessageOptions::RequireReceiver));
    clip->AddEvent(ClipEvent(0.4f, "NobodyEither"));
    Animation* player = Player("P", {clip});
    player->GetGameObject()->AddComponent<EchoReceiver>();
    player->Play("Steps");
    // In 2.5 s each event time is passed three times; the one at 0.1, for instance, at 0.1, 1.1
    // and 2.1. The missing required receiver is thus also met three times, yet must be reported
    // once.
    Frames(40);  // two and a half passes
    EXPECT_EQ(CountCalls("P:Step"), 3);
    EXPECT_EQ(CountCalls("P:Echo"), 3);
    EXPECT_EQ(CountCalls("P:Count 7"), 3);
    // A required receiver that is missing is named once; one that is not required is ignored.
    int warnings = 0;
    for (auto& line : log.Lines())
        if (line.text.find("Nobody") != std::string::npos) {
            ++warnings;
            // "Nobody" is also the beginning of "NobodyEither", so a warning about the optional
            // receiver would match the search above and has to be ruled out here.
            EXPECT_EQ(line.text.find("NobodyEither"), std::string::npos);
        }
    EXPECT_EQ(warnings, 1);
}

TEST_F(ClipPlayerTest, AReceiverThatDestroysTheObjectAtOnceEndsTheFramesEvents) {
    AnimationClip* clip = MakeClip("Boom", 1.0f, WrapMode::Loop);
    clip->AddEvent(ClipEvent(0.1f, "Wreck"));
    clip->AddEvent(ClipEvent(0.15f, "Step"));
    Animation* player = Player("P", {clip});
    player->GetGameObject()->AddComponent<Wrecker>();
    Animation* other = Player("Other", {clip});
    player->Play("Boom");
    other->Play("Boom");
    // The time 0.1 falls in the second frame and 0.15 in the third. P is gone by then and adds no
    // step, while Other, which has no Wrecker, plays the same clip on and reaches it.
    Frames(4);
    EXPECT_EQ(GameObject::Find("P"), nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"wreck", "Other:Step"}));
}

TEST_F(ClipPlayerTest, EventsAddedToAStateLeaveOtherPlayersOfTheClipAlone) {
    AnimationClip* shared = MakeClip("Open", 1.0f, WrapMode::Loop);
    Animation* first = Player("First", {shared});
    Animation* second = Player("Second", {shared});
    second->AddClip(shared, "OpenAgain");
    EXPECT_EQ(second->GetClipCount(), 2);
    EXPECT_EQ(second->GetClip("OpenAgain"), shared);
    // Added through the state, not the clip: it belongs to this player alone, and the shared
    // clip's own list must stay empty.
    first->GetState("Open")->AddEvent(ClipEvent(0.5f, "Step"));
    first->Play("Open");
    second->Play("Open");
    Frames(16);
    EXPECT_EQ(CountCalls("First:Step"), 1);
    EXPECT_EQ(CountCalls("Second:Step"), 0);
    EXPECT_TRUE(shared->events.empty());
    // An event added to the clip itself reaches every player.
    shared->AddEvent(ClipEvent(0.75f, "Say"));
    // The time goes from 1.0 to 1.75, so 0.75 is reached exactly once, in the second pass. First
    // has an event of its own by now and must still receive the clip's.
    Frames(12);
    EXPECT_EQ(CountCalls("First:Say "), 1);
    EXPECT_EQ(CountCalls("Second:Say "), 1);
}

TEST_F(ClipPlayerTest, AHigherLayerOverridesOnlyWhatItAnimates) {
    AnimationClip* body = MakeClip("Body", 1.0f, WrapMode::Loop);
    body->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Constant(0, 1, 1));
    body->SetCurve("", "Transform", "localPosition.y", AnimationCurve::Constant(0, 1, 1));
    AnimationClip* drop = MoveClip("Drop", 1.0f, WrapMode::Loop, 5, 5);
    Animation* player = Player("Deriz", {body, drop});
    // The layer is set before Play, since starting a clip stops the others on its layer and Body
    // has to go on.
    player->GetState("Drop")->layer = 1;
    player->Play("Body");
    player->Play("Drop");
    EXPECT_TRUE(player->IsPlaying("Body"));  // another layer is not stopped
    Frames(1);
    EXPECT_FLOAT_EQ(X(player), 5.0f);
    EXPECT_FLOAT_EQ(player->GetTransform()->LocalPosition().y, 1.0f);
    player->GetState("Drop")->SetWeight(0.5f);
    // At half weight the upper layer mixes with the one below: 0.5 * 5 + 0.5 * 1 = 3.
    Frames(1);
    EXPECT_FLOAT_EQ(X(player), 3.0f);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}

// Reads the object's x in its frame call and in its after-frame call.
class PoseWatcher : public Behaviour {
public:
    void Update() override { seen.push_back(GetTransform()->LocalPosition().x); }
    void LateUpdate() override { seen.push_back(GetTransform()->LocalPosition().x); }
    std::vector<float> seen;
};

TEST_F(ClipPlayerTest, TheAnimationStageRunsAfterTheFrameCallsAndBeforeTheAfterFrameCalls) {
    Animation* player = Player("P", {MoveClip("Move", 1.0f, WrapMode::Loop, 0, 1)});
    auto* watcher = player->GetGameObject()->AddComponent<PoseWatcher>();
    player->Play("Move");
    Frames(2);
    // The entries come in pairs, one pair per frame. The first of each pair still shows the pose
    // of the frame before, the second the pose just written.
    EXPECT_EQ(watcher->seen, (std::vector<float>{0.0f, 0.0625f, 0.0625f, 0.125f}));
}

TEST_F(ClipPlayerTest, ScaledTimeByDefaultUnscaledWhenAsked) {
    Animation* scaled = Player("Scaled", {MoveClip("Move", 1.0f, WrapMode::Loop, 0, 1)});
    Animation* unscaled = Player("Unscaled", {MoveClip("Move2", 1.0f, WrapMode::Loop, 0, 1)});
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    scaled->Play("Move");
    unscaled->Play("Move2");
    Time::SetTimeScale(0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(scaled->GetState("Move")->Time(), 0.0f);
    EXPECT_FLOAT_EQ(unscaled->GetState("Move2")->Time(), 0.25f);
    // The scale is set through a static call and not on a player, so it is put back before the
    // test ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(ClipPlayerTest, CurvesDriveFieldsColoursActiveFlagsAndChildTransforms) {
    AnimationClip* clip = MakeClip("Glow", 1.0f, WrapMode::ClampForever);
    clip->SetCurve("", "EventReceiver", "level", AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetCurve("", "EventReceiver", "tint.g", AnimationCurve::Constant(0, 1, 0.25f));
    // The infinite outgoing tangent makes a step: the flag holds 1 until 0.5 s and then drops to
    // 0, with no values in between.
    clip->SetCurve("Lid", "GameObject", "active",
                   AnimationCurve{Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(0.5f, 0)});
    clip->SetCurve("Lid", "Transform", "localScale.y", AnimationCurve::Constant(0, 1, 3));
    clip->SetCurve("Lid", "Transform", "localEulerAngles.y", AnimationCurve::Constant(0, 1, 90));
    clip->SetCurve("Lid", "Light", "intensity", AnimationCurve::Constant(0, 1, 1));  // no such component
    clip->SetCurve("", "EventReceiver", "brightness", AnimationCurve::Linear(0, 0, 1, 4));
    clip->SetCurve("", "EventReceiver", "offset.z", AnimationCurve::Constant(0, 1, 7));
    Animation* player = Player("Lamp", {clip});
    GameObject* lid = GameObject::Create("Lid");
    lid->GetTransform()->SetParent(player->GetTransform(), false);
    player->Play("Glow");
    // Four frames reach 0.25 s, where level is 0.25 * 2 = 0.5 and brightness 0.25 * 4 = 1.
    Frames(4);
    auto* receiver = player->GetComponent<EventReceiver>();
    EXPECT_FLOAT_EQ(receiver->level, 0.5f);
    EXPECT_FLOAT_EQ(receiver->tint.g, 0.25f);
    // Only the green part has a curve; the other parts of the colour keep what they had.
    EXPECT_FLOAT_EQ(receiver->tint.r, 1.0f);
    // Properties are written through their setters, once per frame each.
    EXPECT_FLOAT_EQ(receiver->Brightness(), 1.0f);
    EXPECT_FLOAT_EQ(receiver->Offset().z, 7.0f);
    // Two properties, brightness and offset, written once in each of four frames.
    EXPECT_EQ(receiver->writes, 8);
    EXPECT_TRUE(lid->ActiveSelf());
    EXPECT_FLOAT_EQ(lid->GetTransform()->LocalScale().y, 3.0f);
    EXPECT_NEAR(lid->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    // Now at 1 s: the lid has passed its step at 0.5 s, and ClampForever holds the last values
    // while still counting as playing.
    Frames(12);
    EXPECT_FALSE(lid->ActiveSelf());
    EXPECT_FLOAT_EQ(receiver->level, 2.0f);  // held at the end
    EXPECT_TRUE(player->IsPlaying());
    int missing = 0;
    for (auto& line : log.Lines()) missing += line.text.find("Light.intensity") != std::string::npos;
    // The curve without a target was met in all 16 frames but is reported once.
    EXPECT_EQ(missing, 1);
}

TEST_F(ClipPlayerTest, PlayAutomaticallyStartsTheDefaultClipAndUnknownNamesAreRefused) {
    GameObject* go = GameObject::Create("Fan");
    // Switched off first, so that adding the component does not enable it before its clip is set.
    // Switching the object on then starts the clip without a frame having to pass.
    go->SetActive(false);
    auto* player = go->AddComponent<Animation>();
    player->clip = MoveClip("Spin", 1.0f, WrapMode::Loop, 0, 1);
    go->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Spin"));
    EXPECT_FALSE(player->Play("Nothing"));
    EXPECT_FALSE(player->CrossFadeQueued("Nothing"));
    // Gives no result to check, so the test looks at its effect instead: the running clip must not
    // be faded out for an unknown name.
    player->CrossFade("Nothing");
    EXPECT_TRUE(player->IsPlaying("Spin"));
    EXPECT_EQ(player->GetState("Nothing"), nullptr);
}

}  // namespace
