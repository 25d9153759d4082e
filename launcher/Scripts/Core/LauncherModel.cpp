/*
 * Turns the content server's documents into the launcher's records and announces each one as it is
 * ready. Create starts Initialize, which finds a bridge, announces it, makes the web fetcher and
 * starts RunRoot; RunRoot reads the root document and starts a RunGame per name, and RunGame
 * starts a RunNews per child. These coroutines hold the model through self and test disposed_
 * after their waits, so a late answer stores nothing. A value is stored before its event is
 * raised, so the Get methods, which otherwise wait on the events, answer at once from inside a
 * handler.
 */
#include "launcher/Scripts/Core/LauncherModel.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "launcher/Scripts/Core/LauncherBridges.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/InitData.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Downloadable/Root.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/Misc/WebHelper.h"

namespace Corvane::Launcher {
namespace {

// Comparing both full ranges makes different lengths unequal: "demo" matches "DEMO" but not
// "demo2". The unsigned char parameters keep bytes above 127 from reaching std::tolower as
// negative values, which would be undefined.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A waiter that completes its source with the first value `accept` takes; it stays subscribed (a second value
// finds the source complete).
template <class T, class Accept>
engine::Task<T> WaitFor(engine::Event<T>& event, Accept accept) {
    engine::TaskCompletionSource<T> source;
    event.Subscribe(engine::Delegate<T>::Callable(
        [source, accept](T value) mutable {
            if (accept(value)) source.TrySetResult(std::move(value));
        },
        nullptr));
    return source.GetTask();
}

// Builds a record from its variant; one that cannot be built says so with its address and fails the caller.
template <class T, class... Args>
std::shared_ptr<T> BuildRecord(const std::string& address, const char* what, Args&&... args) {
    try {
        return std::make_shared<T>(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        Utils::Log(std::string("The ") + what + " " + address + " cannot be built: " + e.what(), LauncherModel::TAG);
        throw;
    }
}

// Completes when the task has, whether it failed or not.
template <class T>
engine::Task<void> Settled(engine::Task<T> task) {
    // The source completed here never faults, so awaiting this does not throw and RunGame can go
    // on to its next child; the failure stays readable in the caller's own copy of the task.
    engine::TaskCompletionSource<void> done;
    task.ContinueWith([done]() mutable { done.TrySetResult(); });
    co_await done.GetTask();
}

// Rethrows the first failure among the tasks.
template <class T>
void RethrowFirstFailure(const std::vector<engine::Task<T>>& tasks) {
    for (const auto& task : tasks)
        if (task.IsFaulted()) std::rethrow_exception(task.Exception());
}

}  // namespace

std::shared_ptr<LauncherModel> LauncherModel::Create(LauncherController* controller, engine::GameObject* rootObject) {
    // Initialize needs an owning pointer to keep the model alive across its waits, and there is
    // none inside the constructor, so the work starts only after make_shared.
    auto model = std::make_shared<LauncherModel>(controller, rootObject);
    try {
        Initialize(model, engine::Ref<engine::GameObject>(rootObject));
    } catch (const std::exception& e) {
        Utils::Log(e.what(), TAG);
    }
    return model;
}

LauncherModel::LauncherModel(LauncherController* controller, engine::GameObject*) : controller_(controller) {}

LauncherModel::~LauncherModel() {
    // Also reached after Dispose, which leaves webHelper_ set, so the fetcher has to accept a
    // second Dispose.
    if (webHelper_) webHelper_->Dispose();
}

ILauncherBridge* LauncherModel::Bridge() const {
    // bridge_ is a raw pointer that would dangle once its component is destroyed, so the watched
    // reference is asked first.
    if (bridgeComponent_.IsStale()) return nullptr;
    return bridge_;
}

std::string LauncherModel::ServerPath() const {
    auto* bridge = Bridge();
    return bridge ? bridge->ServerPath() : std::string();
}

std::set<std::string> LauncherModel::Tags() const {
    auto* bridge = Bridge();
    return bridge ? bridge->Tags() : std::set<std::string>();
}

bool LauncherModel::IsHomeGame(const std::string& name) const {
    for (const auto& tag : Tags())
        if (EqualsIgnoringCase(tag, name)) return true;
    return false;
}

engine::Task<ILauncherBridge*> LauncherModel::GetBridge() {
    // The flag is tested, not the pointer, because a search that found nothing is announced too:
    // null is then a valid answer, and a wait for another announcement would not end.
    if (bridgeAnnounced_) return engine::Task<ILauncherBridge*>::FromResult(Bridge());
    return WaitFor(OnBridgeFound, [](ILauncherBridge*) { return true; });
}

engine::Task<std::shared_ptr<Root>> LauncherModel::GetRoot() {
    if (rootData_) return engine::Task<std::shared_ptr<Root>>::FromResult(rootData_);
    return WaitFor(OnRootFound, [](const std::shared_ptr<Root>& root) { return root != nullptr; });
}

engine::Task<LauncherModel::GamePtr> LauncherModel::GetHomeGame() {
    if (homeGame_) return engine::Task<GamePtr>::FromResult(homeGame_);
    return WaitFor(OnGameFound, [](const GamePtr& game) { return game && game->IsHomeGame(); });
}

void LauncherModel::SetBridge(ILauncherBridge* bridge, std::shared_ptr<ILauncherBridge> owned) {
    bridge_ = bridge;
    ownedBridge_ = std::move(owned);
    bridgeComponent_ = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(bridge));
}

engine::Task<ILauncherBridge*> LauncherModel::FindBridge(engine::GameObject*) {
    ILauncherBridge* found = nullptr;
    std::shared_ptr<ILauncherBridge> owned;
    // Every implementation is asked in turn; the last one found wins.
    for (const auto& factory : LauncherBridges::All()) {
        if (!factory.isComponent) {
            if (!factory.construct) continue;
            owned = factory.construct();
            found = owned.get();
            continue;
        }
        if (ILauncherBridge* existing = factory.findInScenes ? factory.findInScenes() : nullptr) {
            found = existing;
            owned.reset();
            continue;
        }
        Utils::Log("Could not find " + factory.typeName + " in current scene... Instantiating", TAG);
        engine::GameObject* holder = engine::GameObject::Create("");
        found = factory.addTo ? factory.addTo(holder) : nullptr;
        owned.reset();
    }
    // Stored before the bridge's own Initialize is awaited, so Bridge(), ServerPath() and Tags()
    // already answer while it runs. What gets announced is the value that found->Initialize()
    // returns.
    SetBridge(found, owned);
    if (!found) co_return nullptr;
    co_return co_await found->Initialize();
}

engine::Task<void> LauncherModel::Initialize(std::shared_ptr<LauncherModel> self,
                                             engine::Ref<engine::GameObject> root) {
    try {
        ILauncherBridge* bridge = co_await self->FindBridge(root.Get());
        if (self->disposed_) co_return;
        self->bridgeAnnounced_ = true;
        self->OnBridgeFound.Invoke(bridge);
        // With no bridge there is no server path, so no fetcher is made and the content steps do
        // not start.
        if (!bridge) co_return;
        self->webHelper_ = WebHelper::Create(root.Get(), *bridge);
        // Not awaited: a failure of RunRoot stays in its own task and does not reach the catch
        // below, which is why RunRoot writes its own log line.
        RunRoot(self, bridge->Language());
    } catch (const std::exception& e) {
        Utils::Log(e.what(), TAG);
    }
}

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr owns the model, so a model built
// on the stack with the public constructor cannot use this, CreateGame or CreateNews.
engine::Task<void> LauncherModel::FindRootData(engine::Culture culture) { return RunRoot(shared_from_this(), culture); }

engine::Task<void> LauncherModel::RunRoot(std::shared_ptr<LauncherModel> self, engine::Culture culture) {
    const std::string address = self->ServerPath() + ROOT_DOCUMENT;
    std::optional<std::string> text;
    if (self->webHelper_) text = co_await self->webHelper_->GetText(address);
    if (self->disposed_) co_return;
    // A root that cannot be had or read leaves the launcher without content; it would only show as the time-out,
    // so it says why here (a failed request has logged its own line already).
    std::shared_ptr<Root> root;
    std::string failure;
    if (!text) {
        failure = "it could not be fetched";
    } else {
        try {
            auto data = Utils::Deserialize<InitData>(*text, address);
            if (!data) throw std::runtime_error("it holds no document");
            root = co_await Root::Create(std::move(data), culture, self->ServerPath(), self->webHelper_);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (self->disposed_) co_return;
    if (!root) {
        Utils::Log("No launcher content: the root document " + address + " cannot be used (" + failure + ")", TAG);
        throw std::runtime_error(failure);
    }
    self->rootData_ = root;
    self->OnRootFound.Invoke(root);
    // Home games first; otherwise the document's order.
    std::vector<std::string> names = root->Games;
    // The partition works on a copy, since the root is shared read-only, and the new positions
    // become the indices. With the tag "b", the names a, B, c become B, a, c with the indices 0,
    // 1, 2.
    std::stable_partition(names.begin(), names.end(), [&](const std::string& name) { return self->IsHomeGame(name); });
    // The games are not awaited, so they load side by side and can finish in another order; the
    // index keeps the intended one.
    for (size_t i = 0; i < names.size(); ++i) RunGame(self, names[i], static_cast<int>(i));
}

engine::Task<LauncherModel::GamePtr> LauncherModel::CreateGame(std::string name, int index) {
    return RunGame(shared_from_this(), std::move(name), index);
}

engine::Task<LauncherModel::GamePtr> LauncherModel::RunGame(std::shared_ptr<LauncherModel> self, std::string name,
                                                            int index) {
    if (!self->webHelper_) co_return nullptr;
    const bool isHome = self->IsHomeGame(name);
    const std::string address = self->ServerPath() + "/" + name;
    const std::vector<std::string> extraTags(1, isHome ? "home" : "away");
    auto variant = co_await self->webHelper_->GetRawData(address, extraTags);
    if (!variant || self->disposed_) co_return nullptr;
    const GamePtr game = BuildRecord<Game>(address, "game", name, std::move(*variant), isHome, index);
    std::vector<engine::Task<NewsPtr>> children;
    const auto& entries = game->RawData().children;
    for (size_t i = 0; i < entries.size(); ++i)
        children.push_back(RunNews(self, game, entries[i], static_cast<int>(i)));
    // The requests for the news are all started before the first is awaited. The loop waits for
    // the remaining children even after one has failed, so none is still running when the game is
    // given up. A null item is no failure and does not remove the game.
    bool newsFailed = false;
    for (auto& child : children) {
        co_await Settled(child);
        newsFailed = newsFailed || child.IsFaulted();
    }
    if (newsFailed) {
        // A news item that cannot be built takes its game with it.
        Utils::Log("The game " + address + " is left out: one of its news items cannot be built", TAG);
        RethrowFirstFailure(children);
    }
    if (self->disposed_) co_return nullptr;
    self->games_[game->Name()] = game;
    if (game->IsHomeGame()) {
        // The home game's download starts here without being asked for. With several home games,
        // the last one to get here stays in homeGame_.
        self->homeGame_ = game;
        game->Download();
    }
    self->OnGameFound.Invoke(game);
    co_return game;
}

engine::Task<LauncherModel::NewsPtr> LauncherModel::CreateNews(GamePtr game, std::string name, int index) {
    return RunNews(shared_from_this(), std::move(game), std::move(name), index);
}

engine::Task<LauncherModel::NewsPtr> LauncherModel::RunNews(std::shared_ptr<LauncherModel> self, GamePtr game,
                                                            std::string name, int index) {
    if (!self->webHelper_) co_return nullptr;
    // News are named from the server path, not from their game's node.
    const std::string address = self->ServerPath() + "/" + name;
    auto variant = co_await self->webHelper_->GetRawData(address);
    if (!variant || self->disposed_) co_return nullptr;
    const NewsPtr news = BuildRecord<Launcher::News>(address, "news item", name, std::move(*variant), game, index);
    // The key is the game's pointer, so two games of one name keep separate lists. References into
    // a std::map survive insertions, so list stays valid if other games get their entries while
    // the handlers run.
    auto& list = self->news_[game];
    list.push_back(news);
    self->OnNewsFound.Invoke(news);
    if (game->IsHomeGame()) news->Download();
    // Answers can arrive in any order, so the list is sorted after each one: arrivals 2, 0, 1 give
    // 2, then 0 2, then 0 1 2.
    std::stable_sort(list.begin(), list.end(),
                     [](const NewsPtr& a, const NewsPtr& b) { return a->Index() < b->Index(); });
    co_return news;
}

void LauncherModel::Dispose() {
    if (disposed_) return;
    // Set first, so a step that resumes while the events are cleared or the fetcher is disposed
    // stops at its check.
    disposed_ = true;
    OnBridgeFound.Clear();
    OnRootFound.Clear();
    OnGameFound.Clear();
    OnNewsFound.Clear();
    if (webHelper_) webHelper_->Dispose();
}

}  // namespace Corvane::Launcher
