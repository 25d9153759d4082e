/*
 * Builds a level's interface in code for the HUD tests and gives them short ways to use and read
 * it. SetUp registers the types and creates the shared hub and sprites. Load then describes the
 * scene as a function, hands it to the scene system, loads it and looks up the parts that tests
 * work with. The with... flags are read while the scene is being built, so a test must set them
 * before it calls Load. TearDown empties the static key list, which would otherwise reach the next
 * test.
 */
#include "game/ui/hud/HudFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiRenderer.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "game/GameTypes.h"
#include "game/characters/creature/PlayerState.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/director/SceneManager.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/tutorials/Tutorial.h"
#include "game/flow/tutorials/TutorialManager.h"
#include "game/level/mechanisms/Key.h"
#include "game/ui/UiFixture.h"
#include "game/ui/hud/HUDController.h"
#include "game/ui/hud/ImageSwapper.h"
#include "game/ui/hud/IngameControllerMenu.h"
#include "game/ui/hud/IngameMenu.h"
#include "game/ui/hud/KeyGUI.h"
#include "game/ui/hud/PauseButton.h"
#include "game/ui/hud/RotateButton.h"
#include "game/ui/hud/ToggleImage.h"

namespace hudtest {
namespace {

// Builds an object and swaps its plain transform for a RectTransform. Load does this before it
// gives the object children or components, so they meet the final transform.
engine::GameObject* UiObject(engine::Scene& s, const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = testsupport::BuildObject(s, name, parent);
    o->ReplaceTransform<engine::RectTransform>();
    return o;
}

}  // namespace

void HudTest::SetUp() {
    UiTest::SetUp();
    engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
    RegisterGameTypes(engine::TypeRegistry::Get());
    MakeHub();
    engine::GuiSystem::Get();
    // The counters are static and survive from test to test; a test that expects exactly one retry
    // needs them to start afresh.
    AchievementUnlocker::ResetStatics();
    // Two sprites with the same content and no texture. Tests can tell them apart by their
    // pointers alone, which is enough to see which one an image shows.
    idle = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1), engine::Vector2(0.5f, 0.5f));
    active = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1), engine::Vector2(0.5f, 0.5f));
}

void HudTest::TearDown() {
    // Both are static: keys left here would point at objects of a finished test, and listeners
    // left on KeyCountChanged could be called after their owners are gone.
    Key::keys.clear();
    Key::KeyCountChanged.Clear();
    UiTest::TearDown();
}

void HudTest::Load(const std::string& name) {
    source = std::make_shared<testsupport::CodeSceneSource>();
    // Runs inside LoadSceneNow below, not here. It captures `this` to reach the sprites and the
    // flags, so the fixture must outlive the source's use of it.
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
        // A local object that hides the member of the same name. The member is the Image component
        // on it and is looked up after loading.
        engine::GameObject* ffImage = UiObject(s, "Image", ffButton);
        ffImage->AddComponent<engine::Image>();
        auto* swapper = ffImage->AddComponent<ImageSwapper>();
        // The order matters, as sprites are picked by position: 0 is idle and 1 is active.
        swapper->sprites = {idle, active};
        engine::GameObject* pauseObject = UiObject(s, "PauseImage", layout);
        pauseObject->AddComponent<engine::Image>();
        auto* toggle = pauseObject->AddComponent<ToggleImage>();
        // On means paused, so the active sprite stands for a paused game.
        toggle->onSprites = {active};
        toggle->offSprites = {idle};

        engine::GameObject* menuObject = UiObject(s, "Ingame Menu");
        engine::GameObject* bar = UiObject(s, "bar", menuObject);  // found ignoring case
        bar->AddComponent<engine::Image>();
        UiObject(s, IngameMenu::LAYOUT_NAME, bar);
        auto* m = menuObject->AddComponent<IngameMenu>();
        // The row's entries keep these object names, and Row reports them. Renaming one here
        // changes the strings that tests compare with.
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

        // Added after the swapper, the toggle and the menu because it and the PauseButton are
        // given pointers to them.
        auto* h = hudObject->AddComponent<HUDController>();
        h->defaultFastForwardImageSwapper = swapper;
        auto* p = hudObject->AddComponent<PauseButton>();
        p->standardPauseToggleImage = toggle;
        p->ingameMenu = m;
        if (withIntroTutorial) {
            auto* tutorials = testsupport::BuildObject(s, "Tutorials")->AddComponent<TutorialManager>();
            tutorials->introTutorial = testsupport::BuildObject(s, "Intro Tutorial");
        }
        // KeyGUI and RotateButton are left out by default, so that what they draw doesn't mix with
        // the output that other tests read.
        if (withKeys) hudObject->AddComponent<KeyGUI>()->keyTexture = engine::Texture2D::Create(2, 2);
        if (withRotate) hudObject->AddComponent<RotateButton>()->rotationTexture = engine::Texture2D::Create(2, 2);
    };
    engine::Scenes::SetSource(source);
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow(name));
    hud = engine::FindObjectOfType<HUDController>();
    pause = engine::FindObjectOfType<PauseButton>();
    menu = engine::FindObjectOfType<IngameMenu>();
    overlay = engine::FindObjectOfType<IngameControllerMenu>();
    // Goes by way of the ImageSwapper, since the scene has several Image components and a search
    // for that type could return another one.
    ffImage = engine::FindObjectOfType<ImageSwapper>()->GetGameObject()->GetComponent<engine::Image>();
    pauseImage = engine::FindObjectOfType<ToggleImage>();
    // Gives the new components one frame to run before a test looks at them.
    Frames(1);
}

// Takes two frames, so that the release is seen too and the next Press of the same key counts as a
// new one.
void HudTest::Press(engine::KeyCode key) {
    engine::Input::QueueKey(key, true);
    Frames(1);
    engine::Input::QueueKey(key, false);
    Frames(1);
}

// Puts a comma before each name but the first: Retry followed by Sound gives "Retry,Sound". An
// empty row gives an empty string.
std::string HudTest::Row() const {
    std::string row;
    for (const auto& t : menu->CurrentMenuStructure().transforms)
        row += (row.empty() ? "" : ",") + t->GetGameObject()->name;
    return row;
}

const std::vector<engine::GuiDrawCommand>& HudTest::Drawn() {
    // The cast is not checked at run time. It relies on the GUI system using a
    // RecordingGuiRenderer; with another renderer this would be undefined behaviour.
    return static_cast<engine::RecordingGuiRenderer&>(engine::GuiSystem::Get().Renderer()).Commands();
}

}  // namespace hudtest
