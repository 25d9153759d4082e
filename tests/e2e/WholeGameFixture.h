#pragma once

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

namespace wholegame {

using testsupport::Seconds;

using WS = WorldState::State;

inline std::string ActiveScene() {
    engine::Scene* scene = engine::Scenes::Active();
    return scene ? scene->Name() : "";
}

inline std::string SolutionPath(const std::string& scene, bool hard) {
    return std::string(ULORRA_TEST_DATA) + "/levels/" + scene + (hard ? " HARD" : "") + ".input";
}

template <class T>
T* Find() {
    return engine::FindObjectOfType<T>();
}

// What the player holds: a pad; a mouse, whose left button the window also reports as a touch (as SDL does); a
// touch screen; or a keyboard (its arrows, Return and the `p` and `f` bindings).
enum class Hand { Pad, Mouse, Touch, Keyboard };

inline std::string Number(float v) { return std::to_string(v); }
inline std::string Point(engine::Vector2 p) { return Number(p.x) + " " + Number(p.y); }

// The game run in this process by the start-up road of the executable (app/Game.cpp), played as a player plays it:
// a pad's presses and pushes on the menus, the win screen and through the cutscenes, and each level's solution
// (tests/data/levels) from the moment the level reaches its short pause. The driver waits on what the player
// would see (a scene open, a menu shown, a level won) rather than counting frames, so a level of another length
// moves nothing after it.
class Player {
public:
    explicit Player(bool trace, Hand hand = Hand::Pad);

    // A cutscene's stay: how long it was the active scene, and how long its own course lasts (its film's length,
    // or the sum of its camera segments).
    struct Cutscene {
        std::string scene;
        int frames = 0;
        float course = 0.0f;
    };

    // One frame; notes each scene as it becomes active, and how long each cutscene stays.
    void Frame();
    // Frames (this fixture's, which wait on the transport) until done() holds, at most `limit`.
    bool RunUntil(const std::function<bool()>& done, testsupport::FrameSpan limit);
    void Run(int frames);
    // Plays a script (its text form) from the next frame on; it replaces whatever played before. False, with the
    // parser's error, for a bad script.
    bool Play(const std::string& text, std::string* error = nullptr);
    // A pad button (or Return) pressed for a few frames, then the frames it takes to be seen as released.
    void Press();
    // The left stick pushed all the way along x (negative: left) and let go, or the arrow key that way.
    void Push(float x);
    // A press and release at a point of the screen (pixels from the bottom left) with the mouse's left button or a
    // finger, and the frames for it to be taken.
    void Tap(engine::Vector2 at);
    // The pointer put down at a point and held (from the next frame), or lifted there.
    void Hold(engine::Vector2 at);
    void Lift(engine::Vector2 at);
    // Taps until the condition holds, waiting a second after each.
    bool TapUntil(const std::function<engine::Vector2()>& where, const std::function<bool()>& done, int taps = 10);

    // Presses until the condition holds (a press may come while a screen still fades in, and is then not taken),
    // waiting a second after each.
    bool PressUntil(const std::function<bool()>& done, int presses = 10);

    int FrameCount() const;
    // Everything played so far as one script of absolute frames, as `ulorra --input` plays it from its first frame:
    // a script started after F frames gives its events at F + n, until the next one takes over.
    std::string RecordedScript() const;
    const Hand hand;
    std::vector<std::string> scenes;  // every scene that became active, in order, the loading scene left out
    std::vector<Cutscene> cutscenes;

private:
    void Record(const std::string& text);

