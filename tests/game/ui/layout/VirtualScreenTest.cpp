/*
 * Checks how the screen's pixel size becomes a virtual space 1200 units high, and how rectangles,
 * the pointer and the loading bar are placed in it. A probe updates the shared static state from
 * its drawing pass, so a new screen size takes effect in the next frame run. The progress bar
 * tests read back the recorded draw commands of the latest frame.
 */
#include "game/ui/layout/GUIScaleUtility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RecordingGuiRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/ui/UiFixture.h"
#include "game/ui/splash/ProgressBar.h"

namespace {

// Calls the virtual screen's update in its drawing pass, as every immediate-mode screen does, and notes what
// it saw.
class ScreenProbe : public engine::Behaviour {
public:
    // The update has to come first, because the flag and the matrix noted after it belong to this
    // frame. One entry is added per call.
    void OnGUI() override {
        GUIScaleUtility::Update();
        changed.push_back(GUIScaleUtility::ScreenChanged());
        matrix = engine::GUI::Matrix();
    }
    std::vector<bool> changed;
    engine::Matrix4x4 matrix;
};

class VirtualScreenTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GuiSystem::Get();
    }
    ScreenProbe* Probe(const char* name = "Probe") {
        return engine::GameObject::Create(name)->AddComponent<ScreenProbe>();
    }
};

TEST_F(VirtualScreenTest, ScreenSizeDecidesAspectVirtualSizeAndScale) {
    struct Case {
        int width, height;
        SupportedAspect aspect;
        float virtualWidth, scaleX, scaleY;
    };
    // The nearer aspect picks the virtual width, then each axis is scaled on its own. 1920 x 1080
    // is 1.78 wide, nearest to 1.6, so it gets 1920 / 1920 = 1 across and 1080 / 1200 = 0.9 down.
    // 1100 x 750 is 1.4667, midway between 1.3333 and 1.6.
    const Case cases[] = {
        {1024, 768, SupportedAspect::A4x3, 1600, 0.64f, 0.64f},
        {2560, 1600, SupportedAspect::A16x10, 1920, 1.3333334f, 1.3333334f},
        {1920, 1080, SupportedAspect::A16x10, 1920, 1.0f, 0.9f},
        {1100, 750, SupportedAspect::A4x3, 1600, 0.6875f, 0.625f},   // equally far from both: 4:3
        {800, 1280, SupportedAspect::A4x3, 1600, 0.5f, 1.0666667f},  // portrait
    };
    ScreenProbe* probe = Probe();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetSize(c.width, c.height);
        Frames(1);
        EXPECT_EQ(c.aspect, GUIScaleUtility::Aspect);
        EXPECT_EQ(c.virtualWidth, GUIScaleUtility::WIDTH);
        EXPECT_EQ(1200.0f, GUIScaleUtility::HEIGHT);
        EXPECT_FLOAT_EQ(c.scaleX, GUIScaleUtility::ScaleFactor().x);
        EXPECT_FLOAT_EQ(c.scaleY, GUIScaleUtility::ScaleFactor().y);
        // The drawing transform is the pure scale.
        EXPECT_FLOAT_EQ(c.scaleX, probe->matrix.MultiplyPoint({1, 0, 0}).x);
        EXPECT_FLOAT_EQ(c.scaleY, probe->matrix.MultiplyPoint({0, 1, 0}).y);
        EXPECT_FLOAT_EQ(0.0f, probe->matrix.MultiplyPoint({0, 0, 0}).x);
    }
}

TEST_F(VirtualScreenTest, ScreenChangedHoldsForEveryCallOfTheFrameOnly) {
    ScreenProbe* a = Probe("A");
    ScreenProbe* b = Probe("B");
    Frames(2);
    engine::Screen::SetSize(1024, 768);
    Frames(2);
    engine::Screen::SetFullScreen(!engine::Screen::FullScreen());
    Frames(1);
    // One entry per frame: the first measurement, no change, the new size, no change, the full
    // screen switch. Both probes must record the same, so the first caller in a frame may not use
    // up the flag for the second.
    const std::vector<bool> expected = {true, false, true, false, true};
    EXPECT_EQ(expected, a->changed);
    EXPECT_EQ(expected, b->changed);
}

