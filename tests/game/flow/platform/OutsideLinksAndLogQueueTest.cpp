/*
 * Checks two platform helpers by running frames and reading the captured log. UrlOpener tries the
 * store link first and the web page a frame later, unless the application loses focus in between;
 * its state goes from None to Opening, perhaps to Opened, and back to None. A small Press
 * component triggers it from inside a frame, and a headless Application logs the links, which the
 * tests read back in order. ThreadSaveLogManager takes lines from other threads into a queue and
 * writes them out when the main thread runs a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/GameFixture.h"
#include "game/flow/platform/ThreadSaveLogManager.h"
#include "game/flow/platform/UrlOpener.h"

namespace {

using engine::LogLevel;

// A control bound to the opener: presses it in the frame it is asked to, as a button does.
class Press : public engine::Behaviour {
public:
    UrlOpener* target = nullptr;
    bool pending = false;
    void Update() override {
        // Opening from Update puts the call inside a frame, so the frames counted in the tests
        // start with the one of the press. The flag is dropped afterwards, which makes one request
        // one press.
        if (pending && target) target->Open();
        pending = false;
    }
};

class OutsideLinksTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::Reset();
        // Headless links are logged, not opened, and that log is the evidence Opened() works from.
        engine::Application::SetHeadless(true);
        opener = engine::GameObject::Create("Store button")->AddComponent<UrlOpener>();
        opener->androidAppUrl = "market://details?id=com.example.ulorra";
        opener->fallbackUrl = "https://example.com/ulorra";
        press = opener->GetGameObject()->AddComponent<Press>();
        press->target = opener;
        // Lets both components start before the first press.
        Frames(1);
    }
    // One frame in which the control is used.
    void UseControl() {
        press->pending = true;
        Frames(1);
    }
    void TearDown() override {
        engine::Application::Reset();
        GameTest::TearDown();
    }
    std::vector<std::string> Opened() const {
        std::vector<std::string> urls;
        // rfind with position 0 tests for a prefix without searching further. The prefix is 29
        // characters long, so substr(29) leaves the bare link.
        for (const std::string& line : log.Texts(LogLevel::Info))
            if (line.rfind("Headless run: would open URL ", 0) == 0) urls.push_back(line.substr(29));
        return urls;
    }
    UrlOpener* opener = nullptr;
    Press* press = nullptr;
};

TEST_F(OutsideLinksTest, TheWebPageFollowsAFrameLaterUnlessTheStoreTookTheFocus) {
    UseControl();
    EXPECT_EQ(UrlOpener::UrlState::Opening, opener->state);
    EXPECT_EQ(std::vector<std::string>{"market://details?id=com.example.ulorra"}, Opened());
    Frames(1);
    EXPECT_EQ((std::vector<std::string>{"market://details?id=com.example.ulorra", "https://example.com/ulorra"}),
              Opened());
    // Frame one opened the store link, frame two the web page, and by the end of frame three the
    // opener is ready again.
    Frames(1);
    EXPECT_EQ(UrlOpener::UrlState::None, opener->state);

    // Empties the record so that Opened() reports the second press alone.
    log.Clear();
    UseControl();
    // The state is checked with no frame in between, so the focus notice must act on the opener at
    // once.
    engine::Runtime::Get().NotifyFocus(false);
    EXPECT_EQ(UrlOpener::UrlState::Opened, opener->state);
    // One frame was enough for the web page above; three without it show that it was dropped and
    // not merely late.
    Frames(3);
    EXPECT_EQ(std::vector<std::string>{"market://details?id=com.example.ulorra"}, Opened());
    EXPECT_EQ(UrlOpener::UrlState::None, opener->state);
}

TEST_F(OutsideLinksTest, AnEmptyStoreLinkOpensTheWebPageInTheSecondFrame) {
    opener->androidAppUrl.clear();
    UseControl();
    EXPECT_TRUE(Opened().empty());
    Frames(1);
    EXPECT_EQ(std::vector<std::string>{"https://example.com/ulorra"}, Opened());
}

TEST_F(OutsideLinksTest, ALinkThatIsNoWebOrStoreAddressIsRefused) {
    opener->androidAppUrl = "file:///etc/passwd";
    opener->fallbackUrl = "https://example.com/a b; rm -rf ~";
    UseControl();
    Frames(2);
    EXPECT_TRUE(Opened().empty());
    // One error for each refused link: the first for its scheme, the second for a web address with
    // blanks and a semicolon in it.
    EXPECT_EQ(2u, log.Texts(LogLevel::Error).size());
    EXPECT_EQ(UrlOpener::UrlState::None, opener->state);
}

class LogQueueTest : public gametest::GameTest {};

TEST_F(LogQueueTest, LinesFromManyThreadsArriveOnceEachInTheirOrderOnTheMainThread) {
    // Asked for on the main thread before any worker starts, so the object exists by the time
    // lines come in.
    ThreadSaveLogManager* manager = ThreadSaveLogManager::Instance();
    EXPECT_EQ(manager, engine::GameObject::Find("ThreadSaveLogManager")->GetComponent<ThreadSaveLogManager>());
    constexpr int THREADS = 6;
    constexpr int LINES = 500;
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < LINES; ++i)
                ThreadSaveLogManager::Log("worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (std::thread& w : workers) w.join();
    EXPECT_TRUE(log.Lines().empty());  // nothing is written off the main thread
    Frames(1);

    std::vector<int> next(THREADS, 0);
    int total = 0;
    for (const std::string& line : log.Texts(LogLevel::Info)) {
        int t = -1;
        int i = -1;
        // Must stop the test on a mismatch, because t would still be -1 and is used as an index
        // next.
        ASSERT_EQ(2, std::sscanf(line.c_str(), "worker %d line %d", &t, &i)) << line;
        ASSERT_EQ(next[t], i) << "worker " << t;
        ++next[t];
        ++total;
    }
    EXPECT_EQ(THREADS * LINES, total);
    // A second frame must add nothing to the 3000 lines; a queue that was not emptied would write
    // them again.
    Frames(1);
    EXPECT_EQ(THREADS * LINES, static_cast<int>(log.Texts(LogLevel::Info).size()));
}

TEST_F(LogQueueTest, ASecondManagerGoesAndTheFirstKeepsWriting) {
    ThreadSaveLogManager::Instance();
    engine::GameObject::Create("Another")->AddComponent<ThreadSaveLogManager>();
    ThreadSaveLogManager::Log("once");
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Multiple ThreadSaveLogManagers in scene."));
    // With two managers alive at first, a line written by both would be counted twice.
    EXPECT_EQ(1, log.Count("once"));
}

}  // namespace
