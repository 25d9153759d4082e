/*
 * Small checks of global helpers: tablet detection from the screen size, platform flags, debug
 * logging controlled by a stored preference, and collection requests timed by frame count. The
 * tests are independent and share only the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "game/GameFixture.h"
#include "game/common/Log.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/platform/GarbageCollectionManager.h"
#include "game/flow/platform/MobileManager.h"

namespace {

class GameGlobalsTest : public gametest::GameTest {};

TEST_F(GameGlobalsTest, TabletIsAnAspectBelowOnePointFour) {
    struct Case {
        int width, height;
        bool tablet;
    };
    // The ratio is width / height and the limit is strict: 1024 / 768 is 1.33 and a tablet, while
    // 1400 / 1000 is exactly 1.4 and is not. A portrait screen falls below the limit, as 768 /
    // 1024 is 0.75.
    const Case cases[] = {{1024, 768, true},   {1280, 960, true},   {1280, 800, false},
                          {1920, 1080, false}, {1400, 1000, false}, {768, 1024, true}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(c.tablet, MobileManager::IsTablet()) << c.width << "x" << c.height;
    }
    EXPECT_EQ(0, MobileManager::NativeResolution().height);
}

TEST_F(GameGlobalsTest, PlatformFlags) {
    EXPECT_FALSE(GlobalVariables::isAndroidTV);
    EXPECT_FALSE(GlobalVariables::IsAppleTV());
}

TEST_F(GameGlobalsTest, DebugLinesOnlyWithTheSettingInARelease) {
    if (engine::Application::IsDebugBuild()) GTEST_SKIP() << "a debug build writes every line";
    // Logging once before the setting exists shows that a later change of the setting still takes
    // effect.
    Log::Debug("first trace");
    EXPECT_FALSE(log.Contains("first trace"));
    engine::PreferenceStore::SetInt("Debug", 1);
    Log::Debug("second trace");
    Log::Debug("third trace");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "second trace"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "third trace"));
    engine::PreferenceStore::SetInt("Debug", 0);
    Log::Debug("fourth trace");
    EXPECT_FALSE(log.Contains("fourth trace"));
}

TEST_F(GameGlobalsTest, CollectionIsRequestedEveryThirtiethFrame) {
    auto* manager = engine::GameObject::Create("GC")->AddComponent<GarbageCollectionManager>();
    Frames(61);  // frames 0 .. 60
    // Requests fall on frames 0, 30 and 60. The next 29 frames end at 89, and one more reaches 90.
    EXPECT_EQ(3, manager->collectionRequests);
    Frames(29);
    EXPECT_EQ(3, manager->collectionRequests);
    Frames(1);
    EXPECT_EQ(4, manager->collectionRequests);
}

}  // namespace