    bool trace_;
    std::vector<std::pair<int, std::string>> recorded_;
    int frame_ = 0;
    std::string lastScene_;
    bool inCutscene_ = false;
};

inline bool MainMenuAvailable() {
    MainMenuButtons* buttons = Find<MainMenuButtons>();
    return ActiveScene() == SceneManager::MAIN_MENU && buttons && buttons->IsAvailable();
}

// The studio's launcher, shown between the splash and the main menu.
inline bool LauncherShown() {
    auto* view = Find<Corvane::Launcher::LauncherView>();
    return view && view->IsShown();
}

inline std::string Selected() {
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    return selected ? selected->name : "";
}

// Where a retained-UI object is on the screen: its centre in pixels from the bottom left (its canvas is drawn over
// the screen in pixels).
inline engine::Vector2 UiCentre(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return {-1.0f, -1.0f};
    const std::array<engine::Vector3, 4> c = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// From the start to the main menu. The launcher shows after the splash; the player leaves it with the hand they
// hold: the pad's or the keyboard's confirm, or a tap or click on its start button.
inline bool ReachMainMenu(Player& player) {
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
inline engine::Vector2 VirtualCentre(const engine::Rect& r) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return {(r.x + r.width * 0.5f) / GUIScaleUtility::WIDTH * w,
            h - (r.y + r.height * 0.5f) / GUIScaleUtility::HEIGHT * h};
}

// The same for a rectangle given as centre and size in percent of the virtual screen.
inline engine::Vector2 PercentCentre(const engine::Rect& centreAndSize) {
    return {centreAndSize.x * 0.01f * static_cast<float>(engine::Screen::Width()),
            (1.0f - centreAndSize.y * 0.01f) * static_cast<float>(engine::Screen::Height())};
}

// A level's solution (written for the pad: its stick and its south button) as the same play by the on-screen
// joystick: the stick held by a finger (or by the mouse's left button) at the knob's place for the pad's value,
// the action button a tap on the screen's right half (or, with the mouse, a right click, the hub's mouse Interact).
// The on-screen stick's value reaches the hub a frame after the finger moves, and a tap counts when the finger
// lifts, so each comes that much earlier than the pad's event.
inline std::string OnScreenSolution(const std::string& padScript, Hand hand, engine::Vector2 centre, float range,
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
inline std::vector<std::string> ExpectedRoad(const LevelCollection& table) {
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
inline std::vector<std::string> DirectorRoad(const LevelCollection& table) {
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
inline std::string MissingInOrder(const std::string& output, const std::vector<std::string>& lines) {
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
    void SetUp() override;
    void TearDown() override;

    void Start();
    void Stop();

    // From the main menu through Play and the world selection to the world's first level (its cutscene first).
    void ChooseWorld(Player& player, int world);

    // The same by taps (or clicks) where the screens draw their buttons: Play, on the first play the control-scheme
    // question (answered with the on-screen joystick, which plays the levels' solutions), the world's tile (the
    // HARD worlds on the second page, reached by its arrow), the first level.
    void ChooseWorldByPointer(Player& player, int world);

    // A press of the pad's button (or the key bound to the same action), or a tap on a retained-UI object of the
    // HUD.
    void PressHud(Player& player, const char* padButton, const char* key, const char* object);

    // Waits for the level to reach its short pause, plays its solution to the win and goes on with the next-level
    // bar's button. With `pauseAndFastForward`, once the solution has played the level is paused and resumed
    // with the HUD's pause button (the pad's menu button) and then sped to its end with the fast-forward button
    // held (the pad's upper button).
    void PlayLevel(Player& player, const Level& level, bool hard, bool pauseAndFastForward);

    // Every world in the table's order, from the menu (or from the last level of the world before), with the pause
    // and fast-forward buttons pressed in each world's first level, and back to the menu after the credits.
    void PlayEveryWorld(Player& player, const LevelCollection& table);

    // What every whole run must show: the scenes in the table's order, each cutscene whole, every world complete,
    // and a log without errors, unexpected scene changes or refused requests.
    void ExpectTheWholeRoad(const Player& player, const LevelCollection& table, const engine::LogCapture& log);

    // The whole game from the start scene to the menu after the last credits with one hand.
    void PlayTheWholeGame(Hand hand);

    // Whether the menu's first push of this process's run moved off Play (the pad's navigation was awake already,
    // as after a pad press on the launcher), so the next start's script pushes back the same way.
    int firstMenuPushMovedOn = -1;
    std::string data;
    std::string replay;  // the game binary's folder
    app::Options options;
    bool running = false;
};

}  // namespace wholegame
