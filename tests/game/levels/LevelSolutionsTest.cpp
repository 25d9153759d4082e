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

#include "core/CoreTypes.h"
#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/RenderSettings.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/postprocess/GlowEffect.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/GameFixture.h"
#include "game/GameTypes.h"
#include "game/characters/creature/PlayerLeash.h"
#include "game/characters/route/FootprintHandling.h"
#include "game/characters/route/ShowRoute.h"
#include "game/characters/route/SleepwalkerFootprints.h"
#include "game/characters/route/TrailNode.h"
#include "game/characters/sleepwalker/BedScript.h"
#include "game/characters/sleepwalker/GoalTrigger.h"
#include "game/characters/sleepwalker/SleepWalkerSnoreSound.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/common/Extensions.h"
#include "game/flow/AchievementFixture.h"
#include "game/flow/achievements/AchievementType.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/localisation/SubtitleManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/level/audio/MusicSwitcher.h"
#include "game/level/audio/PlaybedSound.h"
#include "game/level/audio/SoundHandler2D.h"
#include "game/level/audio/WorldMusicPlayer.h"
#include "game/level/camera/CameraDanger.h"
#include "game/level/effects/BlobShadowCaster.h"
#include "game/level/effects/GlobalLight.h"
#include "game/level/mechanisms/Key.h"
#include "game/level/scenery/BedGlow.h"
#include "game/level/scenery/BirdSounds.h"
#include "game/level/scenery/ObjectRandomFlying.h"
#include "game/ui/hud/HUDController.h"
#include "game/ui/hud/ImageSwapper.h"
#include "game/ui/hud/IngameMenu.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace levelstest {
namespace {

using Rir = SleepwalkerState::State;
using WS = WorldState::State;

// A level by its place in the level table; the HARD worlds (2 and 3) replay the scenes of worlds 0 and 1.
struct LevelCase {
    int world;
    int level;
    std::string scene;
};

std::string InputPath(const std::string& scene, const std::string& suffix) {
    return std::string(ULORRA_TEST_DATA) + "/levels/" + scene + suffix + ".input";
}

// For writing a solution: ULORRA_LEVEL_ONLY=<scene> plays that scene alone (normal and HARD), ULORRA_LEVEL_WORLD=<id>
// only the levels of that world of the table (0 and 1, their HARD twins 2 and 3).
bool Wanted(const World& world, const std::string& scene) {
    const char* only = std::getenv("ULORRA_LEVEL_ONLY");
    const char* id = std::getenv("ULORRA_LEVEL_WORLD");
    return (!only || scene == only) && (!id || world.ID == std::atoi(id));
}

// Every level of the table whose solution is written (tests/data/levels/<scene>.input).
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

// What happened in one play of a level.
struct Play {
    bool outro = false;
    bool fellOnBed = false;
    bool youWin = false;
    bool gameOver = false;
    int respawns = 0;
    int keysCollected = 0;
    // When the level began to be lost and when it was over (game seconds, -1 when it never was), and whether Rir
    // fell as into the void before it began to be lost.
    float losingAt = -1;
    float gameOverAt = -1;
    bool fellBeforeLosing = false;
    // Before the door: the brightest the bed's light and the darkest the level's ambient light were; and whether
    // the route scout's trail marks lay on the board.
    float bedLight = 0;
    float darkestAmbient = 1;
    bool marked = false;
};

// Each level as the player meets it: loaded by the director from the level selection (a restart, so past its
// cutscene), played by a scripted input on the virtual clock.
class LevelSolutions : public gametest::SceneFileTest {
protected:
    // Every play is also a check of the kept ray answers: each one reused is cast again and must be the same.
    void SetUp() override {
        SceneFileTest::SetUp();
        engine::PhysicsWorld::SetKeptRaysChecked(true);
        keptRayMismatches_ = engine::PhysicsWorld::KeptRayMismatches();
    }
    void TearDown() override {
        engine::PhysicsWorld::SetKeptRaysChecked(false);
        EXPECT_EQ(engine::PhysicsWorld::KeptRayMismatches(), keptRayMismatches_) << "a kept ray answer was wrong";
        engine::Input::Reset();
        engine::Screen::Reset();
        SceneFileTest::TearDown();
    }
    int keptRayMismatches_ = 0;

