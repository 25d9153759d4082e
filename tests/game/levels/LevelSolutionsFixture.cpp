/*
 * Plays levels of the game from start to finish with recorded input and checks the win and what
 * follows it. SolvedLevels pairs the level table with the input files on disk, and each resulting
 * case goes to ExpectTheSolutionWins, which calls PlayLevel and then inspects the scene that is
 * still open. PlayLevel gathers its findings frame by frame in a Play, because the world and
 * character states it watches are static and move on. The checks depend on their order: bed, music
 * and result bar are looked at before the next level is loaded, and the save is read once the
 * loading scene is up.
 */
#include "game/levels/LevelSolutionsFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/GameFixture.h"
#include "game/characters/creature/PlayerState.h"
#include "game/characters/route/TrailNode.h"
#include "game/characters/sleepwalker/BedScript.h"
#include "game/characters/sleepwalker/GoalTrigger.h"
#include "game/characters/sleepwalker/SleepwalkerState.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/level/audio/MusicSwitcher.h"
#include "game/level/audio/WorldMusicPlayer.h"
#include "game/level/effects/GlobalLight.h"
#include "game/level/mechanisms/Key.h"
#include "game/level/scenery/BedGlow.h"
#include "game/level/scenery/ObjectRandomFlying.h"
#include "game/ui/hud/IngameMenu.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace levelstest {

// An unset variable filters nothing; when both are set, both must match. The scene name is
// compared whole, and the world goes through atoi, so "3" picks the world with ID 3 and text that
// is no number picks world 0.
bool Wanted(const World& world, const std::string& scene) {
    const char* only = std::getenv("ULORRA_LEVEL_ONLY");
    const char* id = std::getenv("ULORRA_LEVEL_WORLD");
    return (!only || scene == only) && (!id || world.ID == std::atoi(id));
}

// The suffix brings its own leading space: "W2 08 - filler" with " SMART" becomes "W2 08 - filler
// SMART.input".
std::string InputPath(const std::string& scene, const std::string& suffix) {
    return std::string(ULORRA_TEST_DATA) + "/levels/" + scene + suffix + ".input";
}

// Cases come out in table order, and a level without an input file is left out silently. The
// world's ID is stored as the case's world and later serves as an index into the saved worlds, so
// IDs have to equal positions in the table.
std::vector<LevelCase> SolvedLevels() {
    std::vector<LevelCase> out;
    const LevelCollection table = LevelCollection::Generate();
    for (const World& world : table.Worlds)
        for (size_t i = 0; i < world.Levels.size(); ++i)
            if (std::filesystem::exists(InputPath(world.Levels[i].Name, world.Hard ? " HARD" : "")) &&
                Wanted(world, world.Levels[i].Name))
                out.push_back({world.ID, static_cast<int>(i), world.Levels[i].Name});
    return out;
}

void LevelSolutions::SetUp() {
    SceneFileTest::SetUp();
    engine::PhysicsWorld::SetKeptRaysChecked(true);
    // The mismatch count is not reset between tests, so its value at the start is kept and
    // TearDown compares against it.
    keptRayMismatches_ = engine::PhysicsWorld::KeptRayMismatches();
}

// PlayLevel leaves its script installed and the result bar check changes the screen size. Both are
// global state, so they are reset here before the base fixture tears down.
void LevelSolutions::TearDown() {
    engine::PhysicsWorld::SetKeptRaysChecked(false);
    EXPECT_EQ(engine::PhysicsWorld::KeptRayMismatches(), keptRayMismatches_) << "a kept ray answer was wrong";
    engine::Input::Reset();
    engine::Screen::Reset();
    SceneFileTest::TearDown();
}