TEST_F(VirtualScreenTest, PercentRectanglesAndMousePosition) {
    // Before any update the space is 2048 x 1536.
    const engine::Rect early = GUIScaleUtility::GetRectFromPercentage(50, 50, 10, 10);
    // Half of 2048 and half of 1536: this variant places the corner at the percentage and does not
    // centre. It needs the static state to be at its starting values, not left over from an
    // earlier test.
    EXPECT_FLOAT_EQ(1024.0f, early.x);
    EXPECT_FLOAT_EQ(768.0f, early.y);

    // Pointer code may ask before any screen has drawn; the 1920 x 1080 screen is measured then.
    engine::Input::QueueMousePosition({960, 540});
    Frames(1);
    // Input counts y upwards from the bottom, the virtual space downwards from the top. So y is
    // (1080 - 540) / 0.9 = 600, while x is 960 / 1.
    const engine::Vector2 mouse = GUIScaleUtility::GetMousePosition();
    EXPECT_FLOAT_EQ(960.0f, mouse.x);
    EXPECT_FLOAT_EQ(600.0f, mouse.y);
    engine::Input::QueueMousePosition({0, 1080});
    Frames(1);
    EXPECT_FLOAT_EQ(0.0f, GUIScaleUtility::GetMousePosition().y);  // top edge

    ASSERT_EQ(SupportedAspect::A16x10, GUIScaleUtility::Aspect);
    // The size is 20 % of 1920 = 384 by 10 % of 1200 = 120. Half of it is taken off the centre
    // (960, 600), which gives the corner (768, 540).
    const engine::Rect r = GUIScaleUtility::GetRectFromCenterPercentage(50, 50, 20, 10);
    EXPECT_FLOAT_EQ(768.0f, r.x);
    EXPECT_FLOAT_EQ(540.0f, r.y);
    EXPECT_FLOAT_EQ(384.0f, r.width);
    EXPECT_FLOAT_EQ(120.0f, r.height);
    const engine::Rect same = GUIScaleUtility::GetRectFromCenterPercentage(engine::Rect{50, 50, 20, 10});
    EXPECT_FLOAT_EQ(r.x, same.x);
    EXPECT_FLOAT_EQ(r.height, same.height);
}

class ProgressBarTest : public VirtualScreenTest {};

TEST_F(ProgressBarTest, FollowsItsTargetAtItsSpeedAndDrawsTheBarCropped) {
    engine::Texture2D barTexture(256, 32), frameTexture(256, 32);
    auto* bar = engine::GameObject::Create("Load")->AddComponent<ProgressBar>();
    bar->loadBar = &barTexture;
    bar->loadFrame = &frameTexture;
    bar->progressbar16x10 = {50, 80, 50, 5};
    bar->progressbar4x3 = {50, 90, 60, 5};
    bar->targetProgress = 0.7f;  // cleared at the bar's first frame
    // The first frame resets the target, so a caller has to set it after that frame for it to
    // count.
    Frames(1);
    EXPECT_EQ(0.0f, bar->targetProgress);
    bar->targetProgress = 1.0f;
    // Sixty frames are one second, which at 0.5 per second brings the bar halfway.
    Frames(60);
    EXPECT_NEAR(0.5f, bar->progress, 0.01f);
    // One frame more than the remaining half needs, so rounding cannot leave it short. The exact
    // comparison shows that progress stops at the target and does not overshoot.
    Frames(61);
    EXPECT_EQ(1.0f, bar->progress);

    bar->targetProgress = 0.25f;
    Frames(30);  // 0.5 s at 0.5 per second: from 1 down to 0.75
    EXPECT_NEAR(0.75f, bar->progress, 0.01f);

    // The cast is unchecked and relies on the fixture having installed the recording renderer.
    auto& recorder = static_cast<engine::RecordingGuiRenderer&>(engine::GuiSystem::Get().Renderer());
    const auto& commands = recorder.Commands();
    ASSERT_EQ(2u, commands.size());
    const float p = bar->progress;
    // 1920 x 1080: the 16:10 rectangle, centre (50, 80) %, 50 x 5 % of 1920 x 1200.
    EXPECT_FLOAT_EQ(480.0f, commands[0].rect.x);
    // 80 % of 1200 is 960, less half of the 60 high bar.
    EXPECT_FLOAT_EQ(930.0f, commands[0].rect.y);
    // The drawn width and the texture width shrink by the same fraction, so at 0.75 the bar shows
    // 720 units of an unsqueezed picture.
    EXPECT_FLOAT_EQ(960.0f * p, commands[0].rect.width);
    EXPECT_EQ(&barTexture, commands[0].texture.Get());
    EXPECT_FLOAT_EQ(p, commands[0].texCoords.width);
    EXPECT_FLOAT_EQ(1.0f, commands[0].texCoords.height);
    // The frame is drawn second, over the bar, and keeps its full width whatever the progress.
    EXPECT_EQ(&frameTexture, commands[1].texture.Get());
    EXPECT_FLOAT_EQ(960.0f, commands[1].rect.width);

    // A new screen shape picks the other rectangle in that very frame.
    engine::Screen::SetSize(1024, 768);
    Frames(1);
    // 60 % of 1600 is again 960, so the width alone would not tell the two rectangles apart. The
    // top does: 90 % of 1200 less 30 is 1050, against 930 before.
    EXPECT_FLOAT_EQ(960.0f * bar->progress, recorder.Commands()[0].rect.width);
    EXPECT_FLOAT_EQ(1080.0f - 30.0f, recorder.Commands()[0].rect.y);
}

}  // namespace
