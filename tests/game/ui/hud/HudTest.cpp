/*
 * Plays the HUD frame by frame and checks what ends up on screen: active layouts, the order of
 * buttons on a bar, sprites and recorded GUI draw commands. Options such as withKeys or withRotate
 * are set before Load. A test then changes static game state or queues input, and runs Frames so
 * that the components can react before the result is read. Frame counts stand for time at 60
 * frames per second, so the waits place a check just before or just after a deadline. World state,
 * pause, control mode and the key set are static and shared with the components under test.
 */
#include "game/ui/hud/HUDController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeInfo.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "game/characters/creature/PlayerState.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/level/audio/AudioManager.h"
#include "game/level/mechanisms/Key.h"
#include "game/ui/hud/HudFixture.h"
#include "game/ui/hud/IngameControllerMenu.h"
#include "game/ui/hud/IngameMenu.h"
#include "game/ui/hud/KeyGUI.h"
#include "game/ui/hud/PauseButton.h"
#include "game/ui/hud/RotateButton.h"
#include "game/ui/hud/ToggleImage.h"

using engine::KeyCode;
using WS = WorldState::State;
using hudtest::HudTest;

namespace {

TEST_F(HudTest, TheLayoutShowsOnlyWhileTheLevelIsPlayed) {
    Load();
    engine::GameObject* layout = hud->GetLayout();
    const std::pair<WS, bool> cases[] = {{WS::FadeIn, false},       {WS::PrePlay, false}, {WS::ShortPause, true},
                                         {WS::Playing, true},       {WS::Outro, false},   {WS::GameOver, false},
                                         {WS::EarlyTutorial, false}};
    for (auto [state, shown] : cases) {
        // The state is only a static value here; the HUD picks it up in its own update, so a frame
        // must run before the layout is checked.
        WorldState::SetState(state);
        Frames(1);
        EXPECT_EQ(layout->ActiveSelf(), shown) << static_cast<int>(state);
        EXPECT_EQ(hud->Enabled(), shown);
    }
    // The layout grows from its upper-right corner by the HUD scale.
    auto* rect = layout->GetComponent<engine::RectTransform>();
    // The width from the anchor to the right edge is scaled, not the position: 0.5 - 1 = -0.5,
    // times 1.5 is -0.75, so the left anchor lands at 0.25 while the corner at 1 stays put.
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 1.0f + 1.5f * (0.5f - 1.0f));
}

TEST_F(HudTest, AClickInTheIntroStartsThePrePlayOrTheLevelsIntroTutorial) {
    for (bool tutorial : {false, true}) {
        withIntroTutorial = tutorial;
        Load();
        WorldState::SetState(WS::Playing);
        // A press during play comes first as the counter-check: the same click must leave the
        // state alone outside the intro.
        engine::Input::QueueMouseButton(0, true);
        Frames(1);
        EXPECT_EQ(WorldState::CurrentState, WS::Playing);  // only the intro is skipped
        // The release gets a frame of its own, so the press in the intro below arrives as a new
        // press and not as a button still held.
        engine::Input::QueueMouseButton(0, false);
        Frames(1);
        WorldState::SetState(WS::Intro);
        engine::Input::QueueMouseButton(0, true);
        Frames(1);
        engine::Input::QueueMouseButton(0, false);
        // Both rounds make the same click; what differs is whether the scene was loaded with an
        // intro tutorial, and that alone picks EarlyTutorial over PrePlay.
        EXPECT_EQ(WorldState::CurrentState, tutorial ? WS::EarlyTutorial : WS::PrePlay);
        Frames(1);
    }
}

TEST_F(HudTest, FastForwardRunsFromTheButtonOrTheKeyOnlyWhileShownAndNotPaused) {
    Load();
    WorldState::SetState(WS::Playing);
    Frames(1);
    hud->FastForwardPointerDown();
    Frames(1);
    EXPECT_TRUE(TimeManager::FastForward());
    // Holding the on-screen button also locks the player, so the press on the HUD is not taken as
    // a command to the character as well.
    EXPECT_TRUE(hud->PlayerLock());
    EXPECT_EQ(ffImage->GetSprite(), active);
    hud->FastForwardPointerUp();
    Frames(1);
    EXPECT_FALSE(TimeManager::FastForward());
    EXPECT_EQ(ffImage->GetSprite(), idle);

    // The key held through the menu pause: off while paused, on again at the next frame after it.
    engine::Input::QueueKey(KeyCode::F, true);
    Frames(1);
    EXPECT_TRUE(TimeManager::FastForward());
    // The key is not let go here. Fast forward after the pause must therefore come from the held
    // state, since no second key press ever arrives.
    pause->SetIsPaused(true);
    Frames(1);
    EXPECT_FALSE(TimeManager::FastForward());
    pause->SetIsPaused(false);
    Frames(1);
    EXPECT_TRUE(TimeManager::FastForward());
    // Outro is one of the states that hide the layout, so the key that is still down must stop
    // counting.
    WorldState::SetState(WS::Outro);
    Frames(1);
    EXPECT_FALSE(TimeManager::FastForward());
    engine::Input::QueueKey(KeyCode::F, false);
}

