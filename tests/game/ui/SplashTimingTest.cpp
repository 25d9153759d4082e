#include <gtest/gtest.h>

#include "game/flow/FlowFixture.h"
#include "game/ui/CanvasGroupSplashScreen.h"
#include "game/ui/TeamLogo.h"

namespace {

using SplashState = CanvasGroupSplashScreen::SplashScreenState;

// The two splash components in a scene of their own, run on the virtual clock at 60 frames per second.
class SplashTimingTest : public flowtest::FlowTest {
protected:
    template <class T>
    T* LoadWith(const std::function<void(T*)>& configure) {
        source->scenes["Splash"] = [configure](engine::Scene& scene) {
            configure(testsupport::BuildObject(scene, "Splash")->AddComponent<T>());
        };
        engine::Runtime::Get().LoadSceneNow("Splash");
        visited.clear();
        return engine::FindObjectOfType<T>();
    }
};

// Durations 1, 2 and 1 s: the group is fully shown after 1 s, starts fading out at 3 s and asks for the main menu
// once, at about 4 s.
TEST_F(SplashTimingTest, TheCanvasGroupFadesInHoldsFadesOutThenOpensTheMenuOnce) {
    auto* splash = LoadWith<CanvasGroupSplashScreen>([](CanvasGroupSplashScreen* s) {
        s->fadeInDuration = 1.0f;
        s->stayDuration = 2.0f;
        s->fadeOutDuration = 1.0f;
        s->interpolationIn = Interpolation::QuadraticEaseIn;
    });
    ASSERT_NE(splash, nullptr);
    RunSeconds(0.5f);
    EXPECT_EQ(splash->state, SplashState::FadeIn);
    EXPECT_NEAR(splash->CanvasGroup()->alpha, 0.25f, 0.03f);  // the ease-in curve at t = 0.5
    RunSeconds(0.55f);
    EXPECT_EQ(splash->state, SplashState::Stay);
    EXPECT_FLOAT_EQ(splash->CanvasGroup()->alpha, 1.0f);
    RunSeconds(1.9f);
    EXPECT_EQ(splash->state, SplashState::Stay);
    RunSeconds(0.2f);
    EXPECT_EQ(splash->state, SplashState::FadeOut);
    RunSeconds(0.8f);
    EXPECT_TRUE(visited.empty());
    EXPECT_GT(splash->CanvasGroup()->alpha, 0.0f);
    ASSERT_TRUE(RunUntilScene("MainMenu", 60));
    EXPECT_EQ(visited, (std::vector<std::string>{"Load", "MainMenu"}));
    EXPECT_EQ(log.Count("ignored: a scene change is already under way"), 0);
}

TEST_F(SplashTimingTest, AZeroDurationFadeArrivesInOneFrame) {
    auto* splash = LoadWith<CanvasGroupSplashScreen>([](CanvasGroupSplashScreen* s) {
        s->fadeInDuration = 0.0f;
        s->stayDuration = 1.0f;
    });
    Frames(1);
    EXPECT_EQ(splash->state, SplashState::Stay);
    EXPECT_FLOAT_EQ(splash->CanvasGroup()->alpha, 1.0f);
}

// waitFade 2 and fadeTime 1: the lights keep their intensity for 2 s, reach half of it about 0.5 s later and stay
// at 0 from about 3 s on; the animation starts after its own wait.
TEST_F(SplashTimingTest, TheLogoPlaysItsAnimationThenDimsItsLights) {
    auto* logo = LoadWith<TeamLogo>([](TeamLogo* l) {
        l->waitAnimation = 0.5f;
        l->waitFade = 2.0f;
        l->fadeTime = 1.0f;
        l->intensities = {2.0f, 1.0f};
    });
    RunSeconds(0.4f);
    EXPECT_FALSE(logo->shownAnimation);
    RunSeconds(0.2f);
    EXPECT_TRUE(logo->shownAnimation);
    RunSeconds(1.35f);
    EXPECT_EQ(logo->intensities, (std::vector<float>{2.0f, 1.0f}));
    RunSeconds(0.55f);
    EXPECT_NEAR(logo->intensities[0], 1.0f, 0.1f);
    EXPECT_NEAR(logo->intensities[1], 0.5f, 0.05f);
    RunSeconds(1.0f);
    EXPECT_EQ(logo->intensities, (std::vector<float>{0.0f, 0.0f}));
    RunSeconds(1.0f);
    EXPECT_EQ(logo->intensities, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(ActiveName(), "Splash");  // it ends nothing by itself
}

}  // namespace
