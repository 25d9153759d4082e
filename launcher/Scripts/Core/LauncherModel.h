#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Corvane::Launcher {

class Game;
class LauncherController;
class News;
class Root;
class WebHelper;

// The launcher's content: it finds the host game's bridge, fetches the content server's documents through its own
// web fetcher, builds the records and announces each by an event. The records are shared read-only with the
// screen. Held by a shared pointer (its fetches keep it alive until they end); Dispose clears the events, so
// pending waits never complete and nothing is announced any more.
class LauncherModel : public std::enable_shared_from_this<LauncherModel> {
public:
    static constexpr const char* TAG = "LauncherModel";
    static constexpr const char* ROOT_DOCUMENT = "/content.yml";

    using GamePtr = std::shared_ptr<Launcher::Game>;
    using NewsPtr = std::shared_ptr<Launcher::News>;

    // Starts at once: the bridge is found, initialised and announced, and the root document's request sent,
    // before Create returns (the waits in between complete at once in this application).
    static std::shared_ptr<LauncherModel> Create(LauncherController* controller, engine::GameObject* rootObject);
    LauncherModel(LauncherController* controller, engine::GameObject* rootObject);
    ~LauncherModel();
    LauncherModel(const LauncherModel&) = delete;
    LauncherModel& operator=(const LauncherModel&) = delete;

    engine::Event<ILauncherBridge*> OnBridgeFound;
    engine::Event<std::shared_ptr<Root>> OnRootFound;
    engine::Event<GamePtr> OnGameFound;
    engine::Event<NewsPtr> OnNewsFound;

    // Null until found, or once a bridge component was destroyed.
    ILauncherBridge* Bridge() const;
    const std::shared_ptr<Launcher::WebHelper>& WebHelper() const { return webHelper_; }
    const GamePtr& HomeGame() const { return homeGame_; }
    const std::shared_ptr<Root>& RootData() const { return rootData_; }
    // By name; a later game of the same name replaces the earlier one.
    const std::map<std::string, GamePtr>& Games() const { return games_; }
    // Each game's news, in Index order.
    const std::map<GamePtr, std::vector<NewsPtr>>& News() const { return news_; }
    LauncherController* Controller() const { return controller_; }
    std::string ServerPath() const;
    std::set<std::string> Tags() const;

    // Complete at once when the value is there; otherwise when the event delivers one (for the home game, a game
    // that is one). Never complete after Dispose.
    engine::Task<ILauncherBridge*> GetBridge();
    engine::Task<std::shared_ptr<Root>> GetRoot();
    engine::Task<GamePtr> GetHomeGame();

    // A name that is one of the bridge's tags, ignoring case.
    bool IsHomeGame(const std::string& name) const;
    bool IsDisposed() const { return disposed_; }
    // Once: clears the events and disposes the fetcher.
    void Dispose();

    // The steps of the start, public for the tests that drive them.
    engine::Task<ILauncherBridge*> FindBridge(engine::GameObject* rootObject);
    engine::Task<void> FindRootData(engine::Culture culture);
    engine::Task<GamePtr> CreateGame(std::string name, int index);
    engine::Task<NewsPtr> CreateNews(GamePtr game, std::string name, int index);

private:
    static engine::Task<void> Initialize(std::shared_ptr<LauncherModel> self, engine::Ref<engine::GameObject> root);
    static engine::Task<void> RunRoot(std::shared_ptr<LauncherModel> self, engine::Culture culture);
    static engine::Task<GamePtr> RunGame(std::shared_ptr<LauncherModel> self, std::string name, int index);
    static engine::Task<NewsPtr> RunNews(std::shared_ptr<LauncherModel> self, GamePtr game, std::string name,
                                         int index);
    void SetBridge(ILauncherBridge* bridge, std::shared_ptr<ILauncherBridge> owned);

    LauncherController* controller_;
    std::shared_ptr<Launcher::WebHelper> webHelper_;
    ILauncherBridge* bridge_ = nullptr;
    // What keeps the bridge: a plain one is owned here; a component is watched so a destroyed one reads as none.
    std::shared_ptr<ILauncherBridge> ownedBridge_;
    engine::Ref<engine::Component> bridgeComponent_;
    bool bridgeAnnounced_ = false;
    GamePtr homeGame_;
    std::shared_ptr<Root> rootData_;
    std::map<std::string, GamePtr> games_;
    std::map<GamePtr, std::vector<NewsPtr>> news_;
    bool disposed_ = false;
};

}  // namespace Corvane::Launcher