// A failed load, script or start is reported with ADD_FAILURE, since the ASSERT macros cannot be
// used in a function that returns a value. The Play returned then still has its defaults, so a
// caller's expectations of a win fail too.
Play LevelSolutions::PlayLevel(int world, const LevelCase& level, const std::string& input, bool stopAtRespawn,
                               testsupport::FrameSpan limit, const std::function<void()>& watch) {
    Play play;
    SceneManager* director = SceneManager::Instance();
    engine::Runtime::Get().Frame();
    // A scene change still under way from an earlier play is waited out before the director is
    // asked for another.
    RunUntil([director] { return !director->IsSceneChanging; }, FrameCount(1000));
    director->LoadLevel(director->GetLevel(world, level.level), true);
    // Through the loading scene: the level may be open already (the last play went on to it).
    if (!RunUntil([] { return ActiveScene() == "Load"; }, FrameCount(1000)) ||
        !RunUntil([&] { return ActiveScene() == level.scene; }, FrameCount(1000))) {
        ADD_FAILURE() << "the level did not load";
        return play;
    }
    EXPECT_EQ(SceneManager::IsHard(), world >= 2);
    auto script = std::make_shared<engine::ScriptedInput>();
    std::string error;
    if (!script->LoadFile(input, &error)) {
        ADD_FAILURE() << error;
        return play;
    }
    // The script starts when Deriz has landed on his marker, two seconds before Rir sets off: the intro's
    // length differs between a level's first load and a replay.
    if (!RunUntil(
            [&watch] {
                // The watcher is called here as well as in the main loop, so it also sees the
                // intro, before any scripted input is active.
                if (watch) watch();
                return WorldState::CurrentState == WS::ShortPause;
            },
            Seconds(25))) {
        ADD_FAILURE() << "the level did not start";
        return play;
    }
    engine::Input::SetScript(script);
    if (std::getenv("ULORRA_LEVEL_TRACE")) engine::PreferenceStore::SetInt("Debug", 1);
    if (engine::GameObject* bed = engine::GameObject::Find("Bed"))
        if (GoalTrigger* goal = bed->GetComponent<GoalTrigger>())
            goal->PlayAnimation.Subscribe(engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
                [&play](engine::Object*, const PlayRirAnimationEventArgs& a) {
                    if (a.AniToPlay == PlayRirAnimationEventArgs::AnimationType::FallOnBed) play.fellOnBed = true;
                }));
    // Counted once the level is open and before the script has acted; the difference at the end is
    // what this play collected.
    const int keys = Key::KeysLeft();
    engine::GameObject* bedObject = engine::GameObject::Find("Bed");
    BedScript* bedScript = bedObject ? bedObject->GetComponent<BedScript>() : nullptr;
    Rir rir = SleepwalkerState::CurrentState;
    const bool trace = std::getenv("ULORRA_LEVEL_TRACE") != nullptr;
    int frame = 0;
    RunUntil(
        [&] {
            // These flags stay set once seen. The outro is over by the time the play ends in a
            // win, so the final state alone would not show it.
            if (WorldState::CurrentState == WS::Outro) play.outro = true;
            if (WorldState::CurrentState == WS::YouWin) play.youWin = true;
            if (WorldState::CurrentState == WS::GameOver) play.gameOver = true;
            const float now = static_cast<float>(engine::Time::Now());
            if (WorldState::CurrentState == WS::Losing && play.losingAt < 0) play.losingAt = now;
            if (WorldState::CurrentState == WS::GameOver && play.gameOverAt < 0) play.gameOverAt = now;
            // This comes after losingAt is set, so a fall first seen in the same frame as Losing
            // does not count as a fall before it.
            if (play.losingAt < 0 && (SleepwalkerState::CurrentState == Rir::Falling ||
                                      SleepwalkerState::CurrentState == Rir::FallingToDeath))
                play.fellBeforeLosing = true;
            // A respawn is recognised by the change of state: leaving FallingToDeath for anything
            // but Dead adds one. Going from FallingToDeath to Dead adds none, and neither does the
            // later step out of Dead.
            if (SleepwalkerState::CurrentState != rir) {
                if (rir == Rir::FallingToDeath && SleepwalkerState::CurrentState != Rir::Dead) ++play.respawns;
                rir = SleepwalkerState::CurrentState;
            }
            // Light is sampled only while the level is being played, so what the outro or the win
            // does to it cannot satisfy the checks. A bed without a spotlight leaves bedLight at
            // 0, and the ambient light is judged by its red channel.
            if (WorldState::CurrentState == WS::Playing) {
                if (bedScript && bedScript->spotlight)
                    play.bedLight = std::max(play.bedLight, bedScript->spotlight->intensity);
                play.darkestAmbient = std::min(play.darkestAmbient, engine::RenderSettings::AmbientLight().r);
            }
            // The search through the scene's objects stops once a trail node has been found.
            if (!play.marked) play.marked = !engine::FindObjectsOfType<TrailNode>().empty();
            if (watch) watch();
            if (trace && frame % 25 == 0) TraceFrame(frame);
            ++frame;
            // Tested last, so the frame that ends the play is still recorded, watched and traced.
            // If the limit runs out first, youWin and gameOver both stay false, which is how a
            // caller can tell.
            return play.youWin || play.gameOver || (stopAtRespawn && play.respawns > 0);
        },
        limit);
    play.keysCollected = keys - Key::KeysLeft();
    return play;
}

