/*
 * Runs the model, the view and the distributors together and checks which slot receives which game
 * or news item, where a click leads and which icon a link gives. Content arrives over several
 * frames, so tests wait with Until, Settle or Await for a state before they check it. Games go to
 * the slot of their index as they are found, while news follows the view's active game: a news row
 * stays empty until SetActiveGame is called and is refilled at each further call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DistributorFixture.h"
#include "engine/net/HttpTransport.h"
#include "engine/ui/canvas/RawImage.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Items/VisualItem.h"

namespace {

using namespace Corvane::Launcher;
using launchertest::DistributorTest;
using launchertest::FakeViewer;
using launchertest::SceneBridge;
using State = DownloadableItem::State;

TEST_F(DistributorTest, GamesTakeTheSlotsOfTheirPlacesAndTheCellsTheFirstThumbnailsShape) {
    std::vector<DownloadableItem*> slots;
    auto* grid = Row<GameDistributor>("Games", 3, slots);
    // A start that does not fit the pictures: the height of 90 is to stay, the width of 100 is to
    // change.
    grid->_gridLayoutGroup->SetCellSize({100, 90});
    MakeModel();
    grid->Initialize(view, model);
    ASSERT_TRUE(Until([&] { return slots[1]->CurrentState() == State::Presenting; }));
    // The cell is fitted to a thumbnail, so its size means nothing before that picture is in;
    // CellFitted is waited for as well.
    ASSERT_TRUE(Until([&] { return slots[0]->CurrentState() == State::Presenting && grid->CellFitted(); }));
    EXPECT_EQ(slots[0]->GetGameObject()->name, "ulorra");
    EXPECT_EQ(slots[1]->GetGameObject()->name, "other");
    EXPECT_EQ(slots[2]->CurrentState(), State::None) << "no third game";
    // Thumbnails of 16 x 9: the cell keeps its height.
    EXPECT_NEAR(grid->_gridLayoutGroup->CellSize().x, 160.0f, 1e-3f);
    EXPECT_EQ(grid->_gridLayoutGroup->CellSize().y, 90.0f);

    // Clicking a game slot makes its game the active one.
    std::vector<std::string> active;
    view->ActiveGameChanged += engine::Delegate<std::shared_ptr<Game>>::Callable(
        [&](std::shared_ptr<Game> g) { active.push_back(g ? g->Name() : "none"); }, this);
    slots[1]->GetComponent<ClickableItem>()->Press();
    // The third slot holds no game, yet its click notifies too, with a null game.
    slots[2]->GetComponent<ClickableItem>()->Press();
    EXPECT_EQ(active, (std::vector<std::string>{"other", "none"}));
}

TEST_F(DistributorTest, AGameWithoutASlotIsNotShownAndSaysSo) {
    std::vector<DownloadableItem*> slots;
    // A single slot serves place 0 only, and "other" has place 1.
    auto* grid = Row<GameDistributor>("Games", 1, slots);
    MakeModel();
    grid->Initialize(view, model);
    ASSERT_TRUE(Until([&] { return log.Contains("The game other has place 1, for which Games has no slot"); }));
    ASSERT_TRUE(Until([&] { return slots[0]->CurrentState() == State::Presenting; }));
    // The game without a slot must not push out the one that has its place.
    EXPECT_EQ(slots[0]->GetGameObject()->name, "ulorra");
}

TEST_F(DistributorTest, SwitchingTheActiveGameEmptiesAndRefillsTheNewsRow) {
    std::vector<DownloadableItem*> slots;
    auto* row = Row<NewsDistributor>("News", 3, slots);
    MakeModel();
    row->Initialize(view, model, nullptr);
    // Counts how often each slot enters Downloading. A slot that was filled twice would show 2
    // here, although its final state looks the same.
    std::vector<int> downloading(3, 0);
    for (int i = 0; i < 3; ++i)
        slots[i]->StateChanged += engine::Delegate<State, std::shared_ptr<IDownloadable>>::Callable(
            [&downloading, i](State s, std::shared_ptr<IDownloadable>) { downloading[i] += s == State::Downloading; },
            this);
    auto home = HomeGame();
    // The news came before the home game was active: none was placed.
    EXPECT_EQ(slots[0]->CurrentState(), State::None);
    view->SetActiveGame(home);
    ASSERT_TRUE(Until([&] {
        return slots[0]->CurrentState() == State::Presenting && slots[1]->CurrentState() == State::Presenting;
    }));
    EXPECT_EQ(slots[0]->GetGameObject()->name, "a") << "named after the last part of news/a";
    EXPECT_EQ(slots[1]->GetGameObject()->name, "b");
    EXPECT_EQ(slots[2]->CurrentState(), State::None);
    EXPECT_EQ(downloading, (std::vector<int>{1, 1, 0})) << "each slot is set once";

    // A game without news empties the row.
    std::shared_ptr<Game> other = OtherGame();
    ASSERT_TRUE(other);
    view->SetActiveGame(other);
    // No wait before these checks: the row is emptied within SetActiveGame itself.
    for (auto* slot : slots) {
        EXPECT_EQ(slot->CurrentState(), State::None);
        EXPECT_FALSE(slot->GetGameObject()->ActiveSelf());
    }
    // A news item of a game that is not active is not placed.
    row->ModelOnOnNewsFound(model->News().at(home).at(0));
    EXPECT_EQ(slots[0]->CurrentState(), State::None);
    view->SetActiveGame(home);
    ASSERT_TRUE(Until([&] { return slots[1]->CurrentState() == State::Presenting; }));
    // The very object the model holds, not a new one made for the second visit.
    EXPECT_EQ(slots[0]->Downloadable(), model->News().at(home).at(0));
}

TEST_F(DistributorTest, ANewsClickOpensAVideoInTheViewerAndAnythingElseOutside) {
    std::vector<DownloadableItem*> slots;
    auto* row = Row<NewsDistributor>("News", 3, slots);
    auto* viewer = engine::GameObject::Create("Viewer")->AddComponent<FakeViewer>();
    MakeModel();
    row->Initialize(view, model, viewer);
    view->SetActiveGame(HomeGame());
    ASSERT_TRUE(Until([&] { return slots[1]->CurrentState() == State::Presenting; }));

    slots[0]->GetComponent<ClickableItem>()->Press();  // news/a: clip.webm
    slots[1]->GetComponent<ClickableItem>()->Press();  // news/b: a web page
    slots[2]->GetComponent<ClickableItem>()->Press();  // empty: nothing
    // Each list holds its own item alone: the video did not go to the parser as well, and the
    // empty slot added to neither.
    EXPECT_EQ(viewer->played, (std::vector<std::string>{"news/a"}));
    EXPECT_EQ(parser->opened, (std::vector<std::string>{"https://example.invalid/page"}));
}

TEST_F(DistributorTest, TheViewWiresTheRowsAndTheViewerAndPassesCommandsOnWhileHidden) {
    std::vector<DownloadableItem*> newsSlots, gameSlots;
    auto* news = Row<NewsDistributor>("News", 2, newsSlots);
    auto* games = Row<GameDistributor>("Games", 2, gameSlots);
    auto* viewer = engine::GameObject::Create("Viewer")->AddComponent<FakeViewer>();
    // The fields are set before Initialize, which is expected to pass the view and the model on;
    // no distributor is initialized directly here.
    view->_newsDistributor = news;
    view->_gameDistributor = games;
    view->_videoViewer = viewer;
    MakeModel();
    auto initialized = view->Initialize(nullptr, model);
    // Checked before the task is settled: the viewer is set up during the call, without waiting
    // for the home game.
    EXPECT_EQ(viewer->initialized, 1);
    ASSERT_TRUE(Settle(initialized));
    EXPECT_EQ(view->ActiveGame(), HomeGame()) << "the home game is the first active game";
    ASSERT_TRUE(Until([&] {
        return newsSlots[0]->CurrentState() == State::Presenting && newsSlots[1]->CurrentState() == State::Presenting;
    }));
    // Hidden: the navigation ignores the command, the viewer still hears it.
    view->Navigate(InputNavigation::Back);
    EXPECT_EQ(viewer->commands, (std::vector<InputNavigation>{InputNavigation::Back}));
    // Every assignment notifies, the same game too: the row is filled again.
    int changes = 0;
    // Added after the first activation, so the count covers just the assignment below.
    view->ActiveGameChanged +=
        engine::Delegate<std::shared_ptr<Game>>::Callable([&](std::shared_ptr<Game>) { ++changes; }, this);
    view->SetActiveGame(view->ActiveGame());
    EXPECT_EQ(changes, 1);
    // The item is back in the slot when SetActiveGame returns; its presentation may take further
    // frames, hence the wait after it.
    EXPECT_EQ(newsSlots[0]->Downloadable(), model->News().at(view->ActiveGame()).at(0));
    EXPECT_TRUE(Until([&] { return newsSlots[0]->CurrentState() == State::Presenting; }));
}

TEST_F(DistributorTest, ASlowThumbnailOfAnItemThatLeftTheSlotDoesNotCoverTheNewOne) {
    // Slows one picture only, so the item set first is the one that finishes last.
    server.SetFault("/v2/news/a/t.png", testsupport::ContentServer::Fault::SlowDrip, "5");
    auto helper = MakeHelper();
    const auto news = [&](const char* name) {
        RawData raw;
        // The thumbnail's address is this uri, "/" and "t.png", which for "a" is the path with the
        // fault.
        raw.uri = server.Url(std::string("/v2/news/") + name);
        raw.thumbnail = "t.png";
        raw.text = std::vector<std::string>{name};
        return std::make_shared<News>(std::string("news/") + name, raw, nullptr, 0);
    };
    auto slow = news("a");
    auto fast = news("b");
    auto* object = engine::GameObject::Create("Slot");
    auto* slot = object->AddComponent<DownloadableItem>();
    auto* visual = object->AddComponent<VisualItem>();
    visual->_image = engine::GameObject::Create("Picture")->AddComponent<engine::RawImage>();
    slot->_visualItem = visual;
    // The slot is wired by hand, without a distributor or a model, so the order of the two items
    // is the test's own.
    slot->Initialize(view);
    // Its task is dropped and the slot is refilled at once, so the first thumbnail is still
    // loading when the second one is asked for.
    slot->SetDownloadable(slow);
    auto shown = slot->SetDownloadable(fast);
    ASSERT_TRUE(Settle(shown));
    ASSERT_TRUE(fast->Thumbnail()->Value());
    EXPECT_EQ(visual->_image->GetTexture(), fast->Thumbnail()->Value()->Texture());
    // The slow one comes in later: the slot keeps showing the item it holds.
    ASSERT_TRUE(Until([&] { return slow->IsReady(); }));
    // Further frames give anything that waited on the slow picture the chance to act.
    Frames(2);
    EXPECT_EQ(visual->_image->GetTexture(), fast->Thumbnail()->Value()->Texture());
    EXPECT_EQ(visual->CurrentVisual(), fast->Thumbnail()->Value());
    EXPECT_EQ(slot->Downloadable(), fast);
}

TEST_F(DistributorTest, IconsAreLookedUpByKeyOrThroughTheLink) {
    MakeModel();
    // The lookups are static and served by this object, but its table is there only once
    // Initialize has taken it from the model.
    IconUtility icons;
    // A lookup made before the table is in waits for it.
    auto early = IconUtility::GetIcon("video");
    EXPECT_FALSE(early.IsCompleted());
    icons.Initialize(model);
    auto home = HomeGame();
    std::shared_ptr<Visual> video = Await(early);
    ASSERT_TRUE(video && video->HasContent());

    const auto& news = model->News().at(home);
    // The same Visual as the lookup by key, compared by pointer.
    EXPECT_EQ(Await(IconUtility::GetIcon(*news.at(0))), video) << "a video link gives the video icon";
    std::shared_ptr<Visual> link = Await(IconUtility::GetIcon(*news.at(1)));
    ASSERT_TRUE(link && link->HasContent());
    // Rules out a lookup that answers every link with one picture.
    EXPECT_NE(link, video);
    std::shared_ptr<Game> other = OtherGame();
    ASSERT_TRUE(other);
    std::shared_ptr<Visual> store = Await(IconUtility::GetIcon(*other));
    ASSERT_TRUE(store && store->HasContent()) << "a market link gives the play-store icon";
    EXPECT_NE(store, link);
    // Once the table is in, a missing key completes with null and does not keep waiting.
    EXPECT_EQ(Await(IconUtility::GetIcon("steam")), nullptr) << "a key the table lacks";

    // After disposal nothing is looked up, and nothing waits for ever.
    icons.Dispose();
    auto late = IconUtility::GetIcon("video");
    // Checked first, since the result is read without a wait.
    EXPECT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.Result(), nullptr);
}

TEST_F(DistributorTest, ALookupWaitingWhenTheTableGoesGivesNothing) {
    // Asked before any IconUtility exists, so nothing can answer it yet.
    auto waiting = IconUtility::GetIcon("video");
    {
        IconUtility icons;
        // Never initialized, so there was no table at all; Dispose still has to complete the
        // waiting lookup, with null.
        icons.Dispose();
    }
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(waiting.Result(), nullptr);
}

}  // namespace
