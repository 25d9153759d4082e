#include "game/ui/hud/HUDController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "game/GameTypes.h"
#include "game/characters/creature/PlayerState.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/level/audio/AudioManager.h"
#include "game/level/mechanisms/Key.h"
#include "game/ui/UiFixture.h"
#include "game/ui/hud/ImageSwapper.h"
#include "game/ui/hud/IngameControllerMenu.h"
#include "game/ui/hud/IngameMenu.h"
#include "game/ui/hud/KeyGUI.h"
#include "game/ui/hud/PauseButton.h"
#include "game/ui/hud/RotateButton.h"
#include "game/ui/hud/ToggleImage.h"

using engine::KeyCode;
using WS = WorldState::State;

namespace {

engine::GameObject* UiObject(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = testsupport::BuildObject(s, name, parent);
    o->ReplaceTransform<engine::RectTransform>();
    return o;
}

// A level's interface built by code: the HUD with its layout, fast-forward image and pause toggle, and the in-game
// menu with its bar, row, six buttons and spacer. "End Scene" as the name makes it the credits scene.
class HudTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
        RegisterGameTypes(engine::TypeRegistry::Get());
        MakeHub();
        engine::GuiSystem::Get();
        AchievementUnlocker::ResetStatics();
        idle = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1), engine::Vector2(0.5f, 0.5f));
        active = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1), engine::Vector2(0.5f, 0.5f));
    }
    void TearDown() override {
        Key::keys.clear();
        Key::KeyCountChanged.Clear();
        UiTest::TearDown();
    }

    void Load(const std::string& name = "Hud Test") {
        source = std::make_shared<testsupport::CodeSceneSource>();
        source->scenes[name] = [this](engine::Scene& s) {
            engine::GameObject* cam = testsupport::BuildObject(s, "Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>();
            testsupport::BuildObject(s, HUDController::FAST_FORWARD_HANDLE_NAME, cam);
            testsupport::BuildObject(s, HUDController::FAST_FORWARD_TUTORIAL_NAME)->AddComponent<Tutorial>();
            testsupport::BuildObject(s, "EventSystem")->AddComponent<engine::EventSystem>();

            engine::GameObject* hudObject = testsupport::BuildObject(s, HUDController::OBJECT_NAME);
            engine::GameObject* layout = UiObject(s, HUDController::LAYOUT_NAME, hudObject);
            engine::GameObject* ffButton = UiObject(s, "FastForwardButton", layout);
            engine::GameObject* ffImage = UiObject(s, "Image", ffButton);
            ffImage->AddComponent<engine::Image>();
            auto* swapper = ffImage->AddComponent<ImageSwapper>();
            swapper->sprites = {idle, active};
            engine::GameObject* pauseObject = UiObject(s, "PauseImage", layout);
            pauseObject->AddComponent<engine::Image>();
            auto* toggle = pauseObject->AddComponent<ToggleImage>();
            toggle->onSprites = {active};
            toggle->offSprites = {idle};

            engine::GameObject* menuObject = UiObject(s, "Ingame Menu");
            engine::GameObject* bar = UiObject(s, "bar", menuObject);  // found ignoring case
            bar->AddComponent<engine::Image>();
            UiObject(s, IngameMenu::LAYOUT_NAME, bar);
            auto* m = menuObject->AddComponent<IngameMenu>();
            m->retry = UiObject(s, "Retry")->GetTransform();
            m->mainMenu = UiObject(s, "Main Menu")->GetTransform();
            m->sound = UiObject(s, "Sound")->GetTransform();
            m->virtualController = UiObject(s, "Virtual Controller")->GetTransform();
            m->nextLevel = UiObject(s, "Next Level")->GetTransform();
            m->showControls = UiObject(s, "Show Controls")->GetTransform();
            m->space = UiObject(s, "Space")->GetTransform();
            m->barFlashColor1 = engine::Color(1, 0, 0, 1);
            m->barFlashColor2 = engine::Color(0, 0, 1, 1);
            menuObject->AddComponent<IngameControllerMenu>();

            auto* h = hudObject->AddComponent<HUDController>();
            h->defaultFastForwardImageSwapper = swapper;
            auto* p = hudObject->AddComponent<PauseButton>();
            p->standardPauseToggleImage = toggle;
            p->ingameMenu = m;
            if (withIntroTutorial) {
                auto* tutorials = testsupport::BuildObject(s, "Tutorials")->AddComponent<TutorialManager>();
                tutorials->introTutorial = testsupport::BuildObject(s, "Intro Tutorial");
            }
            if (withKeys) hudObject->AddComponent<KeyGUI>()->keyTexture = engine::Texture2D::Create(2, 2);
            if (withRotate) hudObject->AddComponent<RotateButton>()->rotationTexture = engine::Texture2D::Create(2, 2);
        };
        engine::Scenes::SetSource(source);
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow(name));
        hud = engine::FindObjectOfType<HUDController>();
        pause = engine::FindObjectOfType<PauseButton>();
        menu = engine::FindObjectOfType<IngameMenu>();
        overlay = engine::FindObjectOfType<IngameControllerMenu>();
        ffImage = engine::FindObjectOfType<ImageSwapper>()->GetGameObject()->GetComponent<engine::Image>();
        pauseImage = engine::FindObjectOfType<ToggleImage>();
        Frames(1);
    }
    void Press(KeyCode key) {
        engine::Input::QueueKey(key, true);
        Frames(1);
        engine::Input::QueueKey(key, false);
        Frames(1);
    }
    std::string Row() const {
        std::string row;
        for (const auto& t : menu->CurrentMenuStructure().transforms)
            row += (row.empty() ? "" : ",") + t->GetGameObject()->name;
        return row;
    }
    const std::vector<engine::GuiDrawCommand>& Drawn() {
        return static_cast<engine::RecordingGuiRenderer&>(engine::GuiSystem::Get().Renderer()).Commands();
    }

    bool withKeys = false;
    bool withIntroTutorial = false;
    bool withRotate = false;
    std::shared_ptr<testsupport::CodeSceneSource> source;
    engine::Sprite* idle = nullptr;
    engine::Sprite* active = nullptr;
    HUDController* hud = nullptr;
    PauseButton* pause = nullptr;
    IngameMenu* menu = nullptr;
    IngameControllerMenu* overlay = nullptr;
    engine::Image* ffImage = nullptr;
    ToggleImage* pauseImage = nullptr;
};

