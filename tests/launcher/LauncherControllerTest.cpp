/*
 * Runs the launcher's model, landing screen and controller against a local content server. The
 * model finds or makes a bridge, requests the root document and announces news and games as they
 * come in. The landing screen dresses itself from the home game, and the controller shows the view
 * on activation and hands back to the bridge when the view exits or a deadline passes. The
 * fixtures build on one another, and the server address and tags are static fields of SceneBridge
 * that must be set before a model is created. FakeView keeps its showing open, which lets the
 * tests reach the deadline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/HttpTransport.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/text/Text.h"
#include "launcher/LauncherTypes.h"
#include "launcher/Scripts/Core/LauncherBridges.h"
#include "launcher/Scripts/Core/LauncherController.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Downloadable/Root.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "launcher/Scripts/UI/LandingUI.h"

namespace {

using namespace Corvane::Launcher;

using launchertest::SceneBridge;

// A view whose showing finishes when the test says so.
class FakeView : public LauncherView {
public:
    // Counters of calls. A request to show or hide that comes after disposal is not counted, while
    // repeated disposals are.
    int shows = 0, hides = 0, disposes = 0;
    // Counts the disposals too, for a test that destroys the view with its object.
    int* disposedOutside = nullptr;
    std::vector<InputNavigation> commands;
    // Empty until the view is first shown. Each new showing replaces the source, so a test can
    // finish the latest one only.
    std::optional<engine::TaskCompletionSource<void>> showing;

    // Leaves out the base view's set-up and keeps just the two members, so the view needs no scene
    // objects. Model() and Exit() of the base still have what they use.
    engine::Task<void> Initialize(LauncherController* controller, std::shared_ptr<LauncherModel> model) override {
        controller_ = controller;
        model_ = model;
        return engine::Task<void>::FromResult();
    }
    engine::Task<void> SetActive(bool active) override {
        // Has to come before the counting: the deadline test relies on a disposed view answering
        // at once without adding to hides.
        if (isDisposing_) return engine::Task<void>::FromResult();
        if (!active) {
            ++hides;
            return engine::Task<void>::FromResult();
        }
        ++shows;
        showing.emplace();
        return showing->GetTask();
    }
    void Navigate(InputNavigation navigation) override { commands.push_back(navigation); }
    // Counts before calling the base, so a second disposal would show as 2. The base call must
    // stay, because isDisposing_, which SetActive checks, is not set anywhere in this class.
    void Dispose() override {
        ++disposes;
        if (disposedOutside) ++*disposedOutside;
        LauncherView::Dispose();
    }
};

class LauncherModelTest : public launchertest::ContentTreeTest {
protected:
    void SetUp() override {
        ContentTreeTest::SetUp();
        // The registry of bridges is static, so whatever was registered before is dropped and
        // SceneBridge is the one kind left.
        LauncherBridges::Clear();
        LauncherBridges::RegisterComponent<SceneBridge>("SceneBridge");
        // Set before any bridge or model exists, since creating a model sends the root request
        // straight away.
        SceneBridge::server = server.Url("/v2");
        // The tag of the game that the tests below expect as the home game.
        SceneBridge::initialTags = {"ulorra"};
        holder = engine::GameObject::Create("Launcher");
    }
    void TearDown() override {
        LauncherBridges::Clear();
        ContentTreeTest::TearDown();
    }

    engine::GameObject* holder = nullptr;
};

TEST_F(LauncherModelTest, TheBridgeIsAnnouncedAndTheRootRequestedBeforeCreateReturns) {
    auto* bridge = engine::GameObject::Create("Bridge")->AddComponent<SceneBridge>();
    auto model = LauncherModel::Create(nullptr, holder);
    // The bridge already in the scene is used, and nothing was made for it.
    ASSERT_EQ(model->Bridge(), bridge);
    EXPECT_FALSE(log.Contains("Instantiating"));
    auto found = model->GetBridge();
    ASSERT_TRUE(found.IsCompletedSuccessfully());
    EXPECT_EQ(found.Result(), bridge);
    ASSERT_NE(model->WebHelper(), nullptr);
    // The request in flight is the one for the root document, sent within Create without waiting
    // for a frame.
    EXPECT_EQ(engine::HttpTransport::Get().InFlight(), 1u);
    // Nothing else is there yet: a subscriber added now hears of the root.
    int roots = 0;
    // Subscribing after Create loses nothing, because the answer cannot be announced until later
    // frames run.
    model->OnRootFound.Subscribe(engine::Delegate<std::shared_ptr<Root>>::Callable([&](auto) { ++roots; }, this));
    EXPECT_EQ(model->RootData(), nullptr);
    ASSERT_TRUE(Until([&] { return roots == 1; }));
    model->Dispose();
}

TEST_F(LauncherModelTest, AMissingBridgeComponentIsMadeOnANewObject) {
    auto model = LauncherModel::Create(nullptr, holder);
    ASSERT_NE(model->Bridge(), nullptr);
    EXPECT_TRUE(log.Contains("[LauncherModel] Could not find SceneBridge in current scene... Instantiating"));
    // The bridge gets an object of its own instead of being added to the launcher's holder.
    EXPECT_NE(dynamic_cast<SceneBridge*>(model->Bridge())->GetGameObject(), holder);
    model->Dispose();
}

TEST_F(LauncherModelTest, WithoutAnyBridgeNothingIsFetched) {
    // Undoes the registration from SetUp, so the model finds no bridge in the scene and no kind it
    // could make.
    LauncherBridges::Clear();
    auto model = LauncherModel::Create(nullptr, holder);
    auto found = model->GetBridge();
    // The wait ends with null instead of staying open, so a caller can tell that no bridge will
    // come.
    ASSERT_TRUE(found.IsCompletedSuccessfully());
    EXPECT_EQ(found.Result(), nullptr);
    EXPECT_EQ(model->WebHelper(), nullptr);
    EXPECT_EQ(engine::HttpTransport::Get().InFlight(), 0u);
}

TEST_F(LauncherModelTest, GamesComeHomeFirstAndAfterTheirNews) {
    auto model = LauncherModel::Create(nullptr, holder);
    std::vector<std::string> order;
    model->OnNewsFound.Subscribe(engine::Delegate<LauncherModel::NewsPtr>::Callable(
        [&](const LauncherModel::NewsPtr& news) { order.push_back("news " + news->Name()); }, this));
    model->OnGameFound.Subscribe(engine::Delegate<LauncherModel::GamePtr>::Callable(
        [&](const LauncherModel::GamePtr& game) {
            // Writes the index down at the moment of the announcement, so "game ulorra 0" also
            // proves that indices are given out before games are announced.
            order.push_back("game " + game->Name() + " " + std::to_string(game->Index()));
        },
        this));
    ASSERT_TRUE(Until([&] { return model->Games().size() == 2; }));
    // The document lists "other" first; the home game moves to the front and takes index 0.
    ASSERT_EQ(model->Games().at("ulorra")->Index(), 0);
    EXPECT_EQ(model->Games().at("other")->Index(), 1);
    auto home = model->HomeGame();
    ASSERT_EQ(home, model->Games().at("ulorra"));
    EXPECT_TRUE(home->IsHomeGame());
    // Each game is announced after all of its news.
    auto at = [&](const std::string& what) { return std::find(order.begin(), order.end(), what) - order.begin(); };
    EXPECT_LT(at("news news/a"), at("game ulorra 0"));
    EXPECT_LT(at("news news/b"), at("game ulorra 0"));
    // News is looked up by the game object itself, not by its name.
    const auto& news = model->News().at(home);
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0]->Index(), 0);
    EXPECT_EQ(news[1]->Index(), 1);
    auto wait = model->GetHomeGame();
    // Asked for after the game has come, the wait is complete at once.
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(wait.Result(), home);
    model->Dispose();
}

TEST_F(LauncherModelTest, TwoGamesOfOneNameAreBothAnnouncedAndTheLastIsKept) {
    // Replaces the root document before the model is created, as it is requested during Create.
    server.AddFile("/v2/content.yml", "games: [other, other]\nassets:\n  localizationsPath: loc.csv\n  icons: {link: "
                                      "icons/link.png}\n");
    auto model = LauncherModel::Create(nullptr, holder);
    std::vector<LauncherModel::GamePtr> announced;
    model->OnGameFound.Subscribe(engine::Delegate<LauncherModel::GamePtr>::Callable(
        [&](const LauncherModel::GamePtr& game) { announced.push_back(game); }, this));
    ASSERT_TRUE(Until([&] { return announced.size() == 2; }));
    ASSERT_EQ(model->Games().size(), 1u);
    // Games are kept by name, so the second "other" takes the place of the first. Both were
    // announced, as two separate objects.
    EXPECT_EQ(model->Games().at("other"), announced.back());
    EXPECT_NE(announced[0], announced[1]);
    model->Dispose();
}

TEST_F(LauncherModelTest, AnUnusableRootSaysWhyAndAnnouncesNothing) {
    struct Case {
        const char* name;
        testsupport::ContentServer::Fault fault;
        std::string body;
    };
    // Two cases break the delivery and two the content. Without assets the document is valid YAML
    // that lacks a needed part, while the last case has an unclosed bracket and does not parse.
    const Case cases[] = {
        {"missing", testsupport::ContentServer::Fault::NotFound, ""},
        {"garbage", testsupport::ContentServer::Fault::Garbage, ""},
        {"no assets", testsupport::ContentServer::Fault::None, "games: [ulorra]\n"},
        {"not yaml", testsupport::ContentServer::Fault::None, "games: [ulorra\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The helper has static state that would carry over from the case before.
        WebHelper::Reset();
        // The wait below looks for a line that the previous case has already written. Without
        // clearing, it would end before this case did anything.
        log.Clear();
        server.ClearFaults();
        if (c.fault != testsupport::ContentServer::Fault::None) server.SetFault("/v2/content.yml", c.fault);
        if (!c.body.empty()) server.AddFile("/v2/content.yml", c.body);
        auto model = LauncherModel::Create(nullptr, holder);
        int announced = 0;
        model->OnRootFound.Subscribe(
            engine::Delegate<std::shared_ptr<Root>>::Callable([&](auto) { ++announced; }, this));
        ASSERT_TRUE(Until([&] { return log.Contains("No launcher content"); }));
        EXPECT_TRUE(log.Contains("[LauncherModel] No launcher content: the root document " + server.Url("/v2/"
                                                                                                        "content."
                                                                                                        "yml")));
        // Gives a late announcement a few frames in which to appear before its absence is checked.
        Frames(5);
        EXPECT_EQ(announced, 0);
        EXPECT_TRUE(model->Games().empty());
        // The wait for the root stays open after a failure, so a caller awaiting it gets no
        // result. The log line is the sign to look for.
        EXPECT_FALSE(model->GetRoot().IsCompleted());
        model->Dispose();
    }
}

TEST_F(LauncherModelTest, ANewsItemThatCannotBeBuiltTakesItsGameWithItAndSaysSo) {
    server.AddFile("/v2/news/b/content.yml", "- thumbnail: t.png\n");  // no text
    auto model = LauncherModel::Create(nullptr, holder);
    // The other game arrives as usual: the broken news item affects the game that lists it, not
    // its neighbours.
    ASSERT_TRUE(Until([&] { return model->Games().count("other") == 1; }));
    ASSERT_TRUE(Until([&] { return log.Contains("The game " + server.Url("/v2/ulorra") + " is left out"); }));
    EXPECT_TRUE(log.Contains("The news item " + server.Url("/v2/news/b") + " cannot be built"));
    EXPECT_EQ(model->Games().count("ulorra"), 0u);
    // The game left out was the home game, so there is none. No other game is promoted in its
    // place.
    EXPECT_EQ(model->HomeGame(), nullptr);
    model->Dispose();
}

TEST_F(LauncherModelTest, DisposeStopsTheAnnouncementsAndTheWaits) {
    auto model = LauncherModel::Create(nullptr, holder);
    // Taken before the disposal, so it is a wait that is really open when the model goes.
    auto home = model->GetHomeGame();
    int games = 0;
    model->OnGameFound.Subscribe(engine::Delegate<LauncherModel::GamePtr>::Callable([&](auto) { ++games; }, this));
    model->Dispose();
    // A second disposal must do no harm.
    model->Dispose();
    Frames(30);
    EXPECT_EQ(games, 0);
    // The wait is abandoned, not completed with null, so code awaiting it does not run on after
    // the disposal.
    EXPECT_FALSE(home.IsCompleted());
    EXPECT_TRUE(model->WebHelper()->IsDisposing());
}

// A landing screen with its images and captions (no fader, no sound).
class LandingTest : public LauncherModelTest {
protected:
    void SetUp() override {
        LauncherModelTest::SetUp();
        engine::GameObject::Create("Bridge")->AddComponent<SceneBridge>();
        landing = engine::GameObject::Create("Landing")->AddComponent<LandingUI>();
        // Makes separate objects without setting a parent. The landing screen reaches them through
        // the fields filled in here.
        auto child = [](const char* name) { return engine::GameObject::Create(name); };
        landing->_background = child("Background")->AddComponent<engine::RawImage>();
        landing->_logo = child("Logo")->AddComponent<engine::RawImage>();
        landing->_startText = child("Start")->AddComponent<engine::Text>();
        landing->_newsTitle = child("News")->AddComponent<engine::Text>();
        landing->_gamesTitle = child("Games")->AddComponent<engine::Text>();
        side = child("Side")->AddComponent<engine::Image>();
        // Red is already 0.2, the same as in the home game's colour. Blue at 0.4 is the channel
        // that will show a change.
        side->SetColor(engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
        landing->_sides = {side};
    }
    LandingUI* landing = nullptr;
    engine::Image* side = nullptr;
};

TEST_F(LandingTest, TwoCallersShareOneSetUpThatDressesTheScreenInTheHomeGame) {
    auto model = LauncherModel::Create(nullptr, holder);
    auto first = landing->Initialize(model, nullptr);
    // Called while the first set-up is still running, so it has to join that one instead of
    // starting over.
    auto second = landing->Initialize(model, nullptr);
    EXPECT_FALSE(first.IsCompleted());
    ASSERT_TRUE(Until([&] { return first.IsCompleted(); }));
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result(), landing);
    EXPECT_EQ(second.Result(), landing);
    EXPECT_EQ(landing->_startText->GetText(), "Start");
    EXPECT_EQ(landing->_newsTitle->GetText(), "News");
    EXPECT_EQ(landing->_gamesTitle->GetText(), "Our games");
    ASSERT_NE(landing->_background->GetTexture(), nullptr);
    // The two pictures differ in width, 64 against 32, so the checks would notice if they were
    // swapped.
    EXPECT_EQ(landing->_background->GetTexture()->width, 64);
    EXPECT_EQ(landing->_logo->GetTexture()->width, 32);
    // The side images take the game's colour ("#3366FF").
    EXPECT_NEAR(side->Color().b, 1.0f, 1e-3);
    // "33" is 51 / 255 = 0.2 and "FF" is 1, so blue rises from 0.4 while red stays where it was.
    EXPECT_NEAR(side->Color().r, 0.2f, 1e-3);
    // Every picture and the music were asked for once.
    EXPECT_EQ(server.Requests("/v2/ulorra/bg.png"), 1);
    EXPECT_EQ(server.Requests("/v2/ulorra/theme.ogg"), 1);
    EXPECT_TRUE(landing->Initialize(model, nullptr).IsCompletedSuccessfully());
    model->Dispose();
}

TEST_F(LandingTest, WithoutColourOrPicturesTheScreenKeepsItsSceneLooks) {
    // This document names no colour and no logo, and its background is a file that the server does
    // not have.
    server.AddFile("/v2/ulorra/content.yml", "- tag: home\n  thumbnail: thumb.png\n  background: missing.png\n  text: "
                                             "[ulorra-title]\n");
    landing->_background->SetColor(engine::Color(0.1f, 0.1f, 0.2f, 1.0f));
    auto model = LauncherModel::Create(nullptr, holder);
    auto done = landing->Initialize(model, nullptr);
    // The set-up still completes. A picture that cannot be fetched must not keep the screen from
    // opening.
    ASSERT_TRUE(Until([&] { return done.IsCompleted(); }));
    EXPECT_EQ(landing->_background->GetTexture(), nullptr);
    EXPECT_NEAR(landing->_background->Color().r, 0.1f, 1e-3);
    EXPECT_NEAR(side->Color().r, 0.2f, 1e-3);
    EXPECT_NEAR(side->Color().b, 0.4f, 1e-3);
    model->Dispose();
}

// The controller with a fake view beside it.
class LauncherControllerTest : public LauncherModelTest {
protected:
    void SetUp() override {
        LauncherModelTest::SetUp();
        bridge = engine::GameObject::Create("Bridge")->AddComponent<SceneBridge>();
        // Added before the controller and on the same object, where the controller finds it.
        view = holder->AddComponent<FakeView>();
        controller = holder->AddComponent<LauncherController>();
        Frames(1);  // its first frame
    }
    SceneBridge* bridge = nullptr;
    FakeView* view = nullptr;
    LauncherController* controller = nullptr;
};

TEST_F(LauncherControllerTest, ShowingThenLeavingHandsBackOnce) {
    ASSERT_EQ(controller->Bridge(), bridge);
    EXPECT_EQ(controller->View(), view);
    EXPECT_EQ(view->Model(), controller->Model());
    // The view is shown within this call, and the deadline starts to run with it.
    bridge->Activate();
    ASSERT_EQ(view->shows, 1);
    ASSERT_TRUE(controller->TimeOutWait().has_value());
    EXPECT_NEAR(*controller->TimeOutWait(), engine::Time::Now() + LauncherController::TIME_OUT, 1e-4);
    view->showing->TrySetResult();
    // The deadline ends with the showing. Were it left running, it would abort a launcher that is
    // already on screen.
    EXPECT_FALSE(controller->TimeOutWait().has_value());
    // Navigation reaches the view.
    bridge->navigate.Invoke(InputNavigation::Down);
    EXPECT_EQ(view->commands, std::vector<InputNavigation>{InputNavigation::Down});
    // The start button pressed twice, during the fade-out: one hand-back.
    view->Exit();
    view->Exit();
    EXPECT_EQ(bridge->returns, 1);
    // Leaving hides the view first and disposes it afterwards, so the hiding is counted here,
    // unlike in the deadline test.
    EXPECT_EQ(view->hides, 1);
    EXPECT_TRUE(controller->IsDisposing());
    EXPECT_EQ(view->disposes, 1);
    // Well past the deadline, to show that it does not strike after a normal exit.
    Frames(600);
    EXPECT_EQ(bridge->returns, 1);
    EXPECT_FALSE(log.Contains(LauncherController::TIMEOUT_MESSAGE));
}

TEST_F(LauncherControllerTest, TheDeadlineAbortsWithItsLineAndHandsBackOnce) {
    bridge->Activate();
    const float start = engine::Time::Now();
    // The ten-second limit ends the wait if no hand-back comes, and the next check then reports
    // it.
    ASSERT_TRUE(Until([&] { return bridge->returns > 0 || engine::Time::Now() - start > 10.0f; }));
    EXPECT_EQ(bridge->returns, 1);
    EXPECT_GE(engine::Time::Now() - start, LauncherController::TIME_OUT);
    EXPECT_LT(engine::Time::Now() - start, LauncherController::TIME_OUT + 0.1f);
    EXPECT_EQ(log.Count("[LauncherController] TIMEOUT REACHED... Aborting Corvane Launcher"), 1);
    // The view was disposed before the hand-back, so hiding it took no time.
    EXPECT_EQ(view->disposes, 1);
    // FakeView ignores a hide once it is disposed, so 0 shows that the disposal came first.
    EXPECT_EQ(view->hides, 0);
    // Showing after all, or leaving now, hands back nothing more.
    view->showing->TrySetResult();
    view->Exit();
    Frames(60);
    EXPECT_EQ(bridge->returns, 1);
}

TEST_F(LauncherControllerTest, TheDeadlineRunsOnScaledTime) {
    bridge->Activate();
    engine::Time::SetTimeScale(0.0f);
    // Ten seconds' worth of frames, during which scaled time stands still and the deadline does
    // not come closer.
    Frames(600);
    EXPECT_EQ(bridge->returns, 0);
    engine::Time::SetTimeScale(1.0f);
    // Seven seconds at 60 frames a second, plus five frames to spare: 425 in all.
    Frames(7 * 60 + 5);
    EXPECT_EQ(bridge->returns, 1);
}

TEST_F(LauncherControllerTest, AnActivationBeforeTheControllerStartsRunsAtItsSubscription) {
    // The bridge was asked before this controller found it.
    bridge->activated = true;
    auto* late = engine::GameObject::Create("Late");
    auto* lateView = late->AddComponent<FakeView>();
    late->AddComponent<LauncherController>();
    Frames(1);
    EXPECT_EQ(lateView->shows, 1);
}

TEST_F(LauncherControllerTest, DestroyingTheLauncherDisposesItOnce) {
    // The view goes with the holder, so its count is kept outside it.
    int disposed = 0;
    view->disposedOutside = &disposed;
    // Controller and view go together, and both the controller's clean-up and the view's own end
    // could dispose the view. The count must still be 1.
    engine::Object::Destroy(holder);
    Frames(2);
    EXPECT_EQ(disposed, 1);
    // Being destroyed is not leaving: the bridge gets no hand-back.
    EXPECT_EQ(bridge->returns, 0);
}

}  // namespace
