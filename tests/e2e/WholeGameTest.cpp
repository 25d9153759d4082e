#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/Process.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "game/flow/LevelCollection.h"
#include "game/flow/PersistenceManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/WorldState.h"
#include "game/ui/CutsceneHandler.h"
#include "game/ui/CutsceneMoviePlayer.h"
#include "game/ui/LevelSelectMenu.h"
#include "game/ui/MainMenuButtons.h"
#include "game/ui/ScenePart.h"
#include "game/ui/WorldSelectMenu.h"

namespace {

using WS = WorldState::State;

std::string ActiveScene() {
    engine::Scene* scene = engine::Scenes::Active();
    return scene ? scene->Name() : "";
}

std::string SolutionPath(const std::string& scene, bool hard) {
    return std::string(ULORRA_TEST_DATA) + "/levels/" + scene + (hard ? " HARD" : "") + ".input";
}

template <class T>
T* Find() {
    return engine::FindObjectOfType<T>();
}

// The game run in this process by the start-up road of the executable (app/Game.cpp), played as a player plays it:
// a pad's presses and pushes on the menus, the win screen and through the cutscenes, and each level's solution
// (tests/data/levels) from the moment the level reaches its short pause. The driver waits on what the player
// would see (a scene open, a menu shown, a level won) rather than counting frames, so a level of another length
// moves nothing after it.
class Player {
public:
    explicit Player(bool trace) : trace_(trace) {}

    // A cutscene's stay: how long it was the active scene, and how long its own course lasts (its film's length,
    // or the sum of its camera segments).
    struct Cutscene {
        std::string scene;
        int frames = 0;
        float course = 0.0f;
    };

    // One frame; notes each scene as it becomes active, and how long each cutscene stays.
    void Frame() {
        engine::Runtime::Get().Frame();
        ++frame_;
        const std::string scene = ActiveScene();
        if (scene != lastScene_) {
            lastScene_ = scene;
            if (scene != SceneManager::LOAD) scenes.push_back(scene);
            if (trace_) std::printf("frame %7d scene %s\n", frame_, scene.c_str());
            inCutscene_ = Find<CutsceneHandler>() || Find<CutsceneMoviePlayer>();
            if (inCutscene_) cutscenes.push_back({scene});
        }
        if (inCutscene_) {
            Cutscene& c = cutscenes.back();
            ++c.frames;
            if (CutsceneMoviePlayer* movie = Find<CutsceneMoviePlayer>())
                if (movie->videoPlayer) c.course = static_cast<float>(movie->videoPlayer->Length());
            if (CutsceneHandler* handler = Find<CutsceneHandler>()) {
                // A segment runs from one part to the next for the first one's time: the last part only arrives.
                c.course = 0.0f;
                for (size_t i = 0; i + 1 < handler->sceneParts.size(); ++i)
                    if (handler->sceneParts[i]) c.course += handler->sceneParts[i]->timeToNext;
            }
        }
    }
    // Frames until done() holds, at most `seconds` of game frames (60 a second); false when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = static_cast<int>(seconds * 60.0f); i > 0; --i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Plays a script (its text form) from the next frame on; it replaces whatever played before. False, with the
    // parser's error, for a bad script.
    bool Play(const std::string& text, std::string* error = nullptr) {
        auto script = std::make_shared<engine::ScriptedInput>();
        if (!script->Parse(text, error)) return false;
        engine::Input::SetScript(script);
        Record(text);
        return true;
    }
    // A pad button pressed for a few frames, then the frames it takes to be seen as released.
    void Press() {
        Play("0 pad button south down\n4 pad button south up\n");
        Run(8);
    }
    // The left stick pushed all the way along x (negative: left) and let go.
    void Push(float x) {
        Play("0 pad stick left " + std::to_string(x) + " 0\n6 pad stick left 0 0\n");
        Run(10);
    }
    // Presses until the condition holds (a press may come while a screen still fades in, and is then not taken),
    // waiting a second after each.
    bool PressUntil(const std::function<bool()>& done, int presses = 10) {
        for (int i = 0; i < presses; ++i) {
            Press();
            if (RunUntil(done, 1.0f)) return true;
        }
        return false;
    }