TEST_F(HudTest, TheBarsAreBuiltFromTheSharedButtonsAndSpacers) {
    Load();
    menu->OpenMenu();
    // Row lists the bar's children in order. Four buttons with a spacer before, between and after
    // them give 4 + 5 = 9 children.
    EXPECT_EQ(Row(), "Space,Retry,Space,Main Menu,Space,Sound,Space,Virtual Controller,Space");
    EXPECT_EQ(menu->Layout()->ChildCount(), 9);
    EXPECT_EQ(menu->CurrentMenuStructure().mainButton.Get(), menu->retry.Get());
    // The same spacer objects serve every bar: the retry bar's first spacer is the pause bar's.
    engine::Transform* firstSpacer = menu->CurrentMenuStructure().transforms[0].Get();
    EXPECT_NE(firstSpacer, menu->space.Get());  // copies of the spacer, five distinct ones
    EXPECT_NE(firstSpacer, menu->CurrentMenuStructure().transforms[2].Get());
    menu->OpenRetry();
    EXPECT_EQ(Row(), "Space,Main Menu,Space,Retry,Space");
    // Comparing addresses shows that the spacer is reused; a fresh copy would look the same in Row
    // but fail here.
    EXPECT_EQ(menu->CurrentMenuStructure().transforms[0].Get(), firstSpacer);
    // Two buttons and three spacers make 5. Children left over from the nine of the pause bar
    // would raise the count.
    EXPECT_EQ(menu->Layout()->ChildCount(), 5);  // the pause bar's objects were taken out first
    menu->CloseIngameMenu();
    EXPECT_EQ(menu->Layout()->ChildCount(), 0);
    // Closing detaches the buttons but keeps them alive, so that the next bar can take them in
    // again.
    EXPECT_EQ(menu->retry->Parent(), nullptr);

    // The flag is static and is read while the list is built, so it is raised just around this one
    // call and the returned list is examined afterwards.
    GlobalVariables::isAndroidTV = true;
    const auto tv = IngameMenu::GetPauseMenu();
    GlobalVariables::isAndroidTV = false;
    EXPECT_EQ(tv[2], IngameMenu::IngameMenuButton::ShowControls);
    EXPECT_EQ(tv[3], IngameMenu::IngameMenuButton::Sound);
}

TEST_F(HudTest, TheRetryBarOpensByItselfAndSlidesUpOnRealTimeWhileTheGameIsPaused) {
    Load();
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    WorldState::SetState(WS::GameOver);
    // Scaled time is stopped before the first frame of the bar, so a slide driven by the game
    // clock would never leave its start.
    TimeManager::SetTutorialPause(true);  // the clock stands still
    Frames(1);
    EXPECT_EQ(menu->CurrentMenuStructure().name, "RetryMenu");
    Frames(14);  // 0.25 s
    // One frame to open and 14 more make 15, or 0.25 s, which is half of the way to 260. An even
    // slide over 30 frames moves about 8.7 units a frame, so the tolerance of 10 forgives one
    // frame.
    EXPECT_NEAR(menu->BarTransform()->AnchoredPosition().y, 130.0f, 10.0f);
    Frames(16);
    // After 31 frames the slide is just past its 0.5 s, and the end value must be hit without
    // overshoot.
    EXPECT_FLOAT_EQ(menu->BarTransform()->AnchoredPosition().y, 260.0f);
    EXPECT_FALSE(menu->IsMoving());
    // The pad's focus goes to Retry and comes back there when moved off the bar.
    engine::EventSystem* events = engine::EventSystem::Current();
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    // Update is called directly, straight after setting the mode, so this pass sees Controller
    // whatever the frames before it left there.
    menu->Update();
    EXPECT_EQ(events->CurrentSelectedGameObject(), menu->retry->GetGameObject());
    // The HUD's own object is not on the bar, so it serves as a focus that has strayed.
    events->SetSelectedGameObject(hud->GetGameObject());
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    menu->Update();
    EXPECT_EQ(events->CurrentSelectedGameObject(), menu->retry->GetGameObject());
}

