/*
 * Runs the scenery components one at a time in small hand-built scenes and checks what they do
 * over simulated time. Tests build objects with Make() and Source(), set the public fields, step
 * frames with Frames() or Seconds(), then read positions, volumes, states or logged warnings.
 * Several components read shared state, such as WorldState::CurrentState, the level states in
 * SceneManager, the time scale or tagged objects, so that state has to be set before the frames
 * that depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/postprocess/GlowEffect.h"
#include "engine/rendering/textures/Texture.h"
#include "game/GameFixture.h"
#include "game/GameTypes.h"
#include "game/flow/AchievementFixture.h"
#include "game/flow/director/SceneManager.h"
#include "game/level/camera/CameraScript.h"
#include "game/level/credits/EndScenePlayerMovement.h"
#include "game/level/scenery/BedGlow.h"
#include "game/level/scenery/BirdSounds.h"
#include "game/level/scenery/EyeFollowCurser.h"
#include "game/level/scenery/LookAt.h"
#include "game/level/scenery/MusselAnimation.h"
#include "game/level/scenery/MusselSounds.h"
#include "game/level/scenery/Nightmare.h"
#include "game/level/scenery/ObjectRandomFlying.h"
#include "game/level/scenery/ObjectRandomFlyingBounds.h"
#include "game/level/scenery/ObjectSpawner.h"
#include "game/level/scenery/ObjectStaticFlying.h"

namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Make(const char* name, const Vector3& at = {}, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform());
    o->GetTransform()->SetPosition(at);
    return o;
}

// Turns playOnAwake off, so a source found playing later was started by the component under test.
// The volume given here is the level that a component's fading is measured against.
engine::AudioSource* Source(GameObject* o, float length, float volume = 1.0f) {
    auto* source = o->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = testsupport::OwnedClip(length);
    source->volume = volume;
    return source;
}

class Scenery : public gametest::GameTest {
protected:
    // Converts at 60 frames a second. The added half rounds to the nearest frame, so 0.45 seconds
    // gives 27 frames even if the float product comes out just under 27.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A main camera at z -10 looking along +z.
    GameObject* MainCamera() {
        GameObject* camera = Make("Main Camera", {0, 0, -10});
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        return camera;
    }
};

// ---- The drop-in of a level's starting object ----

class DropIn : public Scenery {
protected:
    void SetUp() override {
        Scenery::SetUp();
        GameObject* camera = MainCamera();
        rig = camera->AddComponent<CameraScript>();
        rig->SetEnabled(false);  // the test says when the camera has settled
        GameObject* holder = Make("Spawner");
        apple = Make("Apple", {2, 0.5f, 3}, holder);
        thud = Source(holder, 5.0f);
        // The spawner is added after its holder has the apple as a child and the sound source
        // beside it, so both are there for it to find.
        spawner = holder->AddComponent<ObjectSpawner>();
        // The offset lifts the waiting apple one unit above its resting place: from 0.5 to 1.5,
        // the start height that the first test expects.
        spawner->offset = {0, 1, 0};
        spawner->delay = 0.5f;
        WorldState::CurrentState = WorldState::State::Intro;
    }
    CameraScript* rig = nullptr;
    GameObject* apple = nullptr;
    engine::AudioSource* thud = nullptr;
    ObjectSpawner* spawner = nullptr;
};

// The drop needs two things, a world state past the intro and a camera that has finished zooming,
// and the delay counts only from the moment both hold. The test withholds them one after the other
// and checks each time that the apple has not moved.
TEST_F(DropIn, TheObjectWaitsForPlayAndTheCameraThenLandsWithinATenthOfASecondAfterItsDelay) {
    const Vector3 start{2, 1.5f, 3}, end{2, 0.5f, 3};
    Frames(1);
    EXPECT_EQ(apple->GetTransform()->Position(), start);
    Seconds(1.0f);  // still the intro
    WorldState::CurrentState = WorldState::State::PrePlay;
    rig->DoneZooming = false;
    Seconds(1.0f);  // the camera still zooms in
    EXPECT_EQ(apple->GetTransform()->Position(), start);
    EXPECT_TRUE(spawner->interpolating);

    rig->DoneZooming = true;
    // 27 frames end just inside the 0.5 second delay. The twelve frames of the loop below then
    // reach 0.65 seconds, by which time the apple must have landed.
    Seconds(0.45f);  // the delay
    EXPECT_EQ(apple->GetTransform()->Position(), start);
    // A thud starts the sound, or starts it over.
    int thuds = 0;
    bool wasPlaying = false;
    float lastTime = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        // A restart within a frame leaves IsPlaying() true throughout and shows only as a playback
        // time that jumps back. The clip lasts 5 seconds, so it cannot end and wrap by itself
        // during the loop.
        if (thud->IsPlaying() && (!wasPlaying || thud->Time() < lastTime)) ++thuds;
        wasPlaying = thud->IsPlaying();
        lastTime = thud->Time();
    }
    EXPECT_FALSE(spawner->interpolating);
    EXPECT_EQ(apple->GetTransform()->Position(), end);
    EXPECT_EQ(thuds, 1);
    // Another second shows that the drop is over for good and the apple stays where it landed.
    Seconds(1.0f);
    EXPECT_EQ(apple->GetTransform()->Position(), end);
}

TEST_F(DropIn, TheCreditsCreatureWaitsForEveryEnabledSpawner) {
    GameObject* holder = Make("Idle Spawner");
    // The child gives the disabled spawner something to drop, so it is passed over for being
    // disabled and not for being empty.
    Make("Box", {}, holder);
    auto* disabled = holder->AddComponent<ObjectSpawner>();
    disabled->SetEnabled(false);
    auto* creature = Make("Player")->AddComponent<EndScenePlayerMovement>();
    Frames(1);
    EXPECT_FALSE(creature->SpawnersDone());
    // Clearing the flag by hand takes the place of a landing, as SpawnersDone() looks at the
    // spawners' state at the moment it is called.
    spawner->interpolating = false;
    EXPECT_TRUE(creature->SpawnersDone());  // the disabled one never drops anything in
}

// An empty spawner has to clear `interpolating` by itself, as no landing will ever do it and
// anyone waiting for the spawners would wait forever.
TEST_F(DropIn, ASpawnerWithNothingToDropInHoldsNobodyUp) {
    auto* empty = Make("Empty Spawner")->AddComponent<ObjectSpawner>();
    Frames(1);
    EXPECT_FALSE(empty->interpolating);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no object to drop in"));
}

// ---- Wandering flyers ----

TEST_F(Scenery, AFlyerNeverAimsCloserThanItsTurningDistanceAndKeepsReachingItsTargets) {
    struct Case {
        const char* name;
        Vector3 size;
    };
    // A box far smaller than the turning circle, and one large enough to wander in.
    const Case cases[] = {{"tiny box", {0.2f, 0.2f, 0.2f}}, {"roomy box", {12, 6, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is restarted by hand so that each case gets a fresh scene. The calls stay
        // paired, because the framework's own SetUp comes before the first TearDown here and its
        // own TearDown follows the last SetUp.
        TearDown();
        SetUp();
        GameObject* box = Make("Bounds", {1, 2, 3});
        // The box stays inactive until its size and seed are set, so that its start-up on
        // activation sees these values and not the defaults. The fixed seed makes the run
        // repeatable.
        box->SetActive(false);
        auto* bounds = box->AddComponent<ObjectRandomFlyingBounds>();
        bounds->size = c.size;
        bounds->randomSeed = 7;
        box->SetActive(true);
        auto* bird = Make("Bird", {1, 2, 3})->AddComponent<ObjectRandomFlying>();
        bird->bounds = bounds;
        Frames(1);
        // The tiny box has a diagonal of about 0.35, so from inside it no point of the box is 1.28
        // away. This is the case where a careless choice of target would leave the bird circling a
        // point it cannot reach.
        EXPECT_FLOAT_EQ(bird->minimumDistance, 1.28f);
        Vector3 last = bird->target;
        int targets = 0;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            Frames(1);
            // The distance is checked only in the frame where the target changes, since it rightly
            // shrinks below the minimum as the bird flies in.
            if (bird->target == last) continue;
            ++targets;
            last = bird->target;
            EXPECT_GE(Vector3::Distance(bird->GetTransform()->Position(), bird->target), bird->minimumDistance - 1e-4f);
        }
        // Twenty seconds at 2 units per second: a flyer that reaches its targets picks many.
        EXPECT_GT(targets, 5);
    }
}

TEST_F(Scenery, BirdCallsFadeToAThirdWhileNoBirdOfTheirKindIsOnScreen) {
    MainCamera();
    GameObject* bird = Make("Bird", {0, 0, 0});
    bird->AddComponent<ObjectRandomFlying>()->fowlType = FowlType::Hat;  // no box: it hovers where it is
    GameObject* other = Make("Chess Piece", {0, 0.5f, 0});
    other->AddComponent<ObjectRandomFlying>()->fowlType = FowlType::ChessPiece;
    GameObject* speaker = Make("Hat Sounds");
    engine::AudioSource* source = Source(speaker, 1.0f, 0.8f);
    speaker->AddComponent<BirdSounds>()->fowlType = FowlType::Hat;
    Frames(1);
    EXPECT_TRUE(source->IsPlaying());

    bird->GetTransform()->SetPosition({500, 0, 0});  // out of view; the chess piece in view does not count
    Seconds(2.0f);
    // The third in the test's name is a factor of 0.3 on the source's own volume: 0.8 * 0.3 =
    // 0.24.
    EXPECT_NEAR(source->volume, 0.24f, 0.001f);
    // The clip is only one second long, so after this wait the last call has run out and no new
    // one has been started off screen.
    Seconds(20.0f);
    EXPECT_FALSE(source->IsPlaying());
    bird->GetTransform()->SetPosition({0, 0, 0});
    // One frame with the bird in view is enough to start a call, while the volume takes up to a
    // second to climb back.
    Frames(1);
    EXPECT_TRUE(source->IsPlaying());
    Seconds(1.0f);
    EXPECT_NEAR(source->volume, 0.8f, 0.001f);
}

// ---- Chess pieces ----

TEST_F(Scenery, AChessPieceFliesOffOnceTouchedCountsForCheckmateOnceAndIsGone) {
    achievementtest::RecordingAchievements* achievements = achievementtest::InstallRecorder();
    GameObject* goal = Make("Goal", {0, 0, 3});
    GameObject* piece = Make("Chess Piece");
    auto* flying = piece->AddComponent<ObjectStaticFlying>();
    flying->targetLocation = goal->GetTransform();
    GameObject* stranger = Make("Dog");
    auto* strangerCollider = stranger->AddComponent<engine::BoxCollider>();
    GameObject* creature = Make("Deriz");
    creature->tag = "Player";
    auto* creatureCollider = creature->AddComponent<engine::BoxCollider>();
    Frames(1);

    // The trigger handler is called directly, so no physics contact is needed. The dog's collider
    // differs from the creature's by lacking the "Player" tag, and the piece must ignore it.
    flying->OnTriggerEnter(strangerCollider);
    Seconds(1.0f);
    EXPECT_FALSE(flying->move);
    EXPECT_EQ(piece->GetTransform()->Position(), Vector3::Zero());

    flying->OnTriggerEnter(creatureCollider);
    Seconds(0.25f);  // the take-off
    EXPECT_EQ(piece->GetTransform()->Position(), Vector3::Zero());
    Seconds(0.5f);
    EXPECT_GT(piece->GetTransform()->Position().z, 0.5f);
    // The reference turns false once the object is destroyed. The plain `piece` pointer must not
    // be used after the wait below.
    engine::Ref<GameObject> alive = piece;
    Seconds(2.0f);
    EXPECT_FALSE(alive);
    ASSERT_EQ(achievements->increments.size(), 1u);
    EXPECT_EQ(achievements->increments[0].first, AchievementType::Checkmate);
    EXPECT_FLOAT_EQ(achievements->increments[0].second, 20.0f);
}

// ---- Bed glow ----

TEST_F(Scenery, TheBedGlowsMoreAsRirComesCloser) {
    GameObject* bed = Make("Bed");
    bed->tag = "Bed";
    GameObject* rir = Make("Rir", {9, 0, 0});
    rir->tag = "Sleepwalker";
    GameObject* camera = MainCamera();
    camera->AddComponent<engine::GlowEffect>()->glowIntensity = 1.0f;
    auto* glow = camera->AddComponent<BedGlow>();
    glow->minDistance = 1.0f;
    Frames(1);
    struct Case {
        float distance, intensity;
    };
    // From the start value at 5 units to 5 at 1 unit, on past it closer still; out of reach again (he walked away or
    // was put back on his marker) it is back at the start value.
    const Case cases[] = {{6, 1}, {5, 1}, {3, 3}, {1, 5}, {0, 6}, {7, 1}, {4, 2}, {9, 1}};
    // Within 5 units the expected glow is 6 minus the distance: 3 units give 3, and 0 gives 6,
    // with no upper limit at minDistance. The order matters too: 7 after 0 tests the return to the
    // start value, and 4 after 7 tests that the glow grows again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        rir->GetTransform()->SetPosition({c.distance, 0, 0});
        Frames(1);
        EXPECT_FLOAT_EQ(camera->GetComponent<engine::GlowEffect>()->glowIntensity, c.intensity);
    }
    // While he stays away the glow is left to whoever else sets it.
    camera->GetComponent<engine::GlowEffect>()->glowIntensity = 2.5f;
    // The last case, at 9 units, has already put the start value back. If that were written in
    // each frame he is away, the 2.5 would turn into 1 here.
    Frames(1);
    EXPECT_FLOAT_EQ(camera->GetComponent<engine::GlowEffect>()->glowIntensity, 2.5f);
}

TEST_F(Scenery, ABedGlowWithoutADistanceToGrowOverKeepsItsGlow) {
    GameObject* bed = Make("Bed");
    bed->tag = "Bed";
    Make("Rir", {2, 0, 0})->tag = "Sleepwalker";
    GameObject* camera = MainCamera();
    camera->AddComponent<engine::GlowEffect>()->glowIntensity = 1.0f;
    // This makes the range between the two distances zero wide while Rir, at 2 units, is inside
    // it. Dividing by that width would spoil the intensity, so it must stay at 1 and a warning
    // must be logged.
    camera->AddComponent<BedGlow>()->minDistance = 5.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(camera->GetComponent<engine::GlowEffect>()->glowIntensity, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "maxDistance equals minDistance"));
}

// ---- The main menu's nightmare picture ----

TEST_F(Scenery, TheNightmareShowsOnlyWhileTheHardWorldsFirstLevelIsOpen) {
    using State = ::Level::LevelState;
    const std::pair<State, bool> cases[] = {{State::Locked, false}, {State::Open, true}, {State::Complete, false}};
    for (const auto& [state, shown] : cases) {
        SCOPED_TRACE(static_cast<int>(state));
        SceneManager::Instance()->GetLevel(2, 0)->State = state;
        GameObject* menu = Make("Nightmare");
        // The menu is kept inactive until the image is its child and the level's state is set. The
        // result is read straight after activation, with no frame between, so the choice has to be
        // made as the menu becomes active.
        menu->SetActive(false);
        GameObject* image = Make("Image", {}, menu);
        menu->AddComponent<Nightmare>();
        menu->SetActive(true);
        EXPECT_EQ(image->ActiveSelf(), shown);
        // Immediate destruction clears the menu before the next state is tried, without waiting
        // for a frame to run.
        engine::Object::DestroyImmediate(menu);
    }
}

// ---- Mussel sounds ----

TEST_F(Scenery, AMusselWithoutClipsOrSourceSaysSoAndOneWithThemPlays) {
    GameObject* mussel = Make("Mussel");
    auto* sounds = mussel->AddComponent<MusselSounds>();
    // The sounds are asked for in three stages: with no clips, with clips but no source, and with
    // both. Each missing piece has its own warning, and a call without it must return without
    // harm.
    sounds->PlayRandomSound();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Mussel sounds not initialized"));
    engine::AudioClip* a = testsupport::OwnedClip(1.0f);
    engine::AudioClip* b = testsupport::OwnedClip(1.0f);
    sounds->musselSounds = {a, b};
    sounds->PlayRandomSound();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No audio source detected"));
    auto* source = mussel->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    bool played[2] = {false, false};
    // If both clips are equally likely, the chance that forty draws miss one of them is 2 in 2^40,
    // so this does not fail by bad luck.
    for (int i = 0; i < 40; ++i) {
        sounds->PlayRandomSound();
        ASSERT_TRUE(source->IsPlaying());
        played[source->clip.Get() == a ? 0 : 1] = true;
    }
    EXPECT_TRUE(played[0] && played[1]);  // both clips come up
}

// ---- Mussels ----

TEST_F(Scenery, AnIdleMusselWaitsFourToSevenWholeSecondsBetweenClips) {
    std::set<int> waits;
    // With four equally likely waits, a given one is missing from eighty mussels with a chance of
    // about 0.75^80, or 1 in 10 billion.
    for (int i = 0; i < 80; ++i) Make("Mussel")->AddComponent<MusselAnimation>();
    Frames(1);
    const float now = engine::Time::Now();
    for (MusselAnimation* mussel : engine::FindObjectsOfType<MusselAnimation>()) {
        // nextAnimation is a point in time, not a duration. The clock has not moved since the
        // single frame above, so the difference is the wait that was drawn.
        const float wait = mussel->nextAnimation - now;
        EXPECT_FLOAT_EQ(wait, std::round(wait));
        waits.insert(static_cast<int>(std::lround(wait)));
    }
    // Comparing whole sets checks both sides: no wait falls outside 4 to 7, and each of the four
    // does occur.
    EXPECT_EQ(waits, (std::set<int>{4, 5, 6, 7}));
}

// ---- The main menu's eye ----

TEST_F(Scenery, TheMenusEyeOpensThenFollowsThePointerWithinItsLimits) {
    // The clips' end events reach the eye by name.
    engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
    RegisterGameTypes(engine::TypeRegistry::Get());
    // The menu's camera is orthographic: the pointer's world point moves with the pointer.
    GameObject* camera = MainCamera();
    camera->GetTransform()->SetPosition({0, 1.2f, -15});
    camera->GetComponent<engine::Camera>()->orthographic = true;
    GameObject* eye = Make("Eye", {0, 1.3f, -2.45f});
    eye->SetActive(false);
    auto* player = eye->AddComponent<engine::Animation>();
    auto opening = std::make_unique<engine::AnimationClip>();
    opening->name = EyeFollowCurser::OPEN_CLIP;
    opening->length = 0.5f;
    engine::AnimationEvent ended;
    ended.time = 0.5f;
    // The event sits at the very end of the clip. Its call is what takes the eye from the opening
    // state to following the pointer, so a wrong name here would leave it in the opening state.
    ended.functionName = "OpenEnded";
    opening->AddEvent(ended);
    // The player takes the raw pointer before the clip is moved into the runtime, which then owns
    // it. After the move `opening` is empty and get() would give null.
    player->clips = {opening.get()};
    // With automatic play off, the opening clip can only be running because the eye's own script
    // started it.
    player->playAutomatically = false;
    engine::Runtime::Get().Own(std::move(opening));
    auto* follow = eye->AddComponent<EyeFollowCurser>();
    eye->SetActive(true);
    Frames(2);
    EXPECT_EQ(follow->currentState, EyeFollowCurser::MainMenuStates::RecordAnimationOpen);
    EXPECT_TRUE(player->IsPlaying(EyeFollowCurser::OPEN_CLIP));
    Seconds(0.6f);
    EXPECT_EQ(follow->currentState, EyeFollowCurser::MainMenuStates::ScriptAnimation);

    // The pointer at the screen's lower left corner: the eye turns that way, no lower than its limit.
    engine::Input::QueueMousePosition({0.0f, 0.0f});
    // The wait gives the target time to settle at its limit. Its height is then exactly -1, while
    // sideways it only has to lie between -10 and -1.
    Seconds(3.0f);
    EXPECT_LT(follow->target.x, -1.0f);
    EXPECT_GE(follow->target.x, -10.0f);
    EXPECT_FLOAT_EQ(follow->target.y, -1.0f);
    const engine::Vector3 towards = (follow->target - eye->GetTransform()->Position()).Normalized();
    // Both vectors have length one, so a dot product of 1 means the eye's forward axis points
    // straight at the target.
    EXPECT_NEAR(engine::Vector3::Dot(eye->GetTransform()->Rotation() * Vector3::Forward(), towards), 1.0f, 1e-4f);
    follow->SetState(EyeFollowCurser::MainMenuStates::EyeClosed);
    Frames(1);
    EXPECT_FALSE(player->IsPlaying());
}

// ---- Turning toward a target ----

TEST_F(Scenery, LookAtTurnsAtItsSpeedAndHoldsWhilePaused) {
    GameObject* watcher = Make("Watcher");
    // The 45 degrees show that the turn does not begin from the watcher's own rotation. Half a
    // second at 180 degrees a second gives 90 from the identity, but would give 135 from here. The
    // tolerance of 4 leaves room for one frame's turn of 3 degrees.
    watcher->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    auto* look = watcher->AddComponent<LookAt>();
    look->target = Make("Target", {0, 0, -5})->GetTransform();  // straight behind
    Frames(1);
    const auto angle = [&] {
        return engine::Quaternion::Angle(watcher->GetTransform()->Rotation(), engine::Quaternion::Identity());
    };
    Seconds(0.5f);
    EXPECT_NEAR(angle(), 90.0f, 4.0f);  // from the identity, 180 degrees a second
    // Frames go on running at time scale 0, so this catches a turn that advances by frame and not
    // by scaled time.
    engine::Time::SetTimeScale(0.0f);
    const float held = angle();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(angle(), held);
    engine::Time::SetTimeScale(1.0f);
    // Only about half a second of turning is left, so the rest of this second checks that the
    // watcher stops at 180 degrees and does not turn past it.
    Seconds(1.0f);
    EXPECT_NEAR(angle(), 180.0f, 0.5f);
}

}  // namespace