    // Loads the level through the director and plays the input file from the short pause on, for at most the
    // given time or until the level is won or lost (or, when asked, until Rir has respawned once).
    // `watch`, when given, is called in every frame from the level's load to the end of the play.
    Play PlayLevel(int world, const LevelCase& level, const std::string& input, bool stopAtRespawn = false,
                   testsupport::FrameSpan limit = testsupport::Seconds(100),
                   const std::function<void()>& watch = nullptr) {
        Play play;
        SceneManager* director = SceneManager::Instance();
        engine::Runtime::Get().Frame();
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
                goal->PlayAnimation.Subscribe(
                    engine::Delegate<engine::Object*, const PlayRirAnimationEventArgs&>::Callable(
                        [&play](engine::Object*, const PlayRirAnimationEventArgs& a) {
                            if (a.AniToPlay == PlayRirAnimationEventArgs::AnimationType::FallOnBed)
                                play.fellOnBed = true;
                        }));
        const int keys = Key::KeysLeft();
        engine::GameObject* bedObject = engine::GameObject::Find("Bed");
        BedScript* bedScript = bedObject ? bedObject->GetComponent<BedScript>() : nullptr;
        Rir rir = SleepwalkerState::CurrentState;
        const bool trace = std::getenv("ULORRA_LEVEL_TRACE") != nullptr;
        int frame = 0;
        RunUntil(
            [&] {
                if (WorldState::CurrentState == WS::Outro) play.outro = true;
                if (WorldState::CurrentState == WS::YouWin) play.youWin = true;
                if (WorldState::CurrentState == WS::GameOver) play.gameOver = true;
                const float now = static_cast<float>(engine::Time::Now());
                if (WorldState::CurrentState == WS::Losing && play.losingAt < 0) play.losingAt = now;
                if (WorldState::CurrentState == WS::GameOver && play.gameOverAt < 0) play.gameOverAt = now;
                if (play.losingAt < 0 && (SleepwalkerState::CurrentState == Rir::Falling ||
                                          SleepwalkerState::CurrentState == Rir::FallingToDeath))
                    play.fellBeforeLosing = true;
                if (SleepwalkerState::CurrentState != rir) {
                    if (rir == Rir::FallingToDeath && SleepwalkerState::CurrentState != Rir::Dead) ++play.respawns;
                    rir = SleepwalkerState::CurrentState;
                }
                if (WorldState::CurrentState == WS::Playing) {
                    if (bedScript && bedScript->spotlight)
                        play.bedLight = std::max(play.bedLight, bedScript->spotlight->intensity);
                    play.darkestAmbient = std::min(play.darkestAmbient, engine::RenderSettings::AmbientLight().r);
                }
                if (!play.marked) play.marked = !engine::FindObjectsOfType<TrailNode>().empty();
                if (watch) watch();
                if (trace && frame % 25 == 0) TraceFrame(frame);
                ++frame;
                return play.youWin || play.gameOver || (stopAtRespawn && play.respawns > 0);
            },
            limit);
        play.keysCollected = keys - Key::KeysLeft();
        return play;
    }

    // For writing a solution: where the two are, twice a second (ULORRA_LEVEL_TRACE=1).
    static void TraceFrame(int frame) {
        engine::GameObject* deriz = engine::GameObject::FindWithTag("Player");
        engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
        const engine::Vector3 d = deriz ? deriz->GetTransform()->Position() : engine::Vector3();
        const engine::Vector3 r = rir ? rir->GetTransform()->Position() : engine::Vector3();
        for (engine::GameObject* clock : engine::GameObject::FindGameObjectsWithTag("WheelClock")) {
            const engine::Vector3 c = clock->GetTransform()->Position();
            if (clock->name == "WheelClock") std::printf("clock (%.2f %.2f %.2f) ", c.x, c.y, c.z);
        }
        std::printf("frame %5d world %2d rir %d at (%.2f %.2f %.2f) deriz %d/%d at (%.2f %.2f %.2f)\n", frame,
                    static_cast<int>(WorldState::CurrentState), static_cast<int>(SleepwalkerState::CurrentState), r.x,
                    r.y, r.z, static_cast<int>(PlayerState::currentState),
                    static_cast<int>(PlayerState::currentInteractingState), d.x, d.y, d.z);
    }