    int FrameCount() const { return frame_; }
    // Everything played so far as one script of absolute frames, as `ulorra --input` plays it from its first frame:
    // a script started after F frames gives its events at F + n, until the next one takes over.
    std::string RecordedScript() const {
        std::string out;
        for (const auto& [frame, event] : recorded_) out += std::to_string(frame) + " " + event + "\n";
        return out;
    }
    std::vector<std::string> scenes;  // every scene that became active, in order, the loading scene left out
    std::vector<Cutscene> cutscenes;

private:
    void Record(const std::string& text) {
        while (!recorded_.empty() && recorded_.back().first >= frame_) recorded_.pop_back();
        std::vector<std::pair<int, std::string>> events;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line[start] == '#') continue;
            const size_t space = line.find(' ', start);
            events.emplace_back(frame_ + std::stoi(line.substr(start, space - start)), line.substr(space + 1));
        }
        // A script's lines may come in any frame order; those of one frame keep theirs.
        std::stable_sort(events.begin(), events.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        recorded_.insert(recorded_.end(), events.begin(), events.end());
    }

    bool trace_;
    std::vector<std::pair<int, std::string>> recorded_;
    int frame_ = 0;
    std::string lastScene_;
    bool inCutscene_ = false;
};

bool MainMenuAvailable() {
    MainMenuButtons* buttons = Find<MainMenuButtons>();
    return ActiveScene() == SceneManager::MAIN_MENU && buttons && buttons->IsAvailable();
}

std::string Selected() {
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    return selected ? selected->name : "";
}

// Every scene the player meets from the start to the menu after the last world's credits, the loading scene left
// out: the start-up road, then each world's levels in order, each after its cutscene, and after a world that ends
// with the credits the final cutscene, the credits and the main menu.
std::vector<std::string> ExpectedRoad(const LevelCollection& table) {
    std::vector<std::string> road = {SceneManager::INIT_SCENE, SceneManager::SPLASH, SceneManager::MAIN_MENU};
    for (const World& world : table.Worlds) {
        for (const Level& level : world.Levels) {
            if (level.Cutscene) road.push_back(*level.Cutscene);
            road.push_back(level.Name);
        }
        if (world.EndWithcredits)
            road.insert(road.end(), {SceneManager::FINAL_CUTSCENE, SceneManager::CREDITS, SceneManager::MAIN_MENU});
    }
    return road;
}

// The director's trace of the same road: each level and cutscene loaded in the table's order, and after a world
// with the credits the final cutscene and the credits.
std::vector<std::string> DirectorRoad(const LevelCollection& table) {
    std::vector<std::string> road;
    for (const World& world : table.Worlds) {
        for (const Level& level : world.Levels) {
            if (level.Cutscene) road.push_back("Load Scene Async " + *level.Cutscene);
            road.push_back("Load Scene Async " + level.Name);
        }
        if (world.EndWithcredits) {
            road.push_back(std::string("Load Scene ") + SceneManager::FINAL_CUTSCENE);
            road.push_back(std::string("Load Scene Async ") + SceneManager::CREDITS);
        }
    }
    return road;
}