TEST_F(HudTest, TheNextLevelBarFlashesTwoAndAHalfSecondsAfterItOpened) {
    Load();
    WorldState::SetState(WS::YouWin);
    Frames(1);
    EXPECT_EQ(menu->CurrentMenuStructure().name, "NextLevel");
    auto* bar = menu->BarTransform()->GetGameObject()->GetComponent<engine::Image>();
    const engine::Color before = bar->Color();
    Frames(140);  // about 2.35 s
    // 141 frames are 2.35 s, still short of 2.5 s, so the colour must be exactly the one the bar
    // opened with.
    EXPECT_EQ(bar->Color().r, before.r);
    Frames(70);  // about 3.5 s: a second into the triangle wave, at the second colour
    // 211 frames are about 3.52 s, so the wave has run for 1.02 s and is near its peak; the
    // tolerance covers the small excess.
    EXPECT_NEAR(bar->Color().b, 1.0f, 0.1f);
    Frames(60);  // 4.5 s: back to the first
    // 271 frames are about 4.52 s: two seconds into the wave, one full trip there and back.
    EXPECT_NEAR(bar->Color().r, 1.0f, 0.1f);
}

TEST_F(HudTest, NoBarOpensByItselfInTheCredits) {
    Load(SceneManager::CREDITS);
    for (WS state : {WS::GameOver, WS::YouWin}) {
        WorldState::SetState(state);
        Frames(1);
        EXPECT_FALSE(menu->MenuShown()) << static_cast<int>(state);
    }
    // The credits refuse an explicit request as well, not just the automatic opening.
    menu->OpenMenu();
    EXPECT_FALSE(menu->MenuShown());
}

TEST_F(HudTest, NextLevelSilencesTheSceneAndFadesOut) {
    Load();
    // The source is created after Load, so NextLevel has to find it in the running scene; the
    // volume of 0.7 makes the silencing visible.
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    music->volume = 0.7f;
    WorldState::SetState(WS::YouWin);
    Frames(1);
    menu->NextLevel();
    // Volume and state are read before another frame runs: both change inside the call, while the
    // bar is hidden at the following frame.
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_EQ(WorldState::CurrentState, WS::FadeOut);
    Frames(1);
    EXPECT_FALSE(menu->BarTransform()->GetGameObject()->ActiveSelf());
}

TEST_F(HudTest, TheSoundSwitchFlipsOnlyOnAChangeAfterTheFirstFrame) {
    Load();
    // The switch is compared with whatever value is in force at the start. The last call brings
    // that value back, so the shared static leaves the test unchanged.
    const bool before = AudioManager::active;
    menu->SetSoundEnabled(before);
    EXPECT_EQ(AudioManager::active, before);
    menu->SetSoundEnabled(!before);
    EXPECT_EQ(AudioManager::active, !before);
    menu->SetSoundEnabled(before);
    EXPECT_EQ(AudioManager::active, before);
}

TEST_F(HudTest, TheKeyCounterFollowsTheKeys) {
    // Three keys of the level, stood in for by their places in the key set.
    static Key* fakes[3] = {reinterpret_cast<Key*>(0x10), reinterpret_cast<Key*>(0x20), reinterpret_cast<Key*>(0x30)};
    // The keys go in before Load, so that the counter finds three of them when it starts and takes
    // that as its total.
    for (Key* k : fakes) Key::keys.insert(k);
    withKeys = true;
    Load();
    // Counts the icons whose texture coordinates start at the given height. The alpha limit leaves
    // out an icon that is still fading in.
    auto count = [&](float v) {
        int n = 0;
        for (const auto& c : Drawn())
            if (c.texCoords.y == v && c.color.a > 0.99f) ++n;
        return n;
    };
    // Both looks share one texture: the full key starts at 0 and the empty one at half height.
    const float FULL = 0.0f, EMPTY = 0.5f;
    // The set is changed before the event is raised, so the set and the reported remaining count
    // of 2 agree when the listeners run.
    Key::keys.erase(fakes[0]);
    Key::KeyCountChanged.Invoke(nullptr, KeyPickupEventArgs(2));
    // 70 frames are more than a second, long enough for the pickup animation to end and the icon
    // to settle: 1 full + 2 empty = 3.
    Frames(70);
    EXPECT_EQ(count(FULL), 1);
    EXPECT_EQ(count(EMPTY), 2);
    Key::keys.erase(fakes[1]);
    Key::KeyCountChanged.Invoke(nullptr, KeyPickupEventArgs(1));
    Frames(2);
    EXPECT_EQ(count(FULL), 1);  // the new one is drawn by the animation, fading in
    EXPECT_EQ(count(EMPTY), 1);
    const engine::GuiDrawCommand* animated = nullptr;
    for (const auto& c : Drawn())
        if (c.color.a < 0.99f) animated = &c;
    ASSERT_NE(animated, nullptr);
    // Index 1 is the slot of the second key, the one just picked up; the animated icon is measured
    // against that slot.
    const engine::Rect icon = engine::FindObjectOfType<KeyGUI>()->Rectangles()[1];
    EXPECT_GT(animated->rect.width, icon.width * 2.5f);
    EXPECT_FLOAT_EQ(animated->rect.y, icon.y);
    Frames(60);
    EXPECT_EQ(count(FULL), 2);
    EXPECT_EQ(count(EMPTY), 1);
}