    // Plays the level's solution to the win, then goes on from the win to the menu.
    void ExpectTheSolutionWins(const LevelCase& level) {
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
        EXPECT_EQ(Key::KeysLeft(), 0);
        EXPECT_TRUE(SceneManager::Instance()->GetLevel(world, level.level)->IsComplete());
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

    // Once the result bar has come up, Rir in his bed is above it on every screen from 4:3 to 21:9: the bed's
    // footprint and Rir are in the picture and clear of the bar, and so is the board's lowest cell (the close view
    // of the win once left the cells nearest the camera under the bar).
    void ExpectTheBedAboveTheResultBar() {
        const engine::GameObject* bed = engine::GameObject::Find("Bed");
        const engine::GameObject* rir = engine::GameObject::FindWithTag("Sleepwalker");
        const IngameMenu* menu = engine::FindObjectOfType<IngameMenu>();
        ASSERT_TRUE(bed && rir && menu);
        const engine::Transform* bar =
            Extensions::FindChildByName(menu->GetGameObject()->GetTransform(), IngameMenu::BAR_NAME);
        const engine::Collider* footprint = bed->GetComponent<engine::Collider>();
        ASSERT_TRUE(bar && footprint);
        for (const auto& [w, h] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1680, 720}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            engine::Screen::SetSize(w, h);
            RunUntil([] { return false; }, Seconds(1.0f));  // the camera settles, the bar has slid up
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            float barTop = 0.0f;  // pixels from the bottom
            for (const engine::Vector3& c :
                 bar->GetGameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners())
                barTop = std::max(barTop, c.y);
            ASSERT_GT(barTop, 0.0f);
            const engine::Bounds b = footprint->Bounds();
            std::vector<engine::Vector3> points = {rir->GetTransform()->Position()};
            for (float x : {b.Min().x, b.Max().x})
                for (float z : {b.Min().z, b.Max().z}) points.push_back({x, b.Min().y, z});
            for (const engine::Vector3& p : points) {
                const engine::Vector3 v = camera->WorldToViewportPoint(p);
                EXPECT_TRUE(v.x >= 0.0f && v.x <= 1.0f && v.y <= 1.0f) << p.x << " " << p.y << " " << p.z;
                EXPECT_GT(v.y * static_cast<float>(h), barTop) << p.x << " " << p.y << " " << p.z;
            }
            const engine::Rect cell = gametest::LowestCellOnScreen(*camera);
            EXPECT_FALSE(gametest::Meet(cell, gametest::BarOnScreen()))
                << "lowest cell from " << cell.y << " to " << cell.y + cell.height << ", bar up to " << barTop
                << ", camera size " << camera->orthographicSize;
        }
        engine::Screen::SetSize(1280, 720);
    }