// Each line in order in the output (other lines may come between); names the first one missing.
std::string MissingInOrder(const std::string& output, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = output.find(line, at);
        if (found == std::string::npos) return line;
        at = found + line.size();
    }
    return "";
}

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override {
        data = e2e::MakeTempDir("ulorra-whole");
        replay = e2e::MakeTempDir("ulorra-replay");
        options.headless = true;
        options.dataDir = data;
    }
    void TearDown() override {
        if (running) app::StopGame();
        engine::Input::Reset();
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(replay);
    }

    void Start() {
        bool settingsOk = false;
        ASSERT_TRUE(app::StartGame(options, settingsOk));
        running = true;
        ASSERT_TRUE(settingsOk);
        ASSERT_TRUE(app::OpenFirstScene(options));
    }
    void Stop() {
        running = false;
        app::StopGame();
    }

    // From the main menu through Play and the world selection to the world's first level (its cutscene first).
    void ChooseWorld(Player& player, int world) {
        ASSERT_TRUE(player.RunUntil(MainMenuAvailable, 60)) << "the main menu did not come";
        // In a fresh start the first push of the stick only wakes the menu's pad navigation, which keeps Play
        // selected; when it is awake already (back from the credits) the push moves on, and one back returns.
        player.Push(1.0f);
        if (Selected() != "Play") player.Push(-1.0f);
        ASSERT_EQ(Selected(), "Play");
        ASSERT_TRUE(player.PressUntil([] { return Find<WorldSelectMenu>() && Find<WorldSelectMenu>()->showMenu; }))
            << "Play did not open the world selection";
        WorldSelectMenu* worlds = Find<WorldSelectMenu>();
        // The first press shows the pad's highlight on the first world; each push right moves it one world on.
        player.Press();
        ASSERT_EQ(worlds->worldSelected, 0);
        for (int i = 0; i < world; ++i) player.Push(1.0f);
        ASSERT_EQ(worlds->worldSelected, world);
        ASSERT_TRUE(player.PressUntil([] { return Find<LevelSelectMenu>() && Find<LevelSelectMenu>()->showMenu; }))
            << "the world " << world << " was not chosen";
        // The level selection opens on the level after the world's last complete one: here its first.
        ASSERT_EQ(Find<LevelSelectMenu>()->levelSelected, 0);
        ASSERT_TRUE(player.PressUntil([] { return ActiveScene() != SceneManager::MAIN_MENU; }))
            << "the first level of world " << world << " was not chosen";
    }

    // Waits for the level to reach its short pause, plays its solution to the win and goes on with the next-level
    // bar's button.
    void PlayLevel(Player& player, const Level& level, bool hard) {
        SCOPED_TRACE(level.Name + (hard ? " HARD" : ""));
        // Through its cutscene, which plays to its end.
        ASSERT_TRUE(player.RunUntil(
            [&] { return ActiveScene() == level.Name && WorldState::CurrentState == WS::ShortPause; }, 120))
            << "the level did not start; the scene is " << ActiveScene();
        // The director plays it as this world's level (the HARD worlds share the scenes of the normal ones).
        SceneManager* director = SceneManager::Instance();
        EXPECT_EQ(director->CurrentLevel(), director->GetLevel(level.WorldID, level.ID));
        EXPECT_EQ(SceneManager::IsHard(), hard);
        std::ifstream file(SolutionPath(level.Name, hard));
        ASSERT_TRUE(file.good()) << "no solution " << SolutionPath(level.Name, hard);
        std::stringstream solution;
        solution << file.rdbuf();
        std::string error;
        ASSERT_TRUE(player.Play(solution.str(), &error)) << error;
        bool outro = false;
        ASSERT_TRUE(player.RunUntil(
            [&] {
                if (WorldState::CurrentState == WS::Outro) outro = true;
                return WorldState::CurrentState == WS::YouWin || WorldState::CurrentState == WS::GameOver;
            },
            240))
            << "the level was neither won nor lost";
        ASSERT_EQ(WorldState::CurrentState, WS::YouWin);
        EXPECT_TRUE(outro);
        EXPECT_TRUE(director->GetLevel(level.WorldID, level.ID)->IsComplete());
        // The win opens the next-level bar with its one button selected for the pad.
        ASSERT_TRUE(player.RunUntil([] { return Selected() == "Next Level"; }, 10)) << Selected();
        ASSERT_TRUE(player.PressUntil([&] { return ActiveScene() != level.Name; }))
            << "the next-level button did not go on";
    }

    std::string data;
    std::string replay;  // the game binary's folder
    app::Options options;
    bool running = false;
};

