#include <sstream>
#include <string>

#include "engine/platform/Application.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/ui/MenuFixture.h"
#include "support/RunUntil.h"

using testsupport::FrameCount;

using namespace menutest;

class MainMenuTest : public MenuTest {};

// Before the panel is open every choice is ignored, Escape included; once open, Escape closes the eye and the
// program quits half a second later with the progress written.
TEST_F(MainMenuTest, EscapeQuitsOnceThePanelIsOpenWithTheProgressWritten) {
    SceneManager* director = StartInMenu();
    // This scene has no eye: the menu says so and works without it.
    Frames(1);
    EXPECT_TRUE(log.Contains("EyeFollowCurser was not found"));
    Play("2 key tap escape\n");
    RunSeconds(1.0f);
    EXPECT_FALSE(engine::Application::QuitRequested());
    RunSeconds(1.0f);
    ASSERT_TRUE(buttons->IsAvailable());

    director->GetLevel(0, 1)->State = Level::LevelState::Complete;
    director->Save(false);
    Play("0 key tap escape\n");
    Frames(2);
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_FALSE(buttons->IsAvailable());
    RunSeconds(MainMenuGUI::MENU_DELAY);
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Runtime::Get().NotifyQuit();
    LevelCollection stored;
    ASSERT_TRUE(PersistenceManager::GameData().TryLoadAutoSave(stored));
    EXPECT_TRUE(stored.GetLevel(0, 1)->IsComplete());
}

// Play on a first play by touch asks for the control scheme; a choice is stored at once and leads on to the world
// selection, and later plays go straight there. A pad or keyboard in use skips the question.
TEST_F(MainMenuTest, TheControlSchemeQuestionComesOnTheFirstPlayOnly) {
    OpenMenu();
    scheme->onscreenControllerRectangle16x10 = {70.0f, 50.0f, 25.0f, 30.0f};
    scheme->indexFingerRectangle16x10 = {30.0f, 50.0f, 25.0f, 30.0f};
    scheme->backRectangle16x10 = {8.0f, 90.0f, 10.0f, 10.0f};

    // Back stores nothing and returns to the main menu.
    gui->PlayEvent();
    RunSeconds(0.6f);
    ASSERT_TRUE(scheme->showMenu);
    EXPECT_FALSE(worlds->showMenu);
    RunSeconds(scheme->fadeTime);
    Play(Tap(102, 80));  // input y counts from the bottom
    RunSeconds(scheme->fadeTime + 0.1f);
    EXPECT_FALSE(scheme->showMenu);
    EXPECT_TRUE(PersistenceManager::Configuration().GetBool(MainMenuGUI::SHOW_CONTROLLER_SCHEME_KEY, true));
    RunSeconds(1.6f);
    ASSERT_TRUE(buttons->IsAvailable());

    gui->PlayEvent();
    RunSeconds(0.6f + scheme->fadeTime);
    ASSERT_TRUE(scheme->showMenu);
    Play(Tap(896, 400));
    Frames(3);
    EXPECT_FALSE(PersistenceManager::Configuration().GetBool(MainMenuGUI::SHOW_CONTROLLER_SCHEME_KEY, true));
    EXPECT_TRUE(PersistenceManager::Configuration().GetBool("VirtualController", false));
    EXPECT_TRUE(ControllerHandler::useVirtualJoystick);
    RunSeconds(scheme->fadeTime + 0.1f);
    EXPECT_TRUE(worlds->showMenu);

    // Back to the main menu and Play again: no question.
    Play("0 key tap escape\n");
    RunSeconds(worlds->fadeTime + 1.8f);
    ASSERT_TRUE(buttons->IsAvailable());
    gui->PlayEvent();
    RunSeconds(0.6f);
    EXPECT_FALSE(scheme->showMenu);
    EXPECT_TRUE(worlds->showMenu);
}

TEST_F(MainMenuTest, APadSkipsTheSchemeQuestionAndAPlayPressedTwiceLeavesOnce) {
    OpenMenu();
    UsePad(true);
    gui->PlayEvent();
    const float actionAt = gui->actionTime;
    Frames(1);
    gui->PlayEvent();
    EXPECT_EQ(gui->actionTime, actionAt);
    RunSeconds(0.6f);
    EXPECT_FALSE(scheme->showMenu);
    EXPECT_TRUE(worlds->showMenu);
    EXPECT_FALSE(buttons->GetGameObject()->ActiveSelf());
}

// The next click is drawn from the clips from the last one on, never the one listed just before it.
TEST_F(MainMenuTest, ClickSoundsNeverPlayTheClipBeforeTheLast) {
    StartInMenu();
    ASSERT_TRUE(gui->buttonsSource);
    gui->ButtonSound();  // no clips: nothing, and no crash
    auto clip = [] {
        auto owned = std::make_unique<engine::AudioClip>();
        owned->length = 0.1f;
        engine::AudioClip* raw = owned.get();
        engine::Runtime::Get().Own(std::move(owned));
        return raw;
    };
    gui->audioClips = {clip(), clip(), clip()};
    std::set<int> after0;
    for (int i = 0; i < 200; ++i) {
        gui->lastClip = 0;
        gui->ButtonSound();
        after0.insert(gui->lastClip);
    }
    EXPECT_EQ(after0, (std::set<int>{0, 1}));
    gui->audioClips = {clip()};
    for (int i = 0; i < 5; ++i) {
        gui->ButtonSound();
        EXPECT_EQ(gui->lastClip, 0);
    }
}

// The back button runs the way back of the screen in front; a screen that refused (still fading in) keeps it.
