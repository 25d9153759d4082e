#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/rendering/frame/Light.h"
#include "engine/scene/SceneFiles.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "game/GameFixture.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/SceneManager.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/splash/CanvasGroupSplashScreen.h"
#include "game/ui/splash/TeamLogo.h"
#include "support/RunUntil.h"

using testsupport::Seconds;

namespace {

void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine::Runtime::Get().Frame();
}

using SplashState = CanvasGroupSplashScreen::SplashScreenState;

// A canvas-group splash and a 3D logo as scene data sets them up (curves, group, model, lights), in a scene of
// their own, run on the virtual clock at 60 frames per second.
const char* const SPLASH_SCENE = R"(
objects:
  - name: Splash
    id: splash
    transform: {type: RectTransform}
    components:
      - {type: Canvas, renderMode: ScreenSpaceOverlay}
      - {type: CanvasGroup, alpha: 0.5}
      - type: CanvasGroupSplashScreen
        canvasGroup: {ref: splash}
        interpolationIn: QuadraticEaseIn
        fadeInDuration: 1
        stayDuration: 2
        interpolationOut: QuadraticEaseOut
        fadeOutDuration: 1
    children:
      - name: Picture
        transform: {type: RectTransform, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
        components: [{type: Image}]
  - name: Logo
    components:
      - {type: Light, lightType: Point, intensity: 2}
      - {type: TeamLogo, waitAnimation: 0.5, waitFade: 2, fadeTime: 1}
    children:
      - name: Model
        components: [{type: Animation, playAutomatically: false, clip: {resource: Animations/Door/DoorOpen}}]
      - name: Lamp
        components: [{type: Light, lightType: Point, intensity: 1}]
      - name: Unlit
        active: false
        components: [{type: Light, lightType: Point, intensity: 5}]
)";

class SplashTimingTest : public gametest::SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        ASSERT_TRUE(engine::RegisterSceneText("Splash Test", SPLASH_SCENE));
        ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow("Splash Test"));
    }
    static float Intensity(const char* name) {
        return engine::GameObject::Find(name)->GetComponent<engine::Light>()->intensity;
    }
};

// Durations 1, 2 and 1 s: the group is fully shown after 1 s (eased in by its curve), starts fading out at 3 s and
// asks for the main menu once, at about 4 s.
TEST_F(SplashTimingTest, TheCanvasGroupFadesInHoldsFadesOutThenOpensTheMenuOnce) {
    auto* splash = engine::FindObjectOfType<CanvasGroupSplashScreen>();
    ASSERT_NE(splash, nullptr);
    engine::CanvasGroup* group = splash->canvasGroup.Get();
    ASSERT_NE(group, nullptr);
    RunSeconds(0.5f);
    EXPECT_EQ(splash->state, SplashState::FadeIn);
    EXPECT_NEAR(group->alpha, 0.25f, 0.03f);  // the ease-in curve at t = 0.5
    RunSeconds(0.55f);
    EXPECT_EQ(splash->state, SplashState::Stay);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    RunSeconds(1.9f);
    EXPECT_EQ(splash->state, SplashState::Stay);
    RunSeconds(0.2f);
    EXPECT_EQ(splash->state, SplashState::FadeOut);
    RunSeconds(0.4f);
    EXPECT_NEAR(group->alpha, 0.75f, 0.05f);  // the ease-out curve on the way down, at t = 0.5
    RunSeconds(0.4f);
    EXPECT_EQ(ActiveScene(), "Splash Test");
    EXPECT_GT(group->alpha, 0.0f);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == SceneManager::MAIN_MENU; }, Seconds(25)));
    EXPECT_EQ(log.Count("ignored: a scene change is already under way"), 0);
}