// The rotate button shows only while something is carried; over it the pointer finds its tooltip "RotateButton",
// and a click is kept as pushed.
TEST_F(HudTest, TheRotateButtonShowsWhileCarryingWithItsTooltip) {
    withRotate = true;
    Load();
    // Its centre: (9 %, 87.5 %) of the virtual screen, in the input's pixels from the bottom left.
    const float x = 0.09f * static_cast<float>(engine::Screen::Width());
    // The GUI counts from the top and the input from the bottom, hence 1 - 0.875: on a screen 1080
    // high this is 135 pixels up.
    const float y = (1.0f - 0.875f) * static_cast<float>(engine::Screen::Height());
    engine::Input::QueueMousePosition({x, y});
    Frames(2);
    auto texturesDrawn = [&] {
        int n = 0;
        for (const auto& c : Drawn())
            if (c.kind == engine::GuiDrawKind::Texture) ++n;
        return n;
    };
    // The pointer already rests on the button's place, so an empty tooltip shows that the hidden
    // button does not react either.
    EXPECT_EQ(texturesDrawn(), 0);
    EXPECT_EQ(engine::GUI::Tooltip(), "");
    PlayerState::currentInteractingState = PlayerState::InteractingState::PickedUpApple;
    Frames(2);
    EXPECT_EQ(texturesDrawn(), 1);
    EXPECT_EQ(engine::GUI::Tooltip(), RotateButton::TOOLTIP);
    auto* button = engine::FindObjectOfType<RotateButton>();
    EXPECT_TRUE(button->MouseOverButton());
    engine::Input::QueueMouseButton(0, true);
    Frames(1);
    engine::Input::QueueMouseButton(0, false);
    Frames(1);
    // The release has been handled by now, so the push is remembered beyond the click itself.
    EXPECT_TRUE(button->ButtonPushed());
    engine::Input::QueueMousePosition({x + 400.0f, y + 400.0f});
    Frames(2);
    EXPECT_EQ(engine::GUI::Tooltip(), "");
}

TEST_F(HudTest, ALevelWithoutKeysDrawsNoCounterAndAGoneCounterHearsNoPickups) {
    withKeys = true;
    Load();
    Frames(1);
    EXPECT_TRUE(Drawn().empty());
    engine::Object::Destroy(engine::FindObjectOfType<KeyGUI>());
    Frames(1);
    // A handler still registered after the destruction would be run on a dead object here.
    Key::KeyCountChanged.Invoke(nullptr, KeyPickupEventArgs(0));  // must not reach the destroyed counter
    Frames(1);
}

TEST_F(HudTest, TheFastForwardButtonBlinksWhileItsTutorialShows) {
    Load();
    WorldState::SetState(WS::Playing);
    // Half a second without the tutorial must not count towards the blink, which starts its time
    // when the tutorial is first seen.
    Frames(30);
    EXPECT_EQ(ffImage->GetSprite(), idle);
    engine::FindObjectOfType<Tutorial>()->isActive = true;
    Frames(1);  // first seen: the blink starts, on
    EXPECT_EQ(ffImage->GetSprite(), active);
    Frames(50);
    // 51 frames are 0.85 s, still in the first second; the next two checks fall at about 1.18 s
    // and 2.18 s.
    EXPECT_EQ(ffImage->GetSprite(), active);
    Frames(20);  // past one second: off
    EXPECT_EQ(ffImage->GetSprite(), idle);
    Frames(60);  // past two: on again
    EXPECT_EQ(ffImage->GetSprite(), active);
    // Fast forward itself shows the active look whatever the blink says.
    Frames(55);
    // By now 186 frames, or 3.1 s, have passed and the blink is in an off second, so the active
    // sprite can come from fast forward alone.
    hud->FastForwardPointerDown();
    Frames(1);
    EXPECT_EQ(ffImage->GetSprite(), active);
    hud->FastForwardPointerUp();
    engine::FindObjectOfType<Tutorial>()->isActive = false;
    Frames(1);
    EXPECT_EQ(ffImage->GetSprite(), idle);
}

}  // namespace
