#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Renderer.h"
#include "engine/rendering/textures/Sprite.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "game/GameFixture.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/achievements/AchievementsScreen.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/level/audio/AudioManager.h"
#include "game/ui/hud/IngameMenu.h"
#include "game/ui/hud/PauseButton.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/menus/MainMenuButtons.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;

namespace {

using WS = WorldState::State;

// How a player's press reaches the game: a finger, or the mouse as the window reports it (a left button press is
// also a touch).
enum class Device { Touch, Mouse };

const char* Name(Device d) { return d == Device::Touch ? "touch" : "mouse"; }
void PrintTo(Device d, std::ostream* os) { *os << Name(d); }

// The game's own scenes as the director loads them (the main menu, a level with its HUD and in-game menu from
// their templates), pressed where their buttons are drawn.
class GameScreens : public gametest::SceneFileTest {
protected:
    void SetUp() override {
        ControllerHandler::ResetStatics();
        SceneFileTest::SetUp();
    }
    void TearDown() override {
        engine::Input::Reset();
        SceneFileTest::TearDown();
        ControllerHandler::ResetStatics();
    }

    void LoadLevel(int world, int level) {
        SCOPED_TRACE("loading a level");
        SceneManager* director = SceneManager::Instance();
        engine::Runtime::Get().Frame();
        director->LoadLevel(director->GetLevel(world, level), true);
        const std::string scene = director->GetLevel(world, level)->Name;
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == scene; }, FrameCount(1000)));
        ASSERT_TRUE(RunUntil([] { return WorldState::CurrentState == WS::Playing; }, FrameCount(2000)));
    }

    // The centre of a retained-UI object on the screen (its canvas is drawn over the screen in pixels).
    static engine::Vector2 Centre(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        if (!object) return {-1, -1};
        const std::array<engine::Vector3, 4> c = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }

    static engine::Vector2 Size(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        if (!object) return {};
        const std::array<engine::Vector3, 4> c = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {c[2].x - c[0].x, c[2].y - c[0].y};
    }

    // A press and release at the point with the device, and the frames for it to be taken.
    void Press(Device device, engine::Vector2 at) {
        auto script = std::make_shared<engine::ScriptedInput>();
        if (device == Device::Mouse) {
            script->At(0).MouseMove(at);
            script->At(2).MouseDown(0).Touch(0, at);
            script->At(5).MouseUp(0).Lift(0, at);
        } else {
            script->At(2).Touch(0, at);
            script->At(5).Lift(0, at);
        }
        engine::Input::SetScript(script);
        Frames(10);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame();
    }
};

class LevelScreens : public GameScreens, public ::testing::WithParamInterface<Device> {};

// After a win the next-level bar's button goes on, and in play the on-screen pause button pauses, by touch alone
// and by the mouse alone: a player without a pad is not held on the win screen.
TEST_P(LevelScreens, TheNextLevelAndPauseButtonsTakeTouchesAndClicks) {
    const Device device = GetParam();
    SCOPED_TRACE(Name(device));
    LoadLevel(0, 1);
    auto* pause = engine::FindObjectOfType<PauseButton>();
    ASSERT_NE(pause, nullptr);
    Press(device, Centre("Pause Button"));
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(TimeManager::IsPaused());
    // The pause bar is up; its own buttons take the device too (here the pause button again, to resume).
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<IngameMenu>()->MenuShown(); }, FrameCount(100)));
    Press(device, Centre("Pause Button"));
    EXPECT_FALSE(pause->IsPaused());

    // The window is made smaller, and then the level is won: the next-level bar slides up with its one button.
    engine::Screen::SetSize(1280, 720);
    Frames(2);
    WorldState::SetState(WS::YouWin);
    Frames(60);
    ASSERT_TRUE(engine::FindObjectOfType<IngameMenu>()->MenuShown());
    // Its button is as large as the HUD's canvas makes its 180 units (of a 1080-high screen) on the screen now.
    EXPECT_NEAR(Size("Next Level").y, 120.0f, 1.0f);
    Press(device, Centre("Next Level"));
    EXPECT_EQ(WorldState::CurrentState, WS::FadeOut);
}

INSTANTIATE_TEST_SUITE_P(Devices, LevelScreens, ::testing::Values(Device::Touch, Device::Mouse),
                         [](const auto& info) { return std::string(Name(info.param)); });

// The achievements list is shown over the main menu until it is closed: while it shows, the menu's buttons under
// it take nothing, and the Escape that closes it closes only the list (it does not also quit the game).
TEST_F(GameScreens, TheAchievementsListTakesTheInputWhileItShows) {
    AchievementManager::Instance()->ConnectUser();
    SceneManager::Instance()->LoadMenu();
    ASSERT_TRUE(RunUntil(
        [] {
            auto* buttons = engine::FindObjectOfType<MainMenuButtons>();
            return ActiveScene() == SceneManager::MAIN_MENU && buttons && buttons->IsAvailable();
        },
        FrameCount(1000)));
    const engine::Vector2 credits = Centre("Credits");
    Press(Device::Touch, Centre("Achievements"));
    ASSERT_TRUE(AchievementsScreen::IsShown());

    Press(Device::Touch, credits);
    Press(Device::Mouse, credits);
    Frames(60);
    ASSERT_EQ(ActiveScene(), SceneManager::MAIN_MENU) << "a button under the list was taken";
    EXPECT_TRUE(engine::FindObjectOfType<MainMenuButtons>()->IsAvailable()) << "a button under the list was taken";

    auto script = std::make_shared<engine::ScriptedInput>();
    script->At(1).Tap(engine::KeyCode::Escape);
    engine::Input::SetScript(script);
    Frames(60);
    EXPECT_FALSE(AchievementsScreen::IsShown());
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_TRUE(engine::FindObjectOfType<MainMenuButtons>()->IsAvailable());
    // Once it is closed the menu takes the same press again.
    Press(Device::Touch, credits);
    EXPECT_TRUE(RunUntil([] { return ActiveScene() != SceneManager::MAIN_MENU; }, FrameCount(250)));
}