// waitAnimation 0.5, waitFade 2 and fadeTime 1: the model's clip starts after its wait; the logo's lights (its own
// and its active descendants') keep their intensity for 2 s, reach half of it about 0.5 s later and stay at 0
// from about 3 s on. An inactive child's light is not the logo's.
TEST_F(SplashTimingTest, TheLogoPlaysItsModelsAnimationThenDimsItsLights) {
    auto* logo = engine::FindObjectOfType<TeamLogo>();
    ASSERT_NE(logo, nullptr);
    engine::Animation* model = engine::GameObject::Find("Model")->GetComponent<engine::Animation>();
    RunSeconds(0.4f);
    EXPECT_FALSE(model->IsPlaying());
    RunSeconds(0.2f);
    EXPECT_TRUE(model->IsPlaying());
    RunSeconds(1.35f);
    EXPECT_FLOAT_EQ(Intensity("Logo"), 2.0f);
    EXPECT_FLOAT_EQ(Intensity("Lamp"), 1.0f);
    RunSeconds(0.55f);
    EXPECT_NEAR(Intensity("Logo"), 1.0f, 0.1f);
    EXPECT_NEAR(Intensity("Lamp"), 0.5f, 0.05f);
    RunSeconds(1.0f);
    EXPECT_EQ(Intensity("Logo"), 0.0f);
    EXPECT_EQ(Intensity("Lamp"), 0.0f);
    engine::GameObject* unlit = engine::GameObject::Find("Logo")->GetTransform()->Find("Unlit")->GetGameObject();
    EXPECT_FLOAT_EQ(unlit->GetComponent<engine::Light>()->intensity, 5.0f);
}

// A zero-length fade arrives in one frame.
TEST_F(SplashTimingTest, AZeroDurationFadeArrivesInOneFrame) {
    auto* splash = engine::FindObjectOfType<CanvasGroupSplashScreen>();
    ASSERT_NE(splash, nullptr);
    splash->fadeInDuration = 0.0f;
    engine::Runtime::Get().Frame();
    EXPECT_EQ(splash->state, SplashState::Stay);
    EXPECT_FLOAT_EQ(splash->canvasGroup->alpha, 1.0f);
}

// The game's splash scene on a television set: the remote's start prompt fades in over the clip and the remote's
// action button opens the menu; elsewhere the prompt is not there and that button does nothing.
class TvStartTest : public gametest::SceneFileTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ControllerHandler::ResetStatics();
        SceneFileTest::SetUp();
        GlobalVariables::isAndroidTV = GetParam();
    }
    void TearDown() override {
        GlobalVariables::isAndroidTV = false;
        engine::Input::Reset();
        SceneFileTest::TearDown();
        ControllerHandler::ResetStatics();
    }
};

TEST_P(TvStartTest, TheRemotesPromptOpensTheMenuOnTelevisionSetsOnly) {
    const bool tv = GetParam();
    ASSERT_TRUE(engine::Runtime::Get().LoadSceneNow(SceneManager::SPLASH));
    engine::GameObject* start = engine::GameObject::Find("TV Start");
    ASSERT_EQ(start != nullptr, tv);
    auto script = std::make_shared<engine::ScriptedInput>();
    script->At(0).PadConnect("Remote");
    script->At(50).PadPress(engine::GamepadButton::South);
    script->At(54).PadRelease(engine::GamepadButton::South);
    engine::Input::SetScript(script);
    if (tv) {
        auto* prompt = start->GetTransform()->Find("Prompt")->GetGameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(prompt->Color().a, 0.0f);
        RunSeconds(0.7f);
        EXPECT_GT(prompt->Color().a, 0.2f);
        EXPECT_EQ(ActiveScene(), SceneManager::SPLASH);
    }
    // The press at 0.83 s, long before the 2 s clip's end.
    RunSeconds(0.3f);
    EXPECT_EQ(ActiveScene() != SceneManager::SPLASH, tv);
}

INSTANTIATE_TEST_SUITE_P(Devices, TvStartTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "television" : "phone"); });

}  // namespace
