/*
 * Shared scaffolding for the launcher tests: fake bridges, fixtures that clear the launcher's
 * static state around each test, and helpers that run frames until asynchronous work ends. Await
 * and Settle hand a task to Until, which alternates a short network wait with one frame until the
 * task is done or real time runs out. ContentTreeTest adds a content server and points a
 * FakeBridge at it before the test body, so helpers made there get that address. SceneBridge takes
 * its values from static fields, which have to be set before its Awake runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/Task.h"
#include "engine/net/HttpTransport.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"
#include "launcher/Scripts/Downloadable/Localizations.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "support/ContentServer.h"
#include "support/EngineFixture.h"

namespace launchertest {

// The whole of a file as bytes (empty when it cannot be read).
inline std::string ReadFile(const std::string& path) {
    // Binary mode keeps line endings as they are on disk. After a failed open the first iterator
    // is already at the end.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A silent clip of `seconds`, owned by the runtime.
inline engine::AudioClip* MakeClip(const char* name, float seconds) {
    auto owned = std::make_unique<engine::AudioClip>();
    owned->name = name;
    owned->length = seconds;
    // The plain pointer is taken before the move empties `owned`. From then on the runtime decides
    // how long the clip lives, so callers must not delete it.
    engine::AudioClip* clip = owned.get();
    engine::Runtime::Get().Own(std::move(owned));
    return clip;
}

// A bridge with fixed values.
class FakeBridge : public Corvane::Launcher::ILauncherBridge {
public:
    std::set<std::string> tags;
    std::string serverPath;
    engine::Culture language = engine::Culture::English();
    std::shared_ptr<Corvane::Launcher::ILinkParser> linkParser;

    void ReturnToGame() override {}
    const std::set<std::string>& Tags() const override { return tags; }
    engine::Culture Language() const override { return language; }
    std::string ServerPath() const override { return serverPath; }
    Corvane::Launcher::AudioVolumes AudioVolumes() const override { return {}; }
    std::shared_ptr<Corvane::Launcher::ILinkParser> LinkParser() const override { return linkParser; }
    // These four drop the handler, so nothing subscribed to a plain FakeBridge is ever called;
    // SceneBridge overrides them with real events.
    void AddActivateNews(const engine::Delegate<>&) override {}
    void RemoveActivateNews(const engine::Delegate<>&) override {}
    void AddNavigate(const engine::Delegate<Corvane::Launcher::InputNavigation>&) override {}
    void RemoveNavigate(const engine::Delegate<Corvane::Launcher::InputNavigation>&) override {}
    engine::Task<Corvane::Launcher::ILauncherBridge*> Initialize() override {
        return engine::Task<Corvane::Launcher::ILauncherBridge*>::FromResult(this);
    }
};

// A bridge component with fixed values and real events, counting its hand-backs.
class SceneBridge : public engine::Behaviour, public launchertest::FakeBridge {
public:
    // Being static, these keep their values from one test to the next within the process.
    static inline std::string server;
    static inline std::set<std::string> initialTags{"ulorra"};
    static inline std::shared_ptr<Corvane::Launcher::ILinkParser> initialLinkParser;

    int returns = 0;
    bool activated = false;
    engine::Event<> activate;
    engine::Event<Corvane::Launcher::InputNavigation> navigate;

    void Awake() override {
        // Copied once: changing the static fields later does not reach a bridge that is already
        // awake.
        serverPath = server;
        tags = initialTags;
        linkParser = initialLinkParser;
    }
    void ReturnToGame() override { ++returns; }
    void AddActivateNews(const engine::Delegate<>& handler) override {
        activate.Subscribe(handler);
        // A handler that comes after Activate is called at once, so a late subscriber misses
        // nothing. It stays subscribed too, and a second Activate calls it again.
        if (activated) handler();
    }
    void RemoveActivateNews(const engine::Delegate<>& handler) override { activate.Unsubscribe(handler); }
    void AddNavigate(const engine::Delegate<Corvane::Launcher::InputNavigation>& handler) override {
        navigate.Subscribe(handler);
    }
    void RemoveNavigate(const engine::Delegate<Corvane::Launcher::InputNavigation>& handler) override {
        navigate.Unsubscribe(handler);
    }
    void Activate() {
        // Set before the event is raised, so that a handler added during Invoke already finds it
        // true.
        activated = true;
        activate.Invoke();
    }
};

// A headless runtime, the launcher's shared state cleared around each test.
class LauncherTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Corvane::Launcher::WebHelper::Reset();
        Corvane::Launcher::Localizations::Reset();
    }
    void TearDown() override {
        // Cleared before the base teardown, while what EngineTest set up is still there.
        Corvane::Launcher::WebHelper::Reset();
        Corvane::Launcher::Localizations::Reset();
        EngineTest::TearDown();
    }

    // Runs frames (waiting on the network between them) until `done` holds, for at most `seconds` of real time;
    // false when it did not.
    template <class F>
    bool Until(F done, double seconds = 20.0) {
        const auto start = std::chrono::steady_clock::now();
        // The condition is tested before the deadline, so one that already holds gives true
        // without running a frame, even with `seconds` at 0.
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds)) return false;
            // Without a transport there is nothing to wait for and the loop just runs frames.
            if (auto* transport = engine::HttpTransport::Find()) transport->Wait(0.005);
            Frames(1);
        }
        return true;
    }
    // The same until the task completes.
    template <class T>
    bool Settle(const engine::Task<T>& task, double seconds = 20.0) {
        // A failed task counts as completed too. Holding the task by reference is enough, because
        // Until is done with the lambda before this returns.
        return Until([&task] { return task.IsCompleted(); }, seconds);
    }
    template <class T>
    T Await(const engine::Task<T>& task, double seconds = 20.0) {
        // Only a timeout fails the test here. A task that ended in failure quietly gives T{}, so a
        // test that must tell that from a real empty result has to look at the task itself.
        EXPECT_TRUE(Settle(task, seconds)) << "the task never completed";
        return task.IsCompletedSuccessfully() ? task.Result() : T{};
    }
};

// The launcher's test content tree (tests/data/launcher), served at <server>/v2.
class ContentTreeTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        bridge.serverPath = server.Url("/v2");
    }
    std::shared_ptr<Corvane::Launcher::WebHelper> MakeHelper(engine::GameObject* holder = nullptr) {
        auto helper = Corvane::Launcher::WebHelper::Create(holder, bridge);
        // Well below the 20 seconds that Until allows by default, which leaves room for the
        // helper's own timeout to end a request first.
        helper->timeoutSeconds = 2.0;
        return helper;
    }

    // ULORRA_TEST_DATA has to be a string literal, since the folder is joined to it at compile
    // time.
    testsupport::ContentServer server{ULORRA_TEST_DATA "/launcher"};
    FakeBridge bridge;
};

}  // namespace launchertest
