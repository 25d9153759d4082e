/*
 * Checks what may pause the game, what may end the pause, and which menu shows meanwhile. Each
 * test loads the scene from HudTest and usually sets a WorldState, then acts through a key, the
 * pad's flag, a loss of focus or a direct call. It reads the result from the pause button, the
 * menu, the overlay and TimeManager. Pad flags are raised just around a direct Update call and
 * lowered again, so that they act once and don't leak into later frames or tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/registry/TypeInfo.h"
#include "game/characters/creature/PlayerState.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/ui/hud/HUDController.h"
#include "game/ui/hud/HudFixture.h"
#include "game/ui/hud/IngameControllerMenu.h"
#include "game/ui/hud/IngameMenu.h"
#include "game/ui/hud/PauseButton.h"
#include "game/ui/hud/ToggleImage.h"

using engine::KeyCode;
using WS = WorldState::State;
using hudtest::HudTest;

namespace {

// The lock lasts from the down event to the up event, so a press on the button isn't also taken as
// a command to the player.
TEST_F(HudTest, ThePauseButtonHeldLocksThePlayer) {
    Load();
    hud->PauseButtonDownEvent();
    EXPECT_TRUE(hud->PlayerLock());
    hud->PauseButtonUpEvent();
    EXPECT_FALSE(hud->PlayerLock());
}

TEST_F(HudTest, EscapeThePadAndFocusLossPauseAndOpenThePauseBar) {
    Load();
    WorldState::SetState(WS::Playing);
    // Lets the interface run a frame in the Playing state before the key arrives.
    Frames(1);
    Press(KeyCode::Escape);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(TimeManager::MenuPause());
    EXPECT_TRUE(menu->MenuShown());
    EXPECT_EQ(menu->CurrentMenuStructure().name, "PauseMenu");
    EXPECT_TRUE(pauseImage->On());
    Press(KeyCode::Escape);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(TimeManager::MenuPause());
    EXPECT_FALSE(menu->MenuShown());

    ControllerHandler::Pause = true;
    pause->Update();
    ControllerHandler::Pause = false;
    EXPECT_TRUE(pause->IsPaused());
    // Focus loss must find the game running, or the checks below would pass on the pause that the
    // pad began.
    pause->SetIsPaused(false);

    engine::Runtime::Get().NotifyFocus(false);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(menu->MenuShown());
}

TEST_F(HudTest, FocusLossPausesOnlyInPlayOutsideTheCredits) {
    // Each state with whether a loss of focus should pause in it. ShortPause counts as play, Intro
    // and GameOver don't.
    const std::pair<WS, bool> cases[] = {{WS::Intro, false}, {WS::GameOver, false}, {WS::ShortPause, true}};
    Load();
    for (auto [state, pauses] : cases) {
        // Clears the pause of the round before, so that each state is judged by its own focus
        // loss.
        pause->SetIsPaused(false);
        WorldState::SetState(state);
        engine::Runtime::Get().NotifyFocus(false);
        EXPECT_EQ(pause->IsPaused(), pauses) << static_cast<int>(state);
    }
}

TEST_F(HudTest, InTheCreditsFocusLossPausesInEveryStateButFadeInAndThePadCanEndIt) {
    // The scene's name alone makes it the credits; the objects are the same as in the other tests.
    Load(SceneManager::CREDITS);
    WorldState::SetState(WS::FadeIn);
    engine::Runtime::Get().NotifyFocus(false);
    EXPECT_FALSE(pause->IsPaused());
    WorldState::SetState(WS::Outro);
    engine::Runtime::Get().NotifyFocus(false);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_FALSE(menu->MenuShown());  // no pause bar in the credits
    // Outside play the toggle still ends the pause, or the credits would stand still.
    ControllerHandler::Pause = true;
    // The state is still Outro here, so this goes through the rule for ending a pause outside
    // play.
    pause->Update();
    ControllerHandler::Pause = false;
    EXPECT_FALSE(pause->IsPaused());
    // Escape leaves the credits; it does not pause them.
    WorldState::SetState(WS::Playing);
    Press(KeyCode::Escape);
    EXPECT_FALSE(pause->IsPaused());
}

TEST_F(HudTest, PauseIsNotToggledWhileTheControllerHelpShows) {
    Load();
    WorldState::SetState(WS::Playing);
    pause->SetIsPaused(true);
    // The menu follows the pause in a frame of its own, so the bar is open before the overlay
    // takes its place.
    Frames(1);
    overlay->FadeIn();
    EXPECT_TRUE(overlay->ShowMenu());
    EXPECT_FALSE(menu->MenuShown());  // the overlay takes the bar's place
    ControllerHandler::Pause = true;
    pause->Update();
    ControllerHandler::Pause = false;
    // The pad's flag was ignored: had it toggled, the game would be running behind the help.
    EXPECT_TRUE(pause->IsPaused());
}

TEST_F(HudTest, BackFadesTheControllerHelpOutOnRealTimeThenReopensThePauseBar) {
    Load();
    WorldState::SetState(WS::Playing);
    pause->SetIsPaused(true);
    Frames(1);
    overlay->FadeIn();
    Frames(90);  // 1.5 s of real time while the clock stands still
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);
    ControllerHandler::Back = true;
    // Starts the fade-out. After 60 frames (1 s) the overlay still counts as shown and holds back
    // the bar; after 90 (1.5 s) it is gone and the bar is back. The fade thus ends between the
    // two.
    overlay->Update();
    ControllerHandler::Back = false;
    Frames(60);
    EXPECT_TRUE(overlay->ShowMenu());
    EXPECT_FALSE(menu->MenuShown());
    Frames(30);
    EXPECT_FALSE(overlay->ShowMenu());
    EXPECT_TRUE(menu->MenuShown());
    EXPECT_EQ(menu->CurrentMenuStructure().name, "PauseMenu");

    // Ending the pause by other means hides it at once.
    overlay->FadeIn();
    // One frame is enough here, unlike the slow fade after Back, because there is no pause left
    // for the help to belong to.
    pause->SetIsPaused(false);
    Frames(1);
    EXPECT_FALSE(overlay->ShowMenu());
}

TEST_F(HudTest, RetryAndMainMenuEndThePauseFirstAndRetryCounts) {
    Load();
    WorldState::SetState(WS::Playing);
    pause->SetIsPaused(true);
    menu->Retry();  // no level here: the director refuses, the count still goes up as for a level
    EXPECT_FALSE(TimeManager::MenuPause());
    EXPECT_EQ(AchievementUnlocker::retryAmount, 1);
    // Retry has already ended the pause, so it is set again; otherwise the check after MainMenu
    // would pass without MainMenu doing anything.
    TimeManager::SetMenuPause(true);
    menu->MainMenu();
    EXPECT_FALSE(TimeManager::MenuPause());
}

}  // namespace
