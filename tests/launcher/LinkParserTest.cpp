/*
 * Checks how DefaultLinkParser turns a link into a kind, an icon and an open action, and which
 * links that action lets through to the platform. Classification is a plain table that needs no
 * runtime. The opening tests run with a headless application and read the log to see what would
 * have been opened. Recording overrides Open to show that the action calls back into its parser.
 */
#include "launcher/Scripts/Misc/DefaultLinkParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "tests/launcher/LauncherTestSupport.h"

namespace {

using namespace Corvane::Launcher;

TEST(DefaultLinkParser, KindAndIconFromTheLinkAlone) {
    struct Row {
        const char* link;
        LinkType type;
        const char* icon;
    };
    // Videos go by the ending, in either case, and store icons by the start of the link. What
    // matches neither is a Browser link with the plain icon, even "nodot", which has no scheme at
    // all.
    const Row rows[] = {
        {"https://cdn.example/trailer.mp4", LinkType::EmbeddedVideo, "video"},
        {"ftp://cdn.example/TRAILER.MP4", LinkType::EmbeddedVideo, "video"},  // whatever its scheme
        {"news/clip.webm", LinkType::EmbeddedVideo, "video"},
        {"https://cdn.example/clip.mp4?t=3", LinkType::Browser, "link"},  // a query is no video
        {"nodot", LinkType::Browser, "link"},
        {"itms-apps://apps.example/app/id1", LinkType::Browser, "app-store"},
        {"itms://apps.example/app/id1", LinkType::Browser, "app-store"},
        {"market://details?id=com.corvane.x", LinkType::Browser, "play-store"},
        {"http://play.google.com/store/apps/details?id=x", LinkType::Browser, "play-store"},
        {"https://play.google.com/store/apps/details?id=x", LinkType::Browser, "link"},  // only the plain form
        {"https://store.steampowered.com/app/1", LinkType::Browser, "steam"},
        {"https://www.epicgames.com/store/p/x", LinkType::Browser, "epic"},
        {"HTTPS://store.steampowered.com/app/1", LinkType::Browser, "link"},  // prefixes are case-sensitive
    };
    auto parser = std::make_shared<DefaultLinkParser>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        const ParsedLink parsed = parser->Parse(row.link);
        EXPECT_EQ(row.type, parsed.type);
        EXPECT_EQ(row.icon, parsed.icon);
        // Parsing refuses nothing: even the ftp row gets an action, and the refusal comes only
        // when an action is run.
        EXPECT_TRUE(parsed.open);
    }
}

// Replaces Open alone, so links are still classified by the base class while nothing reaches the
// platform.
struct Recording : DefaultLinkParser {
    std::vector<std::string> opened;
    void Open(const std::string& uri) override { opened.push_back(uri); }
};

class LinkOpenTest : public launchertest::LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        engine::Application::SetHeadless(true);  // the opener logs what it would open
    }
    void TearDown() override {
        // The headless switch is static, so it is undone here for the tests that follow.
        engine::Application::Reset();
        LauncherTest::TearDown();
    }
};

TEST_F(LinkOpenTest, TheOpenActionGoesThroughTheParsersOwnSlot) {
    auto parser = std::make_shared<Recording>();
    // Names under .invalid are reserved and never resolve, so no real server can be reached by
    // mistake.
    WebHelper helper(nullptr, {}, "http://content.invalid/v2", parser);
    helper.ParseLink("https://example.com/page").open();
    // The action is copied out and its ParsedLink is gone before the call, so it has to carry the
    // link itself.
    auto action = parser->Parse("market://details?id=x").open;
    action();
    EXPECT_EQ((std::vector<std::string>{"https://example.com/page", "market://details?id=x"}), parser->opened);
    // A parser that went keeps its actions harmless.
    parser.reset();
    // Nothing is compared afterwards, as `parser` is null by now; the step passes if the call
    // simply returns.
    helper.ParseLink("https://example.com/later").open();
}

TEST_F(LinkOpenTest, OnlyWebAndStoreLinksReachThePlatform) {
    auto parser = std::make_shared<DefaultLinkParser>();
    for (const char* link : {"https://example.com/page", "http://example.com/", "market://details?id=x"})
        parser->Parse(link).open();
    // Four schemes that are not allowed, two links with no scheme, and two that start as https but
    // contain a line break or a space.
    for (const char* link : {"file:///etc/passwd", "ftp://example.com/x", "javascript:alert(1)", "intent://x", "-flag",
                             "news/a", "https://example.com/\n[Game] forged line", "https://example.com/ x"})
        parser->Parse(link).open();
    EXPECT_EQ(1, log.Count("would open URL https://example.com/page"));
    EXPECT_EQ(1, log.Count("would open URL market://details?id=x"));
    // The bare prefix matches every opened link, so 3 shows that the loop above added none to the
    // three allowed ones.
    EXPECT_EQ(3, log.Count("would open URL"));
    EXPECT_EQ(8, log.Count("[DefaultLinkParser] Refused to open"));
    // A raw line break from a link would let its second half pass for a log message of its own.
    for (const std::string& line : log.AllTexts()) EXPECT_EQ(std::string::npos, line.find('\n')) << line;
    // Store links without a handler on this platform are the platform's to refuse.
    parser->Parse("itms-apps://apps.example/app/id1").open();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Refused to open URL \"itms-apps://apps.example/app/id1\""));
}

}  // namespace