TEST_F(HudTest, TheLayoutShowsOnlyWhileTheLevelIsPlayed) {
    Load();
    engine::GameObject* layout = hud->GetLayout();
    const std::pair<WS, bool> cases[] = {{WS::FadeIn, false},       {WS::PrePlay, false}, {WS::ShortPause, true},
                                         {WS::Playing, true},       {WS::Outro, false},   {WS::GameOver, false},
                                         {WS::EarlyTutorial, false}};
    for (auto [state, shown] : cases) {
        WorldState::SetState(state);
        Frames(1);
        EXPECT_EQ(layout->ActiveSelf(), shown) << static_cast<int>(state);
        EXPECT_EQ(hud->Enabled(), shown);
    }
    // The layout grows from its upper-right corner by the HUD scale.
    auto* rect = layout->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 1.0f + 1.5f * (0.5f - 1.0f));
}

TEST_F(HudTest, AClickInTheIntroStartsThePrePlayOrTheLevelsIntroTutorial) {
    for (bool tutorial : {false, true}) {
        withIntroTutorial = tutorial;
        Load();
        WorldState::SetState(WS::Playing);
        engine::Input::QueueMouseButton(0, true);
        Frames(1);
        EXPECT_EQ(WorldState::CurrentState, WS::Playing);  // only the intro is skipped
        engine::Input::QueueMouseButton(0, false);
        Frames(1);
        WorldState::SetState(WS::Intro);
        engine::Input::QueueMouseButton(0, true);
        Frames(1);
        engine::Input::QueueMouseButton(0, false);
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
    pause->SetIsPaused(true);
    Frames(1);
    EXPECT_FALSE(TimeManager::FastForward());
    pause->SetIsPaused(false);
    Frames(1);
    EXPECT_TRUE(TimeManager::FastForward());
    WorldState::SetState(WS::Outro);
    Frames(1);
    EXPECT_FALSE(TimeManager::FastForward());
    engine::Input::QueueKey(KeyCode::F, false);
}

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
    pause->SetIsPaused(false);

    engine::Runtime::Get().NotifyFocus(false);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(menu->MenuShown());
}

