#include "e2e/WholeGameFixture.h"

using testsupport::FrameCount;
using testsupport::Seconds;

namespace wholegame {

void WholeGame::PlayLevel(Player& player, const Level& level, bool hard, bool pauseAndFastForward) {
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
        ASSERT_TRUE(player.RunUntil([&] { return player.FrameCount() > solutionEnd + 5 || ended(); }, Seconds(240)));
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
        ASSERT_TRUE(player.TapUntil([] { return UiCentre("Next Level"); }, [&] { return ActiveScene() != level.Name; }))
            << "the next-level button did not take the " << (player.hand == Hand::Mouse ? "click" : "touch");
    }
}

void WholeGame::PlayEveryWorld(Player& player, const LevelCollection& table) {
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

void WholeGame::ExpectTheWholeRoad(const Player& player, const LevelCollection& table, const engine::LogCapture& log) {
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

void WholeGame::PlayTheWholeGame(Hand hand) {
    engine::LogCapture log(std::getenv("ULORRA_WHOLE_TRACE") == nullptr);
    Start();
    Player player(std::getenv("ULORRA_WHOLE_TRACE") != nullptr, hand);
    ASSERT_TRUE(ReachMainMenu(player)) << "the main menu did not come";
    const LevelCollection table = LevelCollection::Generate();
    PlayEveryWorld(player, table);
    Stop();
    ExpectTheWholeRoad(player, table, log);
}

}  // namespace wholegame