// The whole game played through in this process as the executable runs it, by the pad alone, on the virtual
// clock: the start-up road, the four worlds in order with their cutscenes, the final cutscene, the credits and
// back to the menu, twice (the HARD worlds are chosen on the world selection). The same input, as one script of
// absolute frames, then plays the game binary through on a fresh folder; the binary started again on that folder
// reads the progress, and the save says every world is complete.
TEST_F(WholeGame, EveryWorldPlayedThroughByThePadAndTheNextStartSeesItComplete) {
    engine::LogCapture log(std::getenv("ULORRA_WHOLE_TRACE") == nullptr);
    Start();
    Player player(std::getenv("ULORRA_WHOLE_TRACE") != nullptr);
    player.Play("0 pad connect Test Pad\n");
    ASSERT_TRUE(player.RunUntil(MainMenuAvailable, 60)) << "the main menu did not come";
    const int menuFrame = player.FrameCount();

    const LevelCollection table = LevelCollection::Generate();
    for (const World& world : table.Worlds) {
        SCOPED_TRACE(world.Name);
        // A world that follows one without credits is reached from its last level; the others from the menu.
        if (world.ID == 0 || table.Worlds[world.ID - 1].EndWithcredits) ChooseWorld(player, world.ID);
        if (HasFatalFailure()) break;
        for (const Level& level : world.Levels) {
            PlayLevel(player, level, world.Hard);
            if (HasFatalFailure()) break;
        }
        if (HasFatalFailure()) break;
        if (world.EndWithcredits) {
            ASSERT_TRUE(player.RunUntil(MainMenuAvailable, 300)) << "the credits did not end in the main menu";
        }
    }
    EXPECT_EQ(player.scenes, ExpectedRoad(table));
    // Each cutscene played its whole course (none was skipped or cut short by something else).
    for (const Player::Cutscene& c : player.cutscenes) {
        EXPECT_GT(c.course, 0.0f) << c.scene;
        // Its last frame may fall a frame short of the whole course on the 60 Hz clock.
        EXPECT_GE(c.frames + 1, static_cast<int>(c.course * 60.0f)) << c.scene;
    }
    for (const World& world : SceneManager::Instance()->GameLevelCollection.Worlds)
        EXPECT_TRUE(world.Completed) << world.Name;
    const std::string whole = player.RecordedScript();
    const int frames = player.FrameCount();
    Stop();
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
    EXPECT_FALSE(log.Contains("Level change was unexpected.")) << "a scene changed behind the director";
    EXPECT_FALSE(log.Contains("ignored: a scene change is already under way")) << "a request was lost";
    if (HasFailure()) return;

    // The same play as one input script of absolute frames, made from this run's anchors and the solution files as
    // they are now, played by the game binary on a fresh folder: on the virtual clock it is the same game. The
    // director's trace (setting "Debug", which changes nothing else) shows its road.
    engine::PreferenceStore::Reset();
    ASSERT_TRUE(engine::PreferenceStore::Open(replay));
    engine::PreferenceStore::SetInt("Debug", 1);
    ASSERT_TRUE(engine::PreferenceStore::Save());
    engine::PreferenceStore::Reset();
    const std::string script = replay + "/whole-game.input";
    std::ofstream(script) << whole;
    if (const char* keep = std::getenv("ULORRA_WHOLE_SCRIPT")) std::filesystem::copy_file(
        script, keep, std::filesystem::copy_options::overwrite_existing);
    const e2e::ProcessResult played =
        e2e::RunGame({"--headless", "--frames", std::to_string(frames), "--data-dir", replay, "--input", script});
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("Error"), std::string::npos) << played.output;
    EXPECT_EQ(MissingInOrder(played.output, DirectorRoad(table)), "") << played.output;

    // The next start, by the game binary on that folder: it reads the saved progress, and that progress opens the
    // last world (locked in a fresh game) and its last level (locked until the one before is complete), chosen by
    // the pad on the same menus from the moment the menu came in this run.
    const World& last = table.Worlds.back();
    std::ofstream next(replay + "/next-start.input");
    int at = menuFrame + 30;
    auto push = [&](const char* x) {
        next << at << " pad stick left " << x << " 0\n" << at + 6 << " pad stick left 0 0\n";
        at += 20;
    };
    auto press = [&](int wait) {
        next << at << " pad button south down\n" << at + 4 << " pad button south up\n";
        at += wait;
    };
    next << "0 pad connect Test Pad\n";
    push("1");  // wakes the menu's pad navigation
    press(90);  // Play
    press(30);  // the highlight on the first world
    for (int i = 0; i < last.ID; ++i) push("1");
    press(90);  // the last world
    for (size_t i = 1; i < last.Levels.size(); ++i) push("1");
    press(0);  // its last level
    next.close();
    const e2e::ProcessResult started = e2e::RunGame({"--headless", "--frames", std::to_string(at + 300), "--data-dir",
                                                     replay, "--input", replay + "/next-start.input"});
    EXPECT_EQ(started.exitCode, 0) << started.output;
    const std::string loadLast = "Load Scene Async " + last.Levels.back().Name;
    const size_t loaded = started.output.find("Loaded saved progress");
    EXPECT_NE(loaded, std::string::npos) << started.output;
    EXPECT_NE(started.output.find(loadLast, loaded), std::string::npos) << started.output;
    EXPECT_EQ(started.output.find("Error"), std::string::npos) << started.output;

    // And the save it leaves, read by the game's own code, still says every world is complete.
    options.dataDir = replay;
    bool settingsOk = false;
    ASSERT_TRUE(app::StartGame(options, settingsOk));
    running = true;
    LevelCollection stored;
    ASSERT_TRUE(PersistenceManager::GameData().TryLoadAutoSave(stored));
    stored.Update();
    ASSERT_EQ(stored.Worlds.size(), table.Worlds.size());
    for (const World& world : stored.Worlds) EXPECT_TRUE(world.Completed) << world.Name;
}

