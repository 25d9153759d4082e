#include "launcher/Scripts/Misc/RemoteSetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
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
    EXPECT_EQ("https://launcher.corvane.invalid/v2", RemoteSetting::FallbackPath());
    RemoteSetting::SetFallbackPath("file:///opt/content/v2");
    EXPECT_EQ("file:///opt/content/v2", RemoteSetting::FallbackPath());
    RemoteSetting::SetFallbackPath("");
    EXPECT_EQ("https://launcher.corvane.invalid/v2", RemoteSetting::FallbackPath());
    engine::Resources::SetRoot(previousRoot);
}

}  // namespace