// A character that is not in the scene is printed at a default position instead of stopping the
// trace. States are printed as the numbers of their enums.
void LevelSolutions::TraceFrame(int frame) {
    engine::GameObject* deriz = engine::GameObject::FindWithTag("Player");
    engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
    const engine::Vector3 d = deriz ? deriz->GetTransform()->Position() : engine::Vector3();
    const engine::Vector3 r = rir ? rir->GetTransform()->Position() : engine::Vector3();
    for (engine::GameObject* clock : engine::GameObject::FindGameObjectsWithTag("WheelClock")) {
        const engine::Vector3 c = clock->GetTransform()->Position();
        // Other objects may carry the same tag, so the name decides which are printed.
        if (clock->name == "WheelClock") std::printf("clock (%.2f %.2f %.2f) ", c.x, c.y, c.z);
    }
    std::printf("frame %5d world %2d rir %d at (%.2f %.2f %.2f) deriz %d/%d at (%.2f %.2f %.2f)\n", frame,
                static_cast<int>(WorldState::CurrentState), static_cast<int>(SleepwalkerState::CurrentState), r.x, r.y,
                r.z, static_cast<int>(PlayerState::currentState),
                static_cast<int>(PlayerState::currentInteractingState), d.x, d.y, d.z);
}

void LevelSolutions::ExpectTheSolutionWins(const LevelCase& level) {
    const bool hard = level.world >= 2;
    const int world = level.world;
    SCOPED_TRACE(level.scene + (hard ? " HARD" : ""));
    const Play play = PlayLevel(world, level, InputPath(level.scene, hard ? " HARD" : ""));
    EXPECT_TRUE(play.outro);
    EXPECT_TRUE(play.fellOnBed);
    EXPECT_TRUE(play.youWin);
    EXPECT_FALSE(play.gameOver);
    EXPECT_EQ(play.respawns, 0);
    // On his way to the door the bed's light came up and the level darkened, and the scout ran ahead of him; he
    // falls on the bed with a creak of its springs.
    EXPECT_GT(play.bedLight, 0.5f);
    EXPECT_LT(play.darkestAmbient, 0.3f);
    EXPECT_TRUE(play.marked);
    engine::GameObject* bed = engine::GameObject::Find("Bed");
    engine::AudioSource* springs = bed ? bed->GetComponent<engine::AudioSource>() : nullptr;
    // The play stops in the first frame of the win, and the creak may come later, so up to 150
    // more frames are allowed for it.
    EXPECT_TRUE(RunUntil([springs] { return springs && springs->IsPlaying(); }, FrameCount(150)));
    // Where Deriz steps onto a music cell on his way, the level's music is the new piece.
    if (const MusicSwitcher* change = engine::FindObjectOfType<MusicSwitcher>(); change && !hard) {
        const WorldMusicPlayer* music = engine::FindObjectOfType<WorldMusicPlayer>();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->mainMusic.Get(), change->newMusic.Get());
    }
    // The HARD route goes round for every key; outside the HARD worlds there are none.
    if (hard) EXPECT_GT(play.keysCollected, 0);
    else EXPECT_EQ(play.keysCollected, 0);
    // Together with the count above, this means a HARD level had keys and all were taken, while in
    // a normal level none collected and none left means there were none at the start.
    EXPECT_EQ(Key::KeysLeft(), 0);
    EXPECT_TRUE(SceneManager::Instance()->GetLevel(world, level.level)->IsComplete());
    // This needs the bed, Rir and the menu of the level just won, so it has to run before the next
    // level is loaded.
    ExpectTheBedAboveTheResultBar();
    // Going on from the win (as the win screen's "next" does) passes the loading scene, which writes the save.
    SceneManager::Instance()->LoadNextLevel();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Load"; }, FrameCount(1000)));
    EXPECT_TRUE(SavedComplete(world, level.level));
    // Back to the menu, as the next level may have a cutscene on the way that would keep its own target.
    SceneManager* director = SceneManager::Instance();
    ASSERT_TRUE(RunUntil([director] { return !director->IsSceneChanging; }, FrameCount(1000)));
    director->LoadMenu();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, FrameCount(1000)));
}

