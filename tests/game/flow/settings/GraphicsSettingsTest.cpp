/*
 * Checks the quality settings and the frame-rate monitor through the singleton and static members
 * the game itself uses. Stored preferences have to be in place before a test first asks for
 * QualityManager::Instance(), while changes travel the other way: they are requested with
 * SaveSettings() and reach PreferenceStore when a frame runs. The FPSManager tests step frames and
 * then read or overwrite its static buffers, which outlast a single test and so are put back by
 * the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "game/GameFixture.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/settings/FPSManager.h"
#include "game/flow/settings/QualityManager.h"

namespace {

using engine::PreferenceStore;
using engine::Screen;
using Step = QualityManager::AndroidResolutionAmount;

class GraphicsSettingsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::Reset();
        PreferenceStore::SetInt("Debug", 1);
    }
    void TearDown() override {
        engine::Application::Reset();
        // These are statics, so a sample size of 4 left behind by the wrapping test would make a
        // later test's buffer wrap after four frames.
        FPSManager::sampleSize = 10000;
        FPSManager::ffSampleSize = 10000;
        FPSManager::deltaTimes.clear();
        FPSManager::ffDeltaTimes.clear();
        GameTest::TearDown();
    }
};

TEST_F(GraphicsSettingsTest, AFirstStartTurnsEffectsOnAndTakesTheLowStep) {
    ASSERT_EQ(1920, Screen::Width());
    QualityManager* quality = QualityManager::Instance();
    EXPECT_TRUE(quality->Bloom && quality->ColorCorrectionCurvesEnabled && quality->HighQualityVignettingEnabled);
    EXPECT_TRUE(quality->ImageEffectsEnabled());
    EXPECT_EQ(QualityManager::AntiAliasingAmount::None, quality->AntiAliasing);
    EXPECT_EQ(Step::Low, quality->AndroidResolution());
    // Low is half of the 1920 by 1080 screen in each direction. The log line below prints the
    // height before the width.
    EXPECT_EQ(960, quality->lowAndroidResolution.width);
    EXPECT_EQ(540, quality->lowAndroidResolution.height);
    EXPECT_TRUE(log.Contains("Setting android resolution to 540,960(Low)"));
    EXPECT_EQ(1920, Screen::Width());  // the desktop window keeps the player's size
    EXPECT_EQ(60, engine::Application::TargetFrameRate());
    EXPECT_EQ(1, engine::Application::VSyncCount());
    EXPECT_EQ(QualityManager::UsedSystem::Android, quality->System());

    // Both sides shrink by about 0.707, so the shape is kept and about half the pixels remain:
    // 1358 * 764 is 1,037,512 against 2,073,600.
    EXPECT_EQ(1358, quality->mediumAndroidResolution.width);
    EXPECT_EQ(764, quality->mediumAndroidResolution.height);
    quality->SetAndroidResolution(Step::Medium);
    EXPECT_TRUE(log.Contains("Setting android resolution to 764,1358(Medium)"));
    // A step without a name is kept as given, logged by its number and paired with the full screen
    // size.
    quality->SetAndroidResolution(static_cast<Step>(5));
    EXPECT_TRUE(log.Contains("Setting android resolution to 1080,1920(5)"));
    EXPECT_EQ(static_cast<Step>(5), quality->AndroidResolution());
    // Half a pixel goes to the even neighbour.
    EXPECT_EQ(2, QualityManager::Scaled({5, 3, 60}, 0.5f).width);
    // Here 1.5 goes up to 2, while the width's 2.5 went down to 2; rounding halves upwards would
    // have made that width 3.
    EXPECT_EQ(2, QualityManager::Scaled({5, 3, 60}, 0.5f).height);
}

TEST_F(GraphicsSettingsTest, StoredSettingsAreRead) {
    struct Case {
        int imageEffects, antialiasing, step;
        bool effects;
    };
    // The last row stores 2 for the effects and expects them off, so a plain nonzero test would
    // not do.
    const Case cases[] = {{1, 2, 2, true}, {0, 1, 1, false}, {2, 3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageEffects);
        // Each row needs a manager that has not read the store yet. This first call pairs with the
        // SetUp made by the test framework, and the framework's own TearDown pairs with the last
        // SetUp of the loop.
        TearDown();
        SetUp();
        PreferenceStore::SetInt("ImageEffects", c.imageEffects);
        PreferenceStore::SetInt("Antialiasing", c.antialiasing);
        PreferenceStore::SetInt("AndroidResolution", c.step);
        QualityManager* quality = QualityManager::Instance();
        EXPECT_EQ(c.effects, quality->ImageEffectsEnabled());
        EXPECT_EQ(c.effects, quality->Bloom);
        EXPECT_EQ(c.antialiasing, static_cast<int>(quality->AntiAliasing));
        EXPECT_EQ(c.step, static_cast<int>(quality->AndroidResolution()));
    }
}

TEST_F(GraphicsSettingsTest, SettingsAreWrittenAtTheNextFrame) {
    QualityManager* quality = QualityManager::Instance();
    quality->ToogleAllFilters(false);
    quality->AntiAliasing = QualityManager::AntiAliasingAmount::X4;
    quality->SetAndroidResolution(Step::Full);
    quality->SaveSettings();
    quality->SaveSettings();
    // Neither of the two requests writes at once; the values appear only after the frame below.
    EXPECT_FALSE(PreferenceStore::HasKey("ImageEffects"));
    Frames(1);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(0, PreferenceStore::GetInt("ImageEffects", -1));
    EXPECT_EQ(2, PreferenceStore::GetInt("Antialiasing", -1));
    EXPECT_EQ(2, PreferenceStore::GetInt("AndroidResolution", -1));
    EXPECT_FALSE(PreferenceStore::HasKey("ScreenWidth"));  // the desktop keys belong to another system
    EXPECT_FALSE(quality->readyToSave);
}

TEST_F(GraphicsSettingsTest, ASecondManagerGoes) {
    QualityManager* first = QualityManager::Instance();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<QualityManager>();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Multiple Quality Managers in scene."));
    EXPECT_EQ(nullptr, other->GetComponent<QualityManager>());
    EXPECT_EQ(first, QualityManager::Instance());
}

TEST_F(GraphicsSettingsTest, FrameRatesOfPlayAndFastForward) {
    EXPECT_TRUE(std::isnan(FPSManager::GetAverageFPS()));  // no monitor has started yet
    engine::GameObject::Create("Monitor")->AddComponent<FPSManager>();
    Frames(1);  // its first frame makes the buffers (and records that frame)
    EXPECT_EQ(1, FPSManager::currentIndex);
    Frames(9);
    EXPECT_NEAR(60.0f, FPSManager::GetAverageFPS(), 0.01f);
    EXPECT_NEAR(0.0f, FPSManager::GetStandardDeviation(), 0.01f);
    EXPECT_TRUE(std::isnan(FPSManager::GetAverageFastforwardFPS()));

    // Frames under the menu pause are not sampled, so the index stays at the 10 reached before.
    TimeManager::SetMenuPause(true);
    Frames(5);
    EXPECT_EQ(10, FPSManager::currentIndex);
    TimeManager::SetMenuPause(false);
    TimeManager::SetFastForward(true);
    // Fast-forward frames go to their own buffer, which leaves the normal index at 10.
    Frames(4);
    EXPECT_EQ(10, FPSManager::currentIndex);
    EXPECT_EQ(4, FPSManager::ffCurrentIndex);
    EXPECT_NEAR(60.0f, FPSManager::GetAverageFastforwardFPS(), 0.01f);  // real frame times
    FPSManager::ResetFastforwardFPSBuffer();
    EXPECT_TRUE(std::isnan(FPSManager::GetAverageFastforwardFPS()));
    TimeManager::SetFastForward(false);

    // The spread divides by one more than the samples: frames of 1/30 s and 1/60 s average 40 per second.
    FPSManager::deltaTimes[0] = 1.0f / 30.0f;
    FPSManager::deltaTimes[1] = 1.0f / 60.0f;
    // An index of 2 limits the average to the two entries just set. It is samples over total time,
    // 2 / (1/30 + 1/60) = 40, not the mean of 30 and 60.
    FPSManager::currentIndex = 2;
    EXPECT_NEAR(40.0f, FPSManager::GetAverageFPS(), 0.01f);
    // The rates 30 and 60 lie 10 and 20 from the average of 40, so the squares sum to 500, divided
    // by 2 + 1.
    EXPECT_NEAR(std::sqrt(500.0f / 3.0f), FPSManager::GetStandardDeviation(), 0.01f);
}

TEST_F(GraphicsSettingsTest, AWrappedBufferAveragesAllItsEntries) {
    // Must be set before the monitor's first frame, which makes the buffers at this size.
    FPSManager::sampleSize = 4;
    engine::GameObject::Create("Monitor")->AddComponent<FPSManager>();
    Frames(6);
    EXPECT_TRUE(FPSManager::indexReset);
    // Four frames fill the buffer, and the fifth and sixth land in entries 0 and 1.
    EXPECT_EQ(2, FPSManager::currentIndex);
    FPSManager::deltaTimes = {0.1f, 0.1f, 0.1f, 0.1f};
    // After a wrap the count is the whole buffer and not the index: 4 / 0.4 s is 10.
    EXPECT_NEAR(10.0f, FPSManager::GetAverageFPS(), 0.001f);
}

}  // namespace
