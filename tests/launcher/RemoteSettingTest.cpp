#include "launcher/Scripts/Misc/RemoteSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/net/Url.h"
#include "engine/resources/Resources.h"
#include "launcher/LauncherTypes.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "support/EngineFixture.h"

namespace {

using Corvane::Launcher::RemoteSetting;

class RemoteSettingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RemoteSetting::Reset();
    }
    void TearDown() override {
        RemoteSetting::Reset();
        RemoteSetting::SetFallbackPath("");
        EngineTest::TearDown();
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines = log.Texts(engine::LogLevel::Info);
        log.Clear();
        return lines;
    }
};

TEST_F(RemoteSettingTest, TheFirstLookupDecidesTheRun) {
    auto first = RemoteSetting::Create(RemoteSetting::PATH_KEY, RemoteSetting::TAGS_KEY, "https://a.example/v2");
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ("https://a.example/v2", first.Result().ServerPath);
    EXPECT_TRUE(first.Result().Tags.empty());
    EXPECT_EQ((std::vector<std::string>{"[RemoteSetting] Attempt: 1", "[RemoteSetting] Using fallback path",
                                        "[RemoteSetting] Path: https://a.example/v2"}),
              Lines());
    auto second = RemoteSetting::Create(RemoteSetting::PATH_KEY, RemoteSetting::TAGS_KEY, "https://b.example/v2");
    EXPECT_EQ((std::vector<std::string>{"[RemoteSetting] Attempt: 2", "[RemoteSetting] Using fallback path",
                                        "[RemoteSetting] Path: https://b.example/v2"}),
              Lines());
    EXPECT_EQ("https://a.example/v2", second.Result().ServerPath);
    EXPECT_EQ(2, RemoteSetting::Attempts());
    // The next run starts over.
    RemoteSetting::Reset();
    EXPECT_EQ(0, RemoteSetting::Attempts());
    EXPECT_EQ("https://b.example/v2",
              RemoteSetting::Create(RemoteSetting::PATH_KEY, RemoteSetting::TAGS_KEY, "https://b.example/v2")
                  .Result()
                  .ServerPath);
}

TEST_F(RemoteSettingTest, TheFallbackAddressIsConfiguration) {
    const std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(ULORRA_SOURCE_ASSETS) + "/resources");
    // The game ships its content tree and points the launcher at it.
    const std::string shipped = engine::Url::FromFilePath(
        std::filesystem::path(std::string(ULORRA_SOURCE_ASSETS) + "/launcher/v2").lexically_normal().string());
    EXPECT_EQ(shipped, RemoteSetting::FallbackPath());
    RemoteSetting::SetFallbackPath("file:///opt/content/v2");
    EXPECT_EQ("file:///opt/content/v2", RemoteSetting::FallbackPath());
    RemoteSetting::SetFallbackPath("");
    EXPECT_EQ(shipped, RemoteSetting::FallbackPath());
    engine::Resources::SetRoot(previousRoot);
}

// No hand-made resets here: what one runtime left of the launcher's run (the decided server setting, the address
// set for the run, the shared fetcher, the navigation) is gone when the next runtime starts, as the process's own
// resets put it back. Run shuffled beside the tests above, this shows their leftovers do not leak either.
class LauncherProcessStateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Corvane::Launcher::RegisterLauncherStatics();
        EngineTest::SetUp();
    }
};

TEST_F(LauncherProcessStateTest, ANewRuntimeStartsWithTheLaunchersStateOfAFreshProcess) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(0, RemoteSetting::Attempts());
        EXPECT_EQ(nullptr, Corvane::Launcher::WebHelper::Instance());
        EXPECT_FALSE(Corvane::Launcher::Navigation::IsActive());
        auto setting = RemoteSetting::Create(RemoteSetting::PATH_KEY, RemoteSetting::TAGS_KEY,
                                             "https://run" + std::to_string(run) + ".example/v2");
        ASSERT_TRUE(setting.IsCompleted());
        // This run's own setting, not one an earlier run decided.
        EXPECT_EQ("https://run" + std::to_string(run) + ".example/v2", setting.Result().ServerPath);
        RemoteSetting::SetFallbackPath("http://127.0.0.1:9/v2");
        Corvane::Launcher::WebHelper::Create(engine::GameObject::Create("Holder"), {}, "http://127.0.0.1:9/v2",
                                             nullptr);
        Corvane::Launcher::Navigation::SetActive(true);
        engine::Runtime::Create();
        EXPECT_NE("http://127.0.0.1:9/v2", RemoteSetting::FallbackPath());
    }
}

}  // namespace
