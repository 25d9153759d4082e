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
#include "engine/touch/TouchSprite.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/video/VideoPlayer.h"
#include "game/GameFixture.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/LevelCollection.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/level/audio/AudioManager.h"
#include "game/ui/cutscenes/CutsceneHandler.h"
#include "game/ui/cutscenes/CutsceneMoviePlayer.h"
#include "game/ui/cutscenes/ScenePart.h"
#include "game/ui/hud/IngameMenu.h"
#include "game/ui/hud/PauseButton.h"
#include "game/ui/hud/ToggleImage.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/layout/GUIScaleUtility.h"
#include "game/ui/menus/ControlSchemeMenu.h"
#include "game/ui/menus/LevelSelectMenu.h"
#include "game/ui/menus/MainMenuButtons.h"
#include "game/ui/menus/WorldSelectMenu.h"
#include "game/ui/touch/TouchStickControlNonAlloc.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;
using testsupport::Seconds;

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

// What the player holds: a pad; a mouse, whose left button the window also reports as a touch (as SDL does); a
// touch screen; or a keyboard (its arrows, Return and the `p` and `f` bindings).
enum class Hand { Pad, Mouse, Touch, Keyboard };

std::string Number(float v) { return std::to_string(v); }
std::string Point(engine::Vector2 p) { return Number(p.x) + " " + Number(p.y); }