// The menu's Sound button shows whether the sound is on, and shows the change at once when pressed.
TEST_F(GameScreens, TheMenusSoundButtonShowsWhetherTheSoundIsOn) {
    AudioManager::active = true;
    SceneManager::Instance()->LoadMenu();
    ASSERT_TRUE(RunUntil(
        [] {
            auto* buttons = engine::FindObjectOfType<MainMenuButtons>();
            return ActiveScene() == SceneManager::MAIN_MENU && buttons && buttons->IsAvailable();
        },
        FrameCount(1000)));
    engine::GameObject* state = engine::GameObject::Find("Sound State");
    ASSERT_NE(state, nullptr);
    auto shown = [state] {
        engine::Sprite* sprite = state->GetComponent<engine::Image>()->GetSprite();
        return sprite ? sprite->name : std::string("none");
    };
    EXPECT_EQ(shown(), "SoundOn");
    for (const auto& [device, on, sprite] :
         {std::tuple{Device::Touch, false, "SoundOff"}, std::tuple{Device::Mouse, true, "SoundOn"}}) {
        Press(device, Centre("Sound State"));  // the picture lets the press through to its button
        EXPECT_EQ(AudioManager::active, on);
        EXPECT_EQ(shown(), sprite);
    }
}

// The main menu's pad and keyboard moves lead back the way they came on every screen shape: the side buttons stand
// at the screen's right edge, so the wider the screen the farther they are from Play and Exit, and the nearest button
// to the left of one of them is no longer the one that led there.
TEST_F(GameScreens, TheMenusMovesLeadBackTheWayTheyCameOnEveryScreenShape) {
    SceneManager::Instance()->LoadMenu();
    ASSERT_TRUE(RunUntil(
        [] {
            auto* buttons = engine::FindObjectOfType<MainMenuButtons>();
            return ActiveScene() == SceneManager::MAIN_MENU && buttons && buttons->IsAvailable();
        },
        FrameCount(1000)));
    auto button = [](const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<engine::Selectable>() : nullptr;
    };
    auto nameOf = [](engine::Selectable* s) { return s ? s->GetGameObject()->name : std::string("nothing"); };
    for (const auto& [width, height] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1680, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        Frames(2);
        engine::Selectable* play = button("Play");
        engine::Selectable* options = button("Options");
        ASSERT_TRUE(play && options && button("Sound") && button("Achievements") && button("Exit"));
        EXPECT_EQ(nameOf(play->FindSelectableOnRight()), "Options");
        EXPECT_EQ(nameOf(options->FindSelectableOnLeft()), "Play");
        EXPECT_EQ(nameOf(button("Sound")->FindSelectableOnLeft()), "Play");
        EXPECT_EQ(nameOf(button("Achievements")->FindSelectableOnLeft()), "Exit");
        EXPECT_EQ(nameOf(button("Exit")->FindSelectableOnRight()), "Achievements");
        EXPECT_EQ(nameOf(options->FindSelectableOnUp()), "Sound");
        EXPECT_EQ(nameOf(options->FindSelectableOnDown()), "Achievements");
    }
}

// The on-screen joystick switched on in the pause bar stays the player's choice when the level is left by Main
// Menu: it is in the settings on disk at once, before any later level could resume from a pause.
TEST_F(GameScreens, TheJoystickChosenInThePauseBarIsStoredWhenLeavingByMainMenu) {
    LoadLevel(0, 1);
    ASSERT_FALSE(ControllerHandler::useVirtualJoystick);
    Press(Device::Touch, Centre("Pause Button"));
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<IngameMenu>()->MenuShown(); }, FrameCount(100)));
    Frames(40);  // the bar's slide
    Press(Device::Touch, Centre("Virtual Controller"));
    EXPECT_TRUE(ControllerHandler::useVirtualJoystick);
    Press(Device::Touch, Centre("Main Menu"));
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, FrameCount(1000)));
    // What the next start reads.
    engine::PreferenceStore::Reset();
    ASSERT_TRUE(engine::PreferenceStore::Open(dir.string()));
    EXPECT_EQ(engine::PreferenceStore::GetInt("VirtualController", 0), 1);
}

// The main menu's group of models: hidden as the menu opens, shown a second later, each playing its clip, and
// hidden again while the menu is left.
TEST_F(GameScreens, TheMenusModelsComeInASecondAfterItOpensAndMove) {
    SceneManager::Instance()->LoadMenu();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, FrameCount(1000)));
    engine::GameObject* models = engine::GameObject::Find("ModelContainer");
    ASSERT_NE(models, nullptr);
    const auto renderers = models->GetComponentsInChildren<engine::Renderer>(true);
    const auto players = models->GetComponentsInChildren<engine::Animation>(true);
    ASSERT_GE(players.size(), 2u);
    auto shown = [&] {
        int n = 0;
        for (engine::Renderer* r : renderers) n += r->Enabled() ? 1 : 0;
        return n;
    };
    Frames(30);
    EXPECT_EQ(shown(), 0);
    Frames(40);
    EXPECT_EQ(shown(), static_cast<int>(renderers.size()));
    for (engine::Animation* player : players) EXPECT_TRUE(player->IsPlaying()) << player->GetGameObject()->name;
    Frames(60);
    auto* buttons = engine::FindObjectOfType<MainMenuButtons>();
    ASSERT_TRUE(buttons->IsAvailable());
    Press(Device::Touch, Centre("Options"));
    EXPECT_EQ(shown(), 0);
}

}  // namespace