void LevelSolutions::ExpectTheBedAboveTheResultBar() {
    const engine::GameObject* bed = engine::GameObject::Find("Bed");
    const engine::GameObject* rir = engine::GameObject::FindWithTag("Sleepwalker");
    const IngameMenu* menu = engine::FindObjectOfType<IngameMenu>();
    ASSERT_TRUE(bed && rir && menu);
    const engine::Transform* bar =
        Extensions::FindChildByName(menu->GetGameObject()->GetTransform(), IngameMenu::BAR_NAME);
    const engine::Collider* footprint = bed->GetComponent<engine::Collider>();
    ASSERT_TRUE(bar && footprint);
    // At a height of 720, a width of 960 is 4:3 and 1680 is 7:3, which is the same as 21:9.
    for (const auto& [w, h] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1680, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        RunUntil([] { return false; }, Seconds(1.0f));  // the camera settles, the bar has slid up
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        float barTop = 0.0f;  // pixels from the bottom
        for (const engine::Vector3& c : bar->GetGameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners())
            barTop = std::max(barTop, c.y);
        ASSERT_GT(barTop, 0.0f);
        const engine::Bounds b = footprint->Bounds();
        // Rir's position and the four bottom corners of the bed's bounds, five points in all.
        std::vector<engine::Vector3> points = {rir->GetTransform()->Position()};
        for (float x : {b.Min().x, b.Max().x})
            for (float z : {b.Min().z, b.Max().z}) points.push_back({x, b.Min().y, z});
        for (const engine::Vector3& p : points) {
            // Viewport coordinates run from 0 to 1 from the bottom, so y times the height gives
            // pixels comparable with barTop: 0.25 at 720 is 180. No lower limit for y is tested,
            // because being above a bar top greater than 0 already implies it.
            const engine::Vector3 v = camera->WorldToViewportPoint(p);
            EXPECT_TRUE(v.x >= 0.0f && v.x <= 1.0f && v.y <= 1.0f) << p.x << " " << p.y << " " << p.z;
            EXPECT_GT(v.y * static_cast<float>(h), barTop) << p.x << " " << p.y << " " << p.z;
        }
        const engine::Rect cell = gametest::LowestCellOnScreen(*camera);
        EXPECT_FALSE(gametest::Meet(cell, gametest::BarOnScreen()))
            << "lowest cell from " << cell.y << " to " << cell.y + cell.height << ", bar up to " << barTop
            << ", camera size " << camera->orthographicSize;
    }
    // The loop ends at 1680 wide; later plays in the same test go on at 1280x720.
    engine::Screen::SetSize(1280, 720);
}

// Reads the autosave into a fresh collection, so the answer comes from what was stored and not
// from the director's table in memory. No save, or one with fewer worlds or levels than asked for,
// counts as not complete.
bool LevelSolutions::SavedComplete(int world, int level) {
    LevelCollection stored;
    if (!PersistenceManager::GameData().TryLoadAutoSave(stored)) return false;
    if (world >= static_cast<int>(stored.Worlds.size())) return false;
    const World& w = stored.Worlds[world];
    return level < static_cast<int>(w.Levels.size()) && w.Levels[level].IsComplete();
}

}  // namespace levelstest
