#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/WholeGameFixture.h"
#include "engine/ui/canvas/RectTransform.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace {

using namespace wholegame;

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