// The game run in this process by the start-up road of the executable (app/Game.cpp), played as a player plays it:
// a pad's presses and pushes on the menus, the win screen and through the cutscenes, and each level's solution
// (tests/data/levels) from the moment the level reaches its short pause. The driver waits on what the player
// would see (a scene open, a menu shown, a level won) rather than counting frames, so a level of another length
// moves nothing after it.
class Player {
public:
    explicit Player(bool trace, Hand hand = Hand::Pad) : hand(hand), trace_(trace) {}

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
    // Frames (this fixture's, which wait on the transport) until done() holds, at most `limit`.
    bool RunUntil(const std::function<bool()>& done, testsupport::FrameSpan limit) {
        return testsupport::RunUntil(done, limit, [this] { Frame(); });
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
    // A pad button (or Return) pressed for a few frames, then the frames it takes to be seen as released.
    void Press() {
        if (hand == Hand::Keyboard) Play("0 key down return\n4 key up return\n");
        else Play("0 pad button south down\n4 pad button south up\n");
        Run(8);
    }
    // The left stick pushed all the way along x (negative: left) and let go, or the arrow key that way.
    void Push(float x) {
        if (hand == Hand::Keyboard) {
            const std::string key = x < 0.0f ? "left" : "right";
            Play("0 key down " + key + "\n6 key up " + key + "\n");
        } else {
            Play("0 pad stick left " + std::to_string(x) + " 0\n6 pad stick left 0 0\n");
        }
        Run(10);
    }
    // A press and release at a point of the screen (pixels from the bottom left) with the mouse's left button or a
    // finger, and the frames for it to be taken.
    void Tap(engine::Vector2 at) {
        if (hand == Hand::Mouse)
            Play("0 mouse move " + Point(at) + "\n1 mouse down 0\n1 touch 0 " + Point(at) +
                 "\n4 mouse up 0\n4 lift 0 " + Point(at) + "\n");
        else Play("0 touch 1 " + Point(at) + "\n3 lift 1 " + Point(at) + "\n");
        Run(8);
    }
    // The pointer put down at a point and held (from the next frame), or lifted there.
    void Hold(engine::Vector2 at) {
        if (hand == Hand::Mouse) Play("0 mouse move " + Point(at) + "\n0 mouse down 0\n0 touch 0 " + Point(at) + "\n");
        else Play("0 touch 1 " + Point(at) + "\n");
        Run(2);
    }
    void Lift(engine::Vector2 at) {
        if (hand == Hand::Mouse) Play("0 mouse up 0\n0 lift 0 " + Point(at) + "\n");
        else Play("0 lift 1 " + Point(at) + "\n");
        Run(2);
    }
    // Taps until the condition holds, waiting a second after each.
    bool TapUntil(const std::function<engine::Vector2()>& where, const std::function<bool()>& done, int taps = 10) {
        for (int i = 0; i < taps; ++i) {
            Tap(where());
            if (RunUntil(done, Seconds(1.0f))) return true;
        }
        return false;
    }

    // Presses until the condition holds (a press may come while a screen still fades in, and is then not taken),
    // waiting a second after each.
    bool PressUntil(const std::function<bool()>& done, int presses = 10) {
        for (int i = 0; i < presses; ++i) {
            Press();
            if (RunUntil(done, Seconds(1.0f))) return true;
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
    const Hand hand;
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
        std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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

// The studio's launcher, shown between the splash and the main menu.
bool LauncherShown() {
    auto* view = Find<Corvane::Launcher::LauncherView>();
    return view && view->IsShown();
}

std::string Selected() {
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    return selected ? selected->name : "";
}

// Where a retained-UI object is on the screen: its centre in pixels from the bottom left (its canvas is drawn over
// the screen in pixels).
engine::Vector2 UiCentre(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return {-1.0f, -1.0f};
    const std::array<engine::Vector3, 4> c = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// From the start to the main menu. The launcher shows after the splash; the player leaves it with the hand they
// hold: the pad's or the keyboard's confirm, or a tap or click on its start button.
bool ReachMainMenu(Player& player) {
    if (!player.RunUntil([] { return LauncherShown() || MainMenuAvailable(); }, Seconds(30))) return false;
    if (LauncherShown()) {
        const auto left = [] { return !LauncherShown(); };
        const bool pressed = player.hand == Hand::Pad || player.hand == Hand::Keyboard
                                 ? player.PressUntil(left)
                                 : player.TapUntil([] { return UiCentre("Start"); }, left);
        if (!pressed) return false;
    }
    return player.RunUntil(MainMenuAvailable, Seconds(60));
}

// The centre of a rectangle of the immediate-mode screens' virtual screen (stretched over the whole screen, y from
// the top) in screen pixels from the bottom left.
engine::Vector2 VirtualCentre(const engine::Rect& r) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return {(r.x + r.width * 0.5f) / GUIScaleUtility::WIDTH * w,
            h - (r.y + r.height * 0.5f) / GUIScaleUtility::HEIGHT * h};
}

// The same for a rectangle given as centre and size in percent of the virtual screen.
engine::Vector2 PercentCentre(const engine::Rect& centreAndSize) {
    return {centreAndSize.x * 0.01f * static_cast<float>(engine::Screen::Width()),
            (1.0f - centreAndSize.y * 0.01f) * static_cast<float>(engine::Screen::Height())};
}

// A level's solution (written for the pad: its stick and its south button) as the same play by the on-screen
// joystick: the stick held by a finger (or by the mouse's left button) at the knob's place for the pad's value,
// the action button a tap on the screen's right half (or, with the mouse, a right click, the hub's mouse Interact).
// The on-screen stick's value reaches the hub a frame after the finger moves, and a tap counts when the finger
// lifts, so each comes that much earlier than the pad's event.
std::string OnScreenSolution(const std::string& padScript, Hand hand, engine::Vector2 centre, float range,
                             engine::Vector2 tapAt) {
    std::vector<std::pair<int, std::string>> out;
    std::istringstream lines(padScript);
    std::string line;
    bool held = false;
    engine::Vector2 at = centre;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int frame = 0;
        std::string device, what;
        if (!(words >> frame >> device >> what) || device != "pad") continue;
        if (what == "stick") {
            std::string side;
            float x = 0.0f, y = 0.0f;
            words >> side >> x >> y;
            const int f = std::max(0, frame - 1);
            if (x == 0.0f && y == 0.0f) {
                if (!held) continue;
                held = false;
                if (hand == Hand::Mouse) out.emplace_back(f, "mouse up 0");
                out.emplace_back(f, "lift 0 " + Point(at));
                continue;
            }
            at = {centre.x + x * range, centre.y + y * range};
            if (hand == Hand::Mouse) {
                out.emplace_back(f, "mouse move " + Point(at));
                if (!held) out.emplace_back(f, "mouse down 0");
            }
            out.emplace_back(f, "touch 0 " + Point(at));
            held = true;
        } else if (what == "button") {
            std::string button, state;
            words >> button >> state;
            if (button != "south") continue;
            if (hand == Hand::Mouse) {
                out.emplace_back(frame, state == "down" ? "mouse down 1" : "mouse up 1");
            } else if (state == "down") {
                out.emplace_back(std::max(0, frame - 2), "touch 1 " + Point(tapAt));
                out.emplace_back(frame, "lift 1 " + Point(tapAt));
            }
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [frame, event] : out) text += std::to_string(frame) + " " + event + "\n";
    return text;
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
        // Each run starts as the program does, with the game's run-wide state fresh (the first level's camera
        // flight, the hub's mode, the virtual screen), whichever run this process played before.
        gametest::ResetGameStatics();
        ControllerHandler::ResetStatics();
        GUIScaleUtility::ResetStatics();
        AchievementUnlocker::ResetStatics();
        data = e2e::MakeTempDir("ulorra-whole");
        replay = e2e::MakeTempDir("ulorra-replay");
        options.headless = true;
        options.dataDir = data;
        // ULORRA_WHOLE_SIZE=960x720 (or any screen): the runs play on that screen instead of the default one.
        if (const char* size = std::getenv("ULORRA_WHOLE_SIZE"))
            if (std::sscanf(size, "%dx%d", &options.width, &options.height) != 2) options.width = options.height = 0;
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
        if (player.hand != Hand::Pad && player.hand != Hand::Keyboard) return ChooseWorldByPointer(player, world);
        ASSERT_TRUE(player.RunUntil(MainMenuAvailable, Seconds(60))) << "the main menu did not come";
        // In a fresh start the first push of the stick only wakes the menu's pad navigation, which keeps Play
        // selected; when it is awake already (back from the credits) the push moves on, and one back returns.
        player.Push(1.0f);
        if (Selected() != "Play") {
            player.Push(-1.0f);
            if (firstMenuPushMovedOn < 0) firstMenuPushMovedOn = 1;
        }
        if (firstMenuPushMovedOn < 0) firstMenuPushMovedOn = 0;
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

    // The same by taps (or clicks) where the screens draw their buttons: Play, on the first play the control-scheme
    // question (answered with the on-screen joystick, which plays the levels' solutions), the world's tile (the
    // HARD worlds on the second page, reached by its arrow), the first level.
    void ChooseWorldByPointer(Player& player, int world) {
        ASSERT_TRUE(player.RunUntil(MainMenuAvailable, Seconds(60))) << "the main menu did not come";
        auto* scheme = Find<ControlSchemeMenu>();
        auto* worlds = Find<WorldSelectMenu>();
        auto* levels = Find<LevelSelectMenu>();
        ASSERT_TRUE(scheme && worlds && levels);
        ASSERT_TRUE(
            player.TapUntil([] { return UiCentre("Play"); }, [&] { return scheme->showMenu || worlds->showMenu; }))
            << "Play did not go on";
        if (scheme->showMenu) {
            ASSERT_TRUE(player.RunUntil([&] { return !scheme->fading; }, Seconds(5)));
            const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
            const engine::Rect stick =
                wide ? scheme->onscreenControllerRectangle16x10 : scheme->onscreenControllerRectangle4x3;
            ASSERT_TRUE(player.TapUntil([&] { return PercentCentre(stick); }, [&] { return worlds->showMenu; }))
                << "the on-screen joystick was not taken";
            EXPECT_TRUE(ControllerHandler::useVirtualJoystick);
        }
        ASSERT_TRUE(player.RunUntil([&] { return worlds->showMenu && !worlds->fading; }, Seconds(5)));
        if (world >= 2) {
            ASSERT_TRUE(player.TapUntil([&] { return VirtualCentre(worlds->internalRightArrowRectangle); },
                                        [&] { return worlds->swipeOffset == worlds->screenOffset; }))
                << "the second page did not come";
        }
        ASSERT_TRUE(player.TapUntil([&] { return VirtualCentre(worlds->internalWorldRectangles[world]); },
                                    [&] { return levels->showMenu && !levels->fading; }))
            << "the world " << world << " was not chosen";
        ASSERT_EQ(levels->GetSelectedWorld(), world);
        ASSERT_TRUE(player.TapUntil([&] { return VirtualCentre(levels->LevelButtonRect(0)); },
                                    [] { return ActiveScene() != SceneManager::MAIN_MENU; }))
            << "the first level of world " << world << " was not chosen";
    }

    // A press of the pad's button (or the key bound to the same action), or a tap on a retained-UI object of the
    // HUD.
    void PressHud(Player& player, const char* padButton, const char* key, const char* object) {
        if (player.hand == Hand::Keyboard) {
            player.Play(std::string("0 key down ") + key + "\n3 key up " + key + "\n");
            player.Run(8);
        } else if (player.hand == Hand::Pad) {
            player.Play(std::string("0 pad button ") + padButton + " down\n3 pad button " + padButton + " up\n");
            player.Run(8);
        } else {
            player.Tap(UiCentre(object));
        }
    }

    // Waits for the level to reach its short pause, plays its solution to the win and goes on with the next-level
    // bar's button. With `pauseAndFastForward`, once the solution has played the level is paused and resumed
    // with the HUD's pause button (the pad's menu button) and then sped to its end with the fast-forward button
    // held (the pad's upper button).
    void PlayLevel(Player& player, const Level& level, bool hard, bool pauseAndFastForward) {
        SCOPED_TRACE(level.Name + (hard ? " HARD" : ""));
        // Through its cutscene, which plays to its end.
        ASSERT_TRUE(player.RunUntil(
            [&] { return ActiveScene() == level.Name && WorldState::CurrentState == WS::ShortPause; }, Seconds(120)))
            << "the level did not start; the scene is " << ActiveScene();
        // The director plays it as this world's level (the HARD worlds share the scenes of the normal ones).
        SceneManager* director = SceneManager::Instance();
        EXPECT_EQ(director->CurrentLevel(), director->GetLevel(level.WorldID, level.ID));
        EXPECT_EQ(SceneManager::IsHard(), hard);
        std::ifstream file(SolutionPath(level.Name, hard));
        ASSERT_TRUE(file.good()) << "no solution " << SolutionPath(level.Name, hard);
        std::stringstream solution;
        solution << file.rdbuf();
        std::string script = solution.str();
        if (player.hand == Hand::Touch || player.hand == Hand::Mouse) {
            auto* stick = Find<TouchStickControlNonAlloc>();
            ASSERT_TRUE(stick && stick->ring.IsCreated()) << "the on-screen joystick is not shown";
            const float range = engine::TouchSprite::UnitsToPixels(stick->knobRange, stick->offsetUnitType);
            const engine::Vector2 tapAt(0.75f * static_cast<float>(engine::Screen::Width()),
                                        0.4f * static_cast<float>(engine::Screen::Height()));
            script = OnScreenSolution(script, player.hand, stick->ResetPosition(), range, tapAt);
        }
        engine::ScriptedInput parsed;
        std::string error;
        ASSERT_TRUE(parsed.Parse(script, &error)) << error;
        const int solutionEnd = player.FrameCount() + parsed.LastFrame();
        ASSERT_TRUE(player.Play(script, &error)) << error;
        const auto ended = [] {
            const WS s = WorldState::CurrentState;
            return s == WS::Outro || s == WS::YouWin || s == WS::GameOver;
        };
        bool outro = false;
        if (pauseAndFastForward) {
            ASSERT_TRUE(
                player.RunUntil([&] { return player.FrameCount() > solutionEnd + 5 || ended(); }, Seconds(240)));
            // The HUD is up in the short pause before Rir sets off and while he walks.
            ASSERT_TRUE(WorldState::CurrentState == WS::ShortPause || WorldState::CurrentState == WS::Playing)
                << "the level ended before its solution had played";
            auto* pause = Find<PauseButton>();
            ASSERT_NE(pause, nullptr);
            PressHud(player, "start", "p", "Pause Button");
            EXPECT_TRUE(pause->IsPaused());
            EXPECT_TRUE(TimeManager::IsPaused());
            player.Run(30);
            if (player.hand == Hand::Keyboard) {
                // The pause bar by its arrows: Retry has the focus, Main Menu and Sound follow; Space on Sound
                // switches the sound off and its picture with it, and a second press back on.
                ASSERT_TRUE(player.RunUntil([] { return Selected() == "Retry"; }, Seconds(2))) << Selected();
                player.Push(1.0f);
                EXPECT_EQ(Selected(), "Main Menu");
                player.Push(1.0f);
                ASSERT_EQ(Selected(), "Sound");
                auto* soundImage = engine::GameObject::Find("Sound")->GetComponent<ToggleImage>();
                player.Play("0 key down space\n3 key up space\n");
                player.Run(8);
                EXPECT_FALSE(AudioManager::active);
                EXPECT_FALSE(soundImage->On());
                player.Press();
                EXPECT_TRUE(AudioManager::active);
                EXPECT_TRUE(soundImage->On());
            }
            PressHud(player, "start", "p", "Pause Button");
            EXPECT_FALSE(pause->IsPaused());
            EXPECT_FALSE(TimeManager::IsPaused());
            if (player.hand == Hand::Pad) player.Play("0 pad button north down\n");
            else if (player.hand == Hand::Keyboard) player.Play("0 key down f\n");
            else player.Hold(UiCentre("Fast Forward Button"));
            EXPECT_TRUE(player.RunUntil([] { return TimeManager::FastForward(); }, Seconds(1))) << "fast forward did "
                                                                                                   "not start";
            ASSERT_TRUE(player.RunUntil([&] { return ended(); }, Seconds(240)));
            if (WorldState::CurrentState == WS::Outro) outro = true;
            if (player.hand == Hand::Pad) player.Play("0 pad button north up\n");
            else if (player.hand == Hand::Keyboard) player.Play("0 key up f\n");
            else player.Lift(UiCentre("Fast Forward Button"));
        }
        ASSERT_TRUE(player.RunUntil(
            [&] {
                if (WorldState::CurrentState == WS::Outro) outro = true;
                return WorldState::CurrentState == WS::YouWin || WorldState::CurrentState == WS::GameOver;
            },
            Seconds(240)))
            << "the level was neither won nor lost";
        ASSERT_EQ(WorldState::CurrentState, WS::YouWin);
        EXPECT_TRUE(outro);
        EXPECT_TRUE(director->GetLevel(level.WorldID, level.ID)->IsComplete());
        if (player.hand == Hand::Pad || player.hand == Hand::Keyboard) {
            // The win opens the next-level bar with its one button selected for the pad and the keyboard.
            ASSERT_TRUE(player.RunUntil([] { return Selected() == "Next Level"; }, Seconds(10))) << Selected();
            ASSERT_TRUE(player.PressUntil([&] { return ActiveScene() != level.Name; })) << "the next-level button did "
                                                                                           "not go on";
        } else {
            // The bar slides up with its one button; a tap on it goes on.
            ASSERT_TRUE(player.RunUntil(
                [] {
                    auto* bar = Find<IngameMenu>();
                    return bar && bar->MenuShown() && !bar->IsMoving();
                },
                Seconds(10)));
            ASSERT_TRUE(
                player.TapUntil([] { return UiCentre("Next Level"); }, [&] { return ActiveScene() != level.Name; }))
                << "the next-level button did not take the " << (player.hand == Hand::Mouse ? "click" : "touch");
        }
    }

    // Every world in the table's order, from the menu (or from the last level of the world before), with the pause
    // and fast-forward buttons pressed in each world's first level, and back to the menu after the credits.
    void PlayEveryWorld(Player& player, const LevelCollection& table) {
        for (const World& world : table.Worlds) {
            SCOPED_TRACE(world.Name);
            // A world that follows one without credits is reached from its last level; the others from the menu.
            if (world.ID == 0 || table.Worlds[world.ID - 1].EndWithcredits) ChooseWorld(player, world.ID);
            if (HasFatalFailure()) return;
            for (const Level& level : world.Levels) {
                PlayLevel(player, level, world.Hard, level.ID == 0);
                if (HasFatalFailure()) return;
            }
            if (world.EndWithcredits) {
                ASSERT_TRUE(player.RunUntil(MainMenuAvailable, Seconds(300))) << "the credits did not end in the main "
                                                                                 "menu";
            }
        }
    }

    // What every whole run must show: the scenes in the table's order, each cutscene whole, every world complete,
    // and a log without errors, unexpected scene changes or refused requests.
    void ExpectTheWholeRoad(const Player& player, const LevelCollection& table, const engine::LogCapture& log) {
        EXPECT_EQ(player.scenes, ExpectedRoad(table));
        // Each cutscene played its whole course (none was skipped or cut short by something else).
        for (const Player::Cutscene& c : player.cutscenes) {
            EXPECT_GT(c.course, 0.0f) << c.scene;
            // Its last frame may fall a frame short of the whole course on the 60 Hz clock.
            EXPECT_GE(c.frames + 1, static_cast<int>(c.course * 60.0f)) << c.scene;
        }
        for (const World& world : SceneManager::Instance()->GameLevelCollection.Worlds)
            EXPECT_TRUE(world.Completed) << world.Name;
        for (const std::string& line : log.Texts(engine::LogLevel::Error)) ADD_FAILURE() << line;
        EXPECT_FALSE(log.Contains("Level change was unexpected.")) << "a scene changed behind the director";
        EXPECT_FALSE(log.Contains("ignored: a scene change is already under way")) << "a request was lost";
    }

    // The whole game from the start scene to the menu after the last credits with one hand.
    void PlayTheWholeGame(Hand hand) {
        engine::LogCapture log(std::getenv("ULORRA_WHOLE_TRACE") == nullptr);
        Start();
        Player player(std::getenv("ULORRA_WHOLE_TRACE") != nullptr, hand);
        ASSERT_TRUE(ReachMainMenu(player)) << "the main menu did not come";
        const LevelCollection table = LevelCollection::Generate();
        PlayEveryWorld(player, table);
        Stop();
        ExpectTheWholeRoad(player, table, log);
    }

    // Whether the menu's first push of this process's run moved off Play (the pad's navigation was awake already,
    // as after a pad press on the launcher), so the next start's script pushes back the same way.
    int firstMenuPushMovedOn = -1;
    std::string data;
    std::string replay;  // the game binary's folder
    app::Options options;
    bool running = false;
};

// The whole game played through in this process as the executable runs it, by the pad alone, on the virtual
// clock: the start-up road, the four worlds in order with their cutscenes (the pause and fast forward used in each
// world's first level), the final cutscene, the credits and back to the menu, twice (the HARD worlds are chosen on
// the world selection). The same input, as one script of
// absolute frames, then plays the game binary through on a fresh folder; the binary started again on that folder
// reads the progress, and the save says every world is complete.
TEST_F(WholeGame, EveryWorldPlayedThroughByThePadAndTheNextStartSeesItComplete) {
    engine::LogCapture log(std::getenv("ULORRA_WHOLE_TRACE") == nullptr);
    Start();
    Player player(std::getenv("ULORRA_WHOLE_TRACE") != nullptr);
    player.Play("0 pad connect Test Pad\n");
    ASSERT_TRUE(ReachMainMenu(player)) << "the main menu did not come";
    const int menuFrame = player.FrameCount();
    // The road to the menu (the pad's connection and its press on the launcher), for the next start to take too.
    const std::string toMenu = player.RecordedScript();

    const LevelCollection table = LevelCollection::Generate();
    PlayEveryWorld(player, table);
    const std::string whole = player.RecordedScript();
    const int frames = player.FrameCount();
    Stop();
    ExpectTheWholeRoad(player, table, log);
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
    if (const char* keep = std::getenv("ULORRA_WHOLE_SCRIPT"))
        std::filesystem::copy_file(script, keep, std::filesystem::copy_options::overwrite_existing);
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
    next << toMenu;
    push("1");  // wakes the menu's pad navigation, or moves off Play when it is awake
    if (firstMenuPushMovedOn == 1) push("-1");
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

// The whole game again by touch alone: the menus' buttons, tiles and bars tapped where they are drawn, the levels
// played with the on-screen joystick that the first play's control-scheme question offers, the pause and
// fast-forward buttons of the HUD pressed in every world. A screen that takes no touch stops the run.
TEST_F(WholeGame, EveryWorldPlayedThroughByTouchAlone) { PlayTheWholeGame(Hand::Touch); }

// And by the mouse alone, as the window reports it: a left button press is also a touch; the action button is the
// right button, the hub's mouse Interact.
TEST_F(WholeGame, EveryWorldPlayedThroughByTheMouseAlone) { PlayTheWholeGame(Hand::Mouse); }

// And by the keyboard on every screen: the arrows and Return on the menus, the cutscenes and the next-level bar,
// `p` and `f` in the levels. The touch build gives the keyboard no pick-up, so each level's solution is the pad's.
TEST_F(WholeGame, EveryScreenPlayedThroughByTheKeyboard) { PlayTheWholeGame(Hand::Keyboard); }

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
    Player drawn(false, Hand::Keyboard);
    ASSERT_TRUE(ReachMainMenu(drawn));
    const engine::Rect credits = ScreenRect("Credits");
    ASSERT_GT(credits.width, 0.0f);
    Stop();
    // The next start as in a fresh process: the screen forgets the drawing's size.
    engine::Screen::Reset();

    options.screenshot.clear();
    Start();
    Player headless(false, Hand::Keyboard);
    ASSERT_TRUE(ReachMainMenu(headless));
    const engine::Rect placed = ScreenRect("Credits");
    EXPECT_EQ(placed.x, credits.x);
    EXPECT_EQ(placed.y, credits.y);
    EXPECT_EQ(placed.width, credits.width);
    EXPECT_EQ(placed.height, credits.height);
    const engine::Vector2 at = credits.Center();
    headless.Play("0 mouse move " + std::to_string(at.x) + " " + std::to_string(at.y) +
                  "\n2 mouse down 0\n4 mouse up 0\n");
    EXPECT_TRUE(headless.RunUntil([] { return ActiveScene() == SceneManager::CREDITS; }, Seconds(10))) << ActiveScene();
}

}  // namespace