// Where a button of the interface is on the screen (bottom-left origin, screen pixels).
engine::Rect ScreenRect(const char* name) {
    engine::GameObject* button = engine::GameObject::Find(name);
    if (!button) return {};
    const std::array<engine::Vector3, 4> c = button->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

// A run that draws (here offscreen, as the screenshots are taken) and a headless run lay the main menu out on the
// same screen, so a click scripted where a button is drawn presses that button headless too.
TEST_F(WholeGame, AClickWhereAButtonIsDrawnPressesItHeadless) {
    options.screenshot = data + "/menu.png";
    bool settingsOk = false;
    ASSERT_TRUE(app::StartGame(options, settingsOk));
    running = true;
    if (!app::OpenFirstScene(options)) {
        running = false;
        GTEST_SKIP() << "no offscreen drawing here";
    }
    Player drawn(false);
    ASSERT_TRUE(drawn.RunUntil(MainMenuAvailable, 60));
    const engine::Rect credits = ScreenRect("Credits");
    ASSERT_GT(credits.width, 0.0f);
    Stop();
    // The next start as in a fresh process: the screen forgets the drawing's size.
    engine::Screen::Reset();

    options.screenshot.clear();
    Start();
    Player headless(false);
    ASSERT_TRUE(headless.RunUntil(MainMenuAvailable, 60));
    const engine::Rect placed = ScreenRect("Credits");
    EXPECT_EQ(placed.x, credits.x);
    EXPECT_EQ(placed.y, credits.y);
    EXPECT_EQ(placed.width, credits.width);
    EXPECT_EQ(placed.height, credits.height);
    const engine::Vector2 at = credits.Center();
    headless.Play("0 mouse move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n2 mouse down 0\n4 mouse up 0\n");
    EXPECT_TRUE(headless.RunUntil([] { return ActiveScene() == SceneManager::CREDITS; }, 10)) << ActiveScene();
}

}  // namespace