    // The level's state in the save the loading scene wrote on the way out.
    bool SavedComplete(int world, int level) {
        LevelCollection stored;
        if (!PersistenceManager::GameData().TryLoadAutoSave(stored)) return false;
        if (world >= static_cast<int>(stored.Worlds.size())) return false;
        const World& w = stored.Worlds[world];
        return level < static_cast<int>(w.Levels.size()) && w.Levels[level].IsComplete();
    }
};

TEST_F(LevelSolutions, EverySolutionWinsItsLevelNormalAndHard) {
    const std::vector<LevelCase> levels = SolvedLevels();
    ASSERT_FALSE(levels.empty());
    const int checks = engine::PhysicsWorld::KeptRayChecks();
    for (const LevelCase& level : levels) ExpectTheSolutionWins(level);
    // The plays asked rays again (a standing character's shadow, a fan's reach): their kept answers were compared.
    EXPECT_GT(engine::PhysicsWorld::KeptRayChecks(), checks);
}

// A level plays the same after any other: the normal levels in one run, in an order of their own (from the test
// program's random seed when it shuffles, else a fixed one), each won by its solution.
TEST_F(LevelSolutions, EveryLevelWinsAfterAnyOtherInAShuffledOrder) {
    std::vector<LevelCase> levels;
    for (const LevelCase& level : SolvedLevels())
        if (level.world < 2) levels.push_back(level);
    ASSERT_FALSE(levels.empty());
    const int seed = ::testing::UnitTest::GetInstance()->random_seed();
    std::mt19937 shuffle(seed != 0 ? static_cast<unsigned>(seed) : 20240601u);
    std::shuffle(levels.begin(), levels.end(), shuffle);
    std::string order;
    for (const LevelCase& level : levels) order += level.scene + "; ";
    SCOPED_TRACE("order: " + order);
    for (const LevelCase& level : levels) ExpectTheSolutionWins(level);
}

// The moves of a solution file: its lines without the comments.
std::string Moves(const std::string& path) {
    std::ifstream file(path);
    std::string line, moves;
    while (std::getline(file, line))
        if (!line.empty() && line[0] != '#') moves += line + "\n";
    return moves;
}

// A HARD level asks for other moves: its key lies off the route the normal moves give Rir, or a box of the HARD
// world stands in that route or in the shut door's ring, so its solution is not the normal one, and the normal
// moves played in the HARD world do not win it (the shut door turns Rir round a ring that misses the key, or the
// moves lose him). Every level of the HARD worlds is held to this.

TEST_F(LevelSolutions, TheNormalMovesDoNotWinTheHardLevel) {
    int levels = 0;
    for (const LevelCase& level : SolvedLevels()) {
        if (level.world < 2) continue;
        SCOPED_TRACE(level.scene + " HARD");
        const std::string normal = InputPath(level.scene, "");
        ASSERT_TRUE(std::filesystem::exists(normal));
        EXPECT_NE(Moves(normal), Moves(InputPath(level.scene, " HARD")));
        const Play play = PlayLevel(level.world, level, normal, false, testsupport::Seconds(60));
        EXPECT_FALSE(play.outro);
        EXPECT_FALSE(play.youWin);
        EXPECT_FALSE(SceneManager::Instance()->GetLevel(level.world, level.level)->IsComplete());
        ++levels;
    }
    EXPECT_GT(levels, 0);
}

// W2 08 has two ways to the door: the plain one takes Rir over a cell that loses the level's achievement, the
// cleverer one (tests/data/levels/W2 08 - filler SMART.input) goes round it. Only the second earns it.
TEST_F(LevelSolutions, OnlyTheCleverWayThroughW2_08EarnsItsAchievement) {
    const LevelCase level{1, 7, "W2 08 - filler"};
    ASSERT_EQ(SceneManager::Instance()->GetLevel(level.world, level.level)->Name, level.scene);
    achievementtest::RecordingAchievements* recorder = achievementtest::InstallRecorder();
    const auto earned = [recorder] {
        return std::count(recorder->grants.begin(), recorder->grants.end(), AchievementType::SmartGuyHuh);
    };
    for (const auto& [suffix, earns] : {std::pair<std::string, bool>{"", false}, {" SMART", true}}) {
        SCOPED_TRACE(level.scene + suffix);
        const auto before = earned();
        const Play play = PlayLevel(level.world, level, InputPath(level.scene, suffix));
        EXPECT_TRUE(play.youWin);
        EXPECT_EQ(play.respawns, 0);
        EXPECT_EQ(earned() - before, earns ? 1 : 0);
    }
}

// What a level's tutorials showed during one play.
struct TutorialsSeen {
    bool earlyTutorial = false;         // the level went through EarlyTutorial
    bool prePlayAfterIntro = false;     // and on from it to PrePlay
    std::map<std::string, bool> shown;  // by tutorial object (name and id): it was on screen (grown)
    std::map<std::string, Tutorial::TutorialType> loadedFor;  // the device in use when its bubble was made
    std::vector<std::string> faults;                          // what a shown bubble got wrong
};

std::string Key(const Tutorial* t) {
    return t->GetGameObject()->name + " #" + std::to_string(t->GetGameObject()->GetInstanceID());
}

// Each level with an intro bubble (every intro level, and the level that first shows a mechanic the intros do
// not) teaches with its tutorials: its intro bubble shows before Deriz comes and hands over to the pre-play;
// every other bubble of a level is reached by the level's solution once Deriz is there, and each shows the picture
// for the device and a text of the table; the fast-forward hint blinks the HUD's button while it shows. A level
// without an intro does not stop in EarlyTutorial.
TEST_F(LevelSolutions, EachIntroLevelShowsItsTutorials) {
    int intros = 0, fastForwardHints = 0;
    for (const LevelCase& level : SolvedLevels()) {
        if (level.world >= 2) continue;
        SCOPED_TRACE(level.scene);
        bool intro = false;
        TutorialsSeen seen;
        std::vector<engine::Ref<Tutorial>> tutorials;
        std::set<std::string> fastForwardLooks;  // the button's pictures while the fast-forward hint showed
        WS last = WorldState::CurrentState;
        const auto watch = [&] {
            if (ActiveScene() != level.scene) return;
            if (tutorials.empty())
                for (Tutorial* t : engine::FindObjectsOfType<Tutorial>()) {
                    tutorials.emplace_back(t);
                    seen.shown[Key(t)] = false;
                    const TutorialManager* manager = TutorialManager::Instance();
                    intro = intro || (manager && manager->introTutorial.Get() == t->GetGameObject());
                }
            for (const engine::Ref<Tutorial>& t : tutorials)
                if (t && t->isActive && t->GetGameObject()->name == HUDController::FAST_FORWARD_TUTORIAL_NAME)
                    if (engine::GameObject* button = engine::GameObject::Find("HUD"))
                        for (engine::Image* image : button->GetComponentsInChildren<engine::Image>(true))
                            if (image->GetGameObject()->GetComponent<ImageSwapper>() && image->SpriteRef() &&
                                image->SpriteRef()->name.rfind("FastForward", 0) == 0)
                                fastForwardLooks.insert(image->SpriteRef()->name);
            if (WorldState::CurrentState == WS::EarlyTutorial) seen.earlyTutorial = true;
            if (last == WS::EarlyTutorial && WorldState::CurrentState == WS::PrePlay) seen.prePlayAfterIntro = true;
            last = WorldState::CurrentState;
            for (const engine::Ref<Tutorial>& t : tutorials) {
                // The bubble's picture is the one for the device held when it was made; the level's input may
                // switch devices while it grows (a first level played alone starts without the pad in use).
                if (t && t->isLoaded && !seen.loadedFor.count(Key(t.Get())))
                    seen.loadedFor[Key(t.Get())] = Tutorial::CurrentType();
                if (!t || !t->isActive || seen.shown[Key(t.Get())]) continue;
                seen.shown[Key(t.Get())] = true;
                const std::string name = t->GetGameObject()->name;
                // The intro comes first, before Deriz; every other bubble once he is there to do what it says.
                const TutorialManager* manager = TutorialManager::Instance();
                const bool isIntro = manager && manager->introTutorial.Get() == t->GetGameObject();
                const WS state = WorldState::CurrentState;
                if (isIntro && state != WS::EarlyTutorial)
                    seen.faults.push_back(name + ": the intro shows outside EarlyTutorial");
                if (!isIntro && state != WS::ShortPause && state != WS::Playing)
                    seen.faults.push_back(name + ": shown before Deriz is there");
                const bool pad = seen.loadedFor[Key(t.Get())] == Tutorial::TutorialType::Controller;
                engine::Texture* wanted =
                    pad && t->controllerTexture ? t->controllerTexture.Get() : t->touchTexture.Get();
                engine::Transform* model = t->bubbleObject ? t->bubbleObject->GetTransform()->Find("Model") : nullptr;
                engine::Renderer* renderer = model ? model->GetGameObject()->GetComponent<engine::Renderer>() : nullptr;
                if (!wanted || !renderer || !renderer->GetMaterial() ||
                    renderer->GetMaterial()->GetTexture("_MainTex") != wanted)
                    seen.faults.push_back(name + ": the bubble does not show the device's picture");
                const std::string text = SubtitleManager::Instance()->topText;
                if (text.empty() || text == LocalizationManager::UNAVAILABLE_TEXT)
                    seen.faults.push_back(name + ": no subtitle");
            }
        };
        const Play play = PlayLevel(level.world, level, InputPath(level.scene, ""), false, Seconds(100), watch);
        EXPECT_TRUE(play.youWin);
        EXPECT_TRUE(seen.faults.empty()) << seen.faults.front();
        for (const auto& [name, shown] : seen.shown) EXPECT_TRUE(shown) << name << " was never shown";
        if (!fastForwardLooks.empty()) {
            ++fastForwardHints;
            EXPECT_EQ(fastForwardLooks.size(), 2u) << "the fast-forward button blinks while its hint shows";
        }
        if (!intro) {
            EXPECT_FALSE(seen.earlyTutorial);
            continue;
        }
        ++intros;
        EXPECT_TRUE(seen.earlyTutorial);
        EXPECT_TRUE(seen.prePlayAfterIntro);
        if (level.scene.find("intro") != std::string::npos) {
            EXPECT_GE(seen.shown.size(), 2u) << "an intro level shows its intro and what to do once Deriz is there";
        }
    }
    // The table has intro levels and a level with the fast-forward hint; a narrowed run (ULORRA_LEVEL_ONLY,
    // ULORRA_LEVEL_WORLD) may play neither.
    if (!std::getenv("ULORRA_LEVEL_ONLY") && !std::getenv("ULORRA_LEVEL_WORLD")) {
        EXPECT_GT(intros, 0);
        EXPECT_GT(fastForwardHints, 0);  // a level with a long wait shows the fast-forward hint
    }
}

// How each hazard ends a level: how long from the moment the level begins to be lost to GameOver, and whether
// Rir is already down (Dead) as it begins. A dog or a clock wakes him at once and the level is over after his
// wake-up; the rails stop him to wait for the train, which ends it as it hits him; a manhole loses the level as
// he drops into it and ends it as he drops through, without the fall into the void's wake-up first.
struct HazardEnd {
    const char* name;
    float minSeconds;
    float maxSeconds;
    bool deadAtLosing;
};
const HazardEnd HAZARD_ENDS[] = {
    {"dog", 2.9f, 3.1f, true},
    {"clock", 2.9f, 3.1f, true},
    {"train", 0.2f, 8.0f, false},
    {"manhole", 0.2f, 1.2f, false},
    // A jump that ends with no pillow touched wakes him as a dog does.
    {"landing", 2.9f, 3.1f, true},
};

// A hint about a box goes once it has been followed: one shown before the box is lifted ("take it") is gone a
// second after the lift, one shown while the box is carried ("put it down") two seconds after it is down, so the
// next hint, or the board, is in sight again. Played by each intro level's solution.
TEST_F(LevelSolutions, EachHintAboutABoxGoesOnceItHasBeenFollowed) {
    int hints = 0;
    for (const LevelCase& level : SolvedLevels()) {
        if (level.world >= 2 || level.scene.find("intro") == std::string::npos) continue;
        SCOPED_TRACE(level.scene);
        struct Hint {
            engine::Ref<Tutorial> tutorial;
            engine::Ref<engine::GameObject> box;
            float restY = 0.0f, liftedAt = -1.0f, downAt = -1.0f;
            bool shownBeforeLift = false, shownWhileCarried = false;
        };
        std::vector<Hint> watched;
        bool found = false;
        std::vector<std::string> faults;
        const auto watch = [&] {
            if (ActiveScene() != level.scene) return;
            if (!found) {
                found = true;
                for (Tutorial* t : engine::FindObjectsOfType<Tutorial>()) {
                    engine::Transform* target = t->followTarget ? t->followTarget->GetTransform() : nullptr;
                    engine::Transform* root = target ? target : nullptr;
                    while (root && root->Parent()) root = root->Parent();
                    if (!root || root->GetGameObject()->tag != "UsableObject" || !t->touchTexture ||
                        t->touchTexture->name != "Tap")
                        continue;
                    watched.push_back({t, root->GetGameObject(), root->Position().y});
                }
            }
            const float now = static_cast<float>(engine::Time::Now());
            for (Hint& h : watched) {
                if (!h.tutorial || !h.box) continue;
                const float y = h.box->GetTransform()->Position().y;
                const bool lifted = std::abs(y - h.restY) > 0.05f;
                if (lifted && h.liftedAt < 0) h.liftedAt = now;
                if (!lifted && h.liftedAt >= 0 && h.downAt < 0) h.downAt = now;
                if (h.tutorial->isActive) {
                    if (h.liftedAt < 0) h.shownBeforeLift = true;
                    else if (h.downAt < 0 && !h.shownBeforeLift) h.shownWhileCarried = true;
                }
                const std::string name = h.tutorial->GetGameObject()->name;
                if (h.tutorial->isActive && h.shownBeforeLift && h.liftedAt >= 0 && now > h.liftedAt + 1.0f)
                    faults.push_back(name + ": still shown a second after the box was lifted");
                if (h.tutorial->isActive && h.shownWhileCarried && h.downAt >= 0 && now > h.downAt + 2.0f)
                    faults.push_back(name + ": still shown two seconds after the box was put down");
            }
        };
        const Play play = PlayLevel(level.world, level, InputPath(level.scene, ""), false, Seconds(100), watch);
        EXPECT_TRUE(play.youWin);
        for (const Hint& h : watched)
            if (h.shownBeforeLift || h.shownWhileCarried) ++hints;
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
    EXPECT_GE(hints, 4);  // the box hints of the intro levels were seen and followed
}

// For each level with something to get wrong, a play that goes wrong (tests/data/levels/<scene> LOSE.input, its
// first line "# loses: respawn" or "# loses: GameOver <hazard>"): a fall into the void puts Rir back on his spawn
// and the level goes on; a dog, a clock, a train or a manhole ends it, each in its own order and time.
TEST_F(LevelSolutions, AWrongPlayLosesTheLevelTheWayTheRulesSay) {
    int plays = 0;
    for (const LevelCase& level : SolvedLevels()) {
        const std::string path = InputPath(level.scene, " LOSE");
        if (level.world >= 2 || !std::filesystem::exists(path)) continue;
        SCOPED_TRACE(level.scene);
        std::ifstream file(path);
        std::string first;
        std::getline(file, first);
        const bool respawn = first == "# loses: respawn";
        const HazardEnd* hazard = nullptr;
        for (const HazardEnd& h : HAZARD_ENDS)
            if (first == std::string("# loses: GameOver ") + h.name) hazard = &h;
        ASSERT_TRUE(respawn || hazard) << first;
        bool deadAtLosing = false;
        // The danger the route preview sees ahead, as the player meets it while Rir still walks.
        bool dangerMood = false, suspense = false, dangerMusic = false, stressedSnores = false;
        const Play play = PlayLevel(level.world, level, path, respawn, Seconds(100), [&] {
            if (WorldState::CurrentState == WS::Losing && SleepwalkerState::CurrentState == Rir::Dead)
                deadAtLosing = true;
            if (ActiveScene() != level.scene || SleepwalkerState::CurrentState != Rir::Walking ||
                WorldState::CurrentSubState != WorldState::SubState::OnTheWayToDestruction)
                return;
            const GlobalLight* light = engine::FindObjectOfType<GlobalLight>();
            if (light && light->State() == GlobalLight::LightState::Danger) dangerMood = true;
            const CameraDanger* camera = engine::FindObjectOfType<CameraDanger>();
            if (camera && camera->suspenseSource && camera->suspenseSource->IsPlaying()) suspense = true;
            const WorldMusicPlayer* music = engine::FindObjectOfType<WorldMusicPlayer>();
            if (music && music->playingDanger) dangerMusic = true;
            const SleepWalkerSnoreSound* snore = engine::FindObjectOfType<SleepWalkerSnoreSound>();
            if (snore && !snore->snoreSounds.empty() && snore->snoreSounds == snore->stressedSnoreSounds)
                stressedSnores = true;
        });
        EXPECT_FALSE(play.youWin);
        EXPECT_FALSE(play.outro);
        if (respawn) {
            // The way into the void was shown as danger before he fell.
            EXPECT_TRUE(dangerMood);
            EXPECT_TRUE(suspense);
            EXPECT_TRUE(dangerMusic);
            EXPECT_TRUE(stressedSnores);
            EXPECT_EQ(play.respawns, 1);
            EXPECT_FALSE(play.gameOver);
            // Back on his marker, and the level goes on.
            EXPECT_TRUE(RunUntil([] { return SleepwalkerState::CurrentState == Rir::Walking; }, Seconds(12.5f)));
            EXPECT_NE(WorldState::CurrentState, WS::GameOver);
        } else {
            SCOPED_TRACE(hazard->name);
            EXPECT_TRUE(play.gameOver);
            EXPECT_EQ(play.respawns, 0);
            EXPECT_FALSE(play.fellBeforeLosing);
            ASSERT_GE(play.losingAt, 0);
            ASSERT_GE(play.gameOverAt, play.losingAt);
            EXPECT_GE(play.gameOverAt - play.losingAt, hazard->minSeconds);
            EXPECT_LE(play.gameOverAt - play.losingAt, hazard->maxSeconds);
            if (hazard->deadAtLosing) {
                EXPECT_TRUE(deadAtLosing);
            }
        }
        EXPECT_FALSE(SceneManager::Instance()->GetLevel(level.world, level.level)->IsComplete());
        ++plays;
    }
    EXPECT_GT(plays, 0);
}

// Every shipped level, normal and HARD, carries what a player needs of it beside the board: the route preview on
// Rir and what its danger drives (the camera's danger view with its suspense loop, the light rig, the music's
// danger layer, the stressed snores), Deriz's direction indicator and the on-screen fading of the level's sounds;
// and once Rir walks, his prints lie ahead of him.
TEST_F(LevelSolutions, EveryLevelCarriesTheRoutePreviewAndWhatItsDangerDrives) {
    const LevelCollection table = LevelCollection::Generate();
    int levels = 0;
    for (const World& world : table.Worlds) {
        for (size_t i = 0; i < world.Levels.size(); ++i) {
            const LevelCase level{world.ID, static_cast<int>(i), world.Levels[i].Name};
            if (!Wanted(world, level.scene)) continue;
            SCOPED_TRACE(level.scene + (world.Hard ? " HARD" : ""));
            SceneManager* director = SceneManager::Instance();
            ASSERT_TRUE(RunUntil([director] { return !director->IsSceneChanging; }, FrameCount(1000)));
            director->LoadLevel(director->GetLevel(level.world, level.level), true);
            ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Load"; }, FrameCount(1000)));
            ASSERT_TRUE(RunUntil([&] { return ActiveScene() == level.scene; }, FrameCount(1000)));
            ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WS::ShortPause; }, Seconds(25)));

            engine::GameObject* rir = engine::GameObject::Find("Sleepwalker");
            ASSERT_NE(rir, nullptr);
            SleepwalkerFootprints* prints = rir->GetComponent<SleepwalkerFootprints>();
            ASSERT_NE(prints, nullptr);
            EXPECT_TRUE(prints->footprintPrefab);
            EXPECT_NE(prints->interactMask, 0);
            EXPECT_NE(prints->floorMask, 0);
            const CameraDanger* camera = engine::FindObjectOfType<CameraDanger>();
            ASSERT_NE(camera, nullptr);
            EXPECT_EQ(camera->sleepwalkerFootprints.Get(), prints);  // it listens to Rir's prints
            EXPECT_TRUE(camera->suspenseSource && camera->suspense && camera->suspenceStop);
            EXPECT_NE(engine::FindObjectOfType<GlobalLight>(), nullptr);
            const WorldMusicPlayer* music = engine::FindObjectOfType<WorldMusicPlayer>();
            ASSERT_NE(music, nullptr);
            EXPECT_TRUE(music->dangerSound);
            const SleepWalkerSnoreSound* snore = rir->GetComponent<SleepWalkerSnoreSound>();
            ASSERT_NE(snore, nullptr);
            EXPECT_FALSE(snore->stressedSnoreSounds.empty());
            engine::GameObject* deriz = engine::GameObject::FindWithTag("Player");
            ASSERT_NE(deriz, nullptr);
            const PlayerLeash* leash = deriz->GetComponentInChildren<PlayerLeash>(true);
            ASSERT_NE(leash, nullptr);
            EXPECT_TRUE(leash->lineRenderer);
            EXPECT_NE(engine::FindObjectOfType<SoundHandler2D>(), nullptr);
            // The bed: its light, its glow on the camera, the mattress that gives and its springs.
            engine::GameObject* bed = engine::GameObject::Find("Bed");
            ASSERT_NE(bed, nullptr);
            const BedScript* bedLight = bed->GetComponent<BedScript>();
            ASSERT_NE(bedLight, nullptr);
            EXPECT_TRUE(bedLight->spotlight);
            EXPECT_TRUE(bedLight->sleepwalkerTransform);
            engine::GameObject* mattress = engine::GameObject::Find("BedModel05");
            ASSERT_NE(mattress, nullptr);
            EXPECT_NE(mattress->GetComponent<PlaybedSound>(), nullptr);
            const engine::Animation* gives = mattress->GetComponent<engine::Animation>();
            EXPECT_TRUE(gives && gives->GetClip("BedDeforming"));
            const BedGlow* glow = engine::FindObjectOfType<BedGlow>();
            EXPECT_TRUE(glow && glow->bedGlow && glow->bedTransform.Get() == bed->GetTransform());
            // The scenery: two flyers over the board, each with its blob shadow, and the birds' calls.
            int flyers = 0;
            for (ObjectRandomFlying* flyer : engine::FindObjectsOfType<ObjectRandomFlying>()) {
                ++flyers;
                EXPECT_NE(flyer->GetComponent<BlobShadowCaster>(), nullptr);
            }
            EXPECT_EQ(flyers, 2);
            EXPECT_NE(engine::FindObjectOfType<BirdSounds>(), nullptr);
            // A box Deriz can carry casts its blob shadow on the floor under it (its pivot half a unit above that
            // floor, which may be a raised cell's).
            for (BlobShadowCaster* caster : engine::FindObjectsOfType<BlobShadowCaster>()) {
                if (caster->GameObject()->name != "Proto_moveable box") continue;
                ASSERT_TRUE(caster->shadowRenderer && caster->localShadow);
                EXPECT_TRUE(caster->shadowRenderer->Enabled());
                const engine::Vector3 box = caster->Transform()->Position();
                const engine::Vector3 shadow = caster->localShadow->GetTransform()->Position();
                EXPECT_NEAR(shadow.y, box.y - 0.5f, 0.05f);
                EXPECT_NEAR((engine::Vector3(shadow.x, 0, shadow.z) - engine::Vector3(box.x, 0, box.z)).Magnitude(),
                            0.0f, 0.05f);
            }
            // The level is heard from Deriz (followed every physics step: once he stands after his landing, it is
            // where he is).
            RunUntil([] { return false; }, FrameCount(10));
            const engine::AudioListener* ear = engine::AudioListener::Active();
            ASSERT_NE(ear, nullptr);
            EXPECT_LT((ear->GetTransform()->Position() -
                       engine::GameObject::FindWithTag("Player")->GetTransform()->Position())
                          .Magnitude(),
                      0.05f);

            // The route scout, ready to run ahead of him.
            const ShowRoute* scout = engine::FindObjectOfType<ShowRoute>();
            ASSERT_NE(scout, nullptr);
            EXPECT_TRUE(scout->trailNode);
            EXPECT_TRUE(scout->sleepWalkerEntityMovement);

            // Once he walks (the first level waits for Deriz), prints lie ahead of him.
            const engine::Vector3 from = rir->GetTransform()->Position();
            bool walked = false, printed = false;
            RunUntil(
                [&] {
                    if (SleepwalkerState::CurrentState != Rir::Walking || WorldState::CurrentState != WS::Playing)
                        return false;
                    if ((rir->GetTransform()->Position() - from).Magnitude() > 1.0f) walked = true;
                    for (const engine::Ref<FootprintHandling>& print : prints->footprints)
                        if (print && print->IsShown() && print->Alpha() > 0.0f) printed = true;
                    return printed;
                },
                Seconds(5));
            if (walked) {
                EXPECT_TRUE(printed);
            }
            ++levels;
            director->LoadMenu();
            ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, FrameCount(1000)));
        }
    }
    EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace levelstest