TEST_F(HudTest, FocusLossPausesOnlyInPlayOutsideTheCredits) {
    const std::pair<WS, bool> cases[] = {{WS::Intro, false}, {WS::GameOver, false}, {WS::ShortPause, true}};
    Load();
    for (auto [state, pauses] : cases) {
        pause->SetIsPaused(false);
        WorldState::SetState(state);
        engine::Runtime::Get().NotifyFocus(false);
        EXPECT_EQ(pause->IsPaused(), pauses) << static_cast<int>(state);
    }
}

TEST_F(HudTest, InTheCreditsFocusLossPausesInEveryStateButFadeInAndThePadCanEndIt) {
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
    Frames(1);
    overlay->FadeIn();
    EXPECT_TRUE(overlay->ShowMenu());
    EXPECT_FALSE(menu->MenuShown());  // the overlay takes the bar's place
    ControllerHandler::Pause = true;
    pause->Update();
    ControllerHandler::Pause = false;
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
    pause->SetIsPaused(false);
    Frames(1);
    EXPECT_FALSE(overlay->ShowMenu());
}

TEST_F(HudTest, TheBarsAreBuiltFromTheSharedButtonsAndSpacers) {
    Load();
    menu->OpenMenu();
    EXPECT_EQ(Row(), "Space,Retry,Space,Main Menu,Space,Sound,Space,Virtual Controller,Space");
    EXPECT_EQ(menu->Layout()->ChildCount(), 9);
    EXPECT_EQ(menu->CurrentMenuStructure().mainButton.Get(), menu->retry.Get());
    // The same spacer objects serve every bar: the retry bar's first spacer is the pause bar's.
    engine::Transform* firstSpacer = menu->CurrentMenuStructure().transforms[0].Get();
    EXPECT_NE(firstSpacer, menu->space.Get());  // copies of the spacer, five distinct ones
    EXPECT_NE(firstSpacer, menu->CurrentMenuStructure().transforms[2].Get());
    menu->OpenRetry();
    EXPECT_EQ(Row(), "Space,Main Menu,Space,Retry,Space");
    EXPECT_EQ(menu->CurrentMenuStructure().transforms[0].Get(), firstSpacer);
    EXPECT_EQ(menu->Layout()->ChildCount(), 5);  // the pause bar's objects were taken out first
    menu->CloseIngameMenu();
    EXPECT_EQ(menu->Layout()->ChildCount(), 0);
    EXPECT_EQ(menu->retry->Parent(), nullptr);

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
    TimeManager::SetTutorialPause(true);  // the clock stands still
    Frames(1);
    EXPECT_EQ(menu->CurrentMenuStructure().name, "RetryMenu");
    Frames(14);  // 0.25 s
    EXPECT_NEAR(menu->BarTransform()->AnchoredPosition().y, 130.0f, 10.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(menu->BarTransform()->AnchoredPosition().y, 260.0f);
    EXPECT_FALSE(menu->IsMoving());
    // The pad's focus goes to Retry and comes back there when moved off the bar.
    engine::EventSystem* events = engine::EventSystem::Current();
    ControllerHandler::ControlMode = ControllerHandler::ControlType::Controller;
    menu->Update();
    EXPECT_EQ(events->CurrentSelectedGameObject(), menu->retry->GetGameObject());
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
    EXPECT_EQ(bar->Color().r, before.r);
    Frames(70);  // about 3.5 s: a second into the triangle wave, at the second colour
    EXPECT_NEAR(bar->Color().b, 1.0f, 0.1f);
    Frames(60);  // 4.5 s: back to the first
    EXPECT_NEAR(bar->Color().r, 1.0f, 0.1f);
}

TEST_F(HudTest, NoBarOpensByItselfInTheCredits) {
    Load(SceneManager::CREDITS);
    for (WS state : {WS::GameOver, WS::YouWin}) {
        WorldState::SetState(state);
        Frames(1);
        EXPECT_FALSE(menu->MenuShown()) << static_cast<int>(state);
    }
    menu->OpenMenu();
    EXPECT_FALSE(menu->MenuShown());
}

TEST_F(HudTest, RetryAndMainMenuEndThePauseFirstAndRetryCounts) {
    Load();
    WorldState::SetState(WS::Playing);
    pause->SetIsPaused(true);
    menu->Retry();  // no level here: the director refuses, the count still goes up as for a level
    EXPECT_FALSE(TimeManager::MenuPause());
    EXPECT_EQ(AchievementUnlocker::retryAmount, 1);
    TimeManager::SetMenuPause(true);
    menu->MainMenu();
    EXPECT_FALSE(TimeManager::MenuPause());
}

TEST_F(HudTest, NextLevelSilencesTheSceneAndFadesOut) {
    Load();
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    music->volume = 0.7f;
    WorldState::SetState(WS::YouWin);
    Frames(1);
    menu->NextLevel();
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_EQ(WorldState::CurrentState, WS::FadeOut);
    Frames(1);
    EXPECT_FALSE(menu->BarTransform()->GetGameObject()->ActiveSelf());
}

TEST_F(HudTest, TheSoundSwitchFlipsOnlyOnAChangeAfterTheFirstFrame) {
    Load();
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
    for (Key* k : fakes) Key::keys.insert(k);
    withKeys = true;
    Load();
    auto count = [&](float v) {
        int n = 0;
        for (const auto& c : Drawn())
            if (c.texCoords.y == v && c.color.a > 0.99f) ++n;
        return n;
    };
    const float FULL = 0.0f, EMPTY = 0.5f;
    Key::keys.erase(fakes[0]);
    Key::KeyCountChanged.Invoke(nullptr, KeyPickupEventArgs(2));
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
    const float y = (1.0f - 0.875f) * static_cast<float>(engine::Screen::Height());
    engine::Input::QueueMousePosition({x, y});
    Frames(2);
    auto texturesDrawn = [&] {
        int n = 0;
        for (const auto& c : Drawn())
            if (c.kind == engine::GuiDrawKind::Texture) ++n;
        return n;
    };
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
    Key::KeyCountChanged.Invoke(nullptr, KeyPickupEventArgs(0));  // must not reach the destroyed counter
    Frames(1);
}

TEST_F(HudTest, TheFastForwardButtonBlinksWhileItsTutorialShows) {
    Load();
    WorldState::SetState(WS::Playing);
    Frames(30);
    EXPECT_EQ(ffImage->GetSprite(), idle);
    engine::FindObjectOfType<Tutorial>()->isActive = true;
    Frames(1);  // first seen: the blink starts, on
    EXPECT_EQ(ffImage->GetSprite(), active);
    Frames(50);
    EXPECT_EQ(ffImage->GetSprite(), active);
    Frames(20);  // past one second: off
    EXPECT_EQ(ffImage->GetSprite(), idle);
    Frames(60);  // past two: on again
    EXPECT_EQ(ffImage->GetSprite(), active);
    // Fast forward itself shows the active look whatever the blink says.
    Frames(55);
    hud->FastForwardPointerDown();
    Frames(1);
    EXPECT_EQ(ffImage->GetSprite(), active);
    hud->FastForwardPointerUp();
    engine::FindObjectOfType<Tutorial>()->isActive = false;
    Frames(1);
    EXPECT_EQ(ffImage->GetSprite(), idle);
}

}  // namespace
