#include "e2e/WholeGameFixture.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace wholegame {
void WholeGame::SetUp() {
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

void WholeGame::TearDown() {
    if (running) app::StopGame();
    engine::Input::Reset();
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(replay);
}

void WholeGame::Start() {
    bool settingsOk = false;
    ASSERT_TRUE(app::StartGame(options, settingsOk));
    running = true;
    ASSERT_TRUE(settingsOk);
    ASSERT_TRUE(app::OpenFirstScene(options));
}

void WholeGame::Stop() {
    running = false;
    app::StopGame();
}

void WholeGame::ChooseWorld(Player& player, int world) {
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

void WholeGame::ChooseWorldByPointer(Player& player, int world) {
    ASSERT_TRUE(player.RunUntil(MainMenuAvailable, Seconds(60))) << "the main menu did not come";
    auto* scheme = Find<ControlSchemeMenu>();
    auto* worlds = Find<WorldSelectMenu>();
    auto* levels = Find<LevelSelectMenu>();
    ASSERT_TRUE(scheme && worlds && levels);
    ASSERT_TRUE(player.TapUntil([] { return UiCentre("Play"); }, [&] { return scheme->showMenu || worlds->showMenu; }))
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

void WholeGame::PressHud(Player& player, const char* padButton, const char* key, const char* object) {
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

}  // namespace wholegame
