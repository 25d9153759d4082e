/*
 * Drives a launcher slot through its life: it receives an item, downloads it, presents it or
 * fails, and is emptied or destroyed, while its presenters and an info box react. HeldItem keeps a
 * download open until Finish, so the tests can look at the slot in the middle of one. News, Game
 * and Particles records carry a uri instead, and where their outcome matters the test waits with
 * Settle. The fixture writes down the slot's state changes in the order they are raised.
 * Highlighting goes through static calls on Navigation, so it is reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/IDownloadable.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Downloadable/RemoteValue.h"
#include "launcher/Scripts/Items/DarkenableItem.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Items/FadeableItem.h"
#include "launcher/Scripts/Items/InfoBox.h"
#include "launcher/Scripts/Items/ParticlesController.h"
#include "launcher/Scripts/Items/TextItem.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/Navigation/HighlightableItem.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "launcher/Scripts/Navigation/SelectableItem.h"

namespace {

using namespace Corvane::Launcher;
using State = DownloadableItem::State;

// An item whose download finishes when the test says so.
class HeldItem : public IDownloadable {
public:
    // The header becomes the first text entry and the body the second. A body that is left out is
    // still a present, empty entry, not a missing one.
    explicit HeldItem(std::string header, std::string body = "")
        : text_({std::optional<std::string>(std::move(header)), std::optional<std::string>(std::move(body))}) {}
    // Each call opens a gate of its own, so a second download of the same item ends separately.
    // Finish picks the gate by call order, the first download being 0.
    engine::Task<void> Download() override {
        ++downloads;
        gates.emplace_back();
        return gates.back().GetTask();
    }
    // at() throws when no download has begun, so finishing too early fails the test instead of
    // passing quietly.
    void Finish(size_t i = 0) { gates.at(i).TrySetResult(); }
    // Stays false even after Finish. Tests with this item judge the download by its task and the
    // slot's state, not by readiness.
    bool IsReady() const override { return false; }
    // Holds a null pointer throughout: the item has no picture.
    const std::shared_ptr<RemoteValue<Visual>>& Thumbnail() const override { return thumbnail_; }
    const TextContent& Text() const override { return text_; }
    const std::string& Icon() const override { return empty_; }
    const std::string& Link() const override { return empty_; }

    int downloads = 0;
    std::vector<engine::TaskCompletionSource<void>> gates;

private:
    std::shared_ptr<RemoteValue<Visual>> thumbnail_;
    TextContent text_;
    std::string empty_;
};

// The record has one text entry, so a name of "news/a" gives the title "news/a-title" and no body.
std::shared_ptr<News> MakeNews(const std::string& name, int index) {
    RawData raw;
    raw.uri = "http://127.0.0.1:9/v2/" + name;
    raw.text = std::vector<std::string>{name + "-title"};
    return std::make_shared<News>(name, raw, nullptr, index);
}

class DownloadableItemTest : public launchertest::LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        // A highlight left by an earlier test would otherwise still stand when this one starts.
        Navigation::Reset();
        slotObject = engine::GameObject::Create("Slot");
        slot = slotObject->AddComponent<DownloadableItem>();
        slot->StateChanged += engine::Delegate<State, std::shared_ptr<IDownloadable>>::Callable(
            [this](State s, std::shared_ptr<IDownloadable>) { states.push_back(s); }, this);
    }
    void TearDown() override {
        Navigation::Reset();
        LauncherTest::TearDown();
    }

    engine::GameObject* slotObject = nullptr;
    DownloadableItem* slot = nullptr;
    std::vector<State> states;
};

// Follows one item from start to end: hidden while downloading, shown when presenting, hidden
// again once the slot is emptied with null.
TEST_F(DownloadableItemTest, ASlotIsHiddenWhileItsItemDownloadsAndShownOnceItIsIn) {
    Frames(1);  // the slot hides itself at its first frame
    EXPECT_FALSE(slotObject->ActiveSelf());
    auto item = std::make_shared<HeldItem>("Title");
    auto task = slot->SetDownloadable(item);
    EXPECT_EQ(slot->CurrentState(), State::Downloading);
    EXPECT_FALSE(slotObject->ActiveSelf());
    // The slot's continuation runs inside this call. No frame passes before the checks below, yet
    // Completed and Presenting have both been raised by then.
    item->Finish();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(slot->CurrentState(), State::Presenting);
    EXPECT_TRUE(slotObject->ActiveSelf());
    slot->SetDownloadable(nullptr);
    EXPECT_FALSE(slotObject->ActiveSelf());
    // The list starts at Downloading, so the hiding at the first frame raised no event.
    EXPECT_EQ(states, (std::vector<State>{State::Downloading, State::Completed, State::Presenting, State::None}));
    // Setting the state it has raises nothing.
    slot->SetCurrentState(State::None);
    EXPECT_EQ(states.size(), 4u);
}

TEST_F(DownloadableItemTest, ALateDownloadOfAReplacedItemIsIgnored) {
    auto first = std::make_shared<HeldItem>("First");
    auto second = std::make_shared<HeldItem>("Second");
    slot->SetDownloadable(first);
    slot->SetDownloadable(second);
    second->Finish();
    EXPECT_EQ(slot->CurrentState(), State::Presenting);
    // Clears what the second item raised, so that whatever is listed afterwards comes from the
    // first item's late end.
    states.clear();
    first->Finish();
    EXPECT_TRUE(states.empty()) << "the first item's end changes nothing";
    EXPECT_EQ(slot->Downloadable(), second);
    // The other way round: the second one still downloading keeps the slot hidden.
    auto third = std::make_shared<HeldItem>("Third");
    auto fourth = std::make_shared<HeldItem>("Fourth");
    slot->SetDownloadable(third);
    slot->SetDownloadable(fourth);
    // The fourth item's gate is still closed here. If the slot took any finished download for its
    // own, it would now present an item that has not arrived.
    third->Finish();
    EXPECT_EQ(slot->CurrentState(), State::Downloading);
    EXPECT_FALSE(slotObject->ActiveSelf());
}

// Finishes a download from its destroy call, as the launcher's fetcher does when the screen goes.
class FinishOnDestroy : public engine::Behaviour {
public:
    std::shared_ptr<HeldItem> item;
    // Completes the gate synchronously, so whatever the slot still does in answer happens in the
    // middle of the destruction.
    void OnDestroy() override { item->Finish(); }
};

TEST_F(DownloadableItemTest, ADownloadEndingWhileTheScreenIsDestroyedShowsNothing) {
    // The screen's root goes (its destroy calls come first, its slots are taken out already).
    auto* screen = engine::GameObject::Create("Launcher");
    // Puts the slot under the screen, so that destroying the screen takes the slot with it while
    // its download is still open.
    slotObject->GetTransform()->SetParent(screen->GetTransform(), false);
    auto item = std::make_shared<HeldItem>("Title");
    slot->SetDownloadable(item);
    screen->AddComponent<FinishOnDestroy>()->item = item;
    engine::Object::Destroy(screen);
    Frames(1);
    // Shows that a download really was open when the screen went, so the empty error log means
    // something.
    EXPECT_EQ(item->downloads, 1);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

// Uses real news items because their IsReady tells whether the slot disposed them: it turns true
// with the download and false again with the disposal.
TEST_F(DownloadableItemTest, OnlyADifferentItemDisposesTheOneBefore) {
    auto a = MakeNews("news/a", 0);
    auto b = MakeNews("news/b", 1);
    ASSERT_TRUE(Settle(slot->SetDownloadable(a)));
    ASSERT_TRUE(a->IsReady());
    // The same item again is shown anew but keeps what it fetched.
    ASSERT_TRUE(Settle(slot->SetDownloadable(a)));
    EXPECT_TRUE(a->IsReady());
    EXPECT_EQ(slot->CurrentState(), State::Presenting);
    // Emptying the slot does not dispose it either.
    slot->SetDownloadable(nullptr);
    EXPECT_TRUE(a->IsReady());
    // The slot was emptied above, so the item is put back first. Otherwise b would replace nothing
    // and there would be no item to dispose.
    ASSERT_TRUE(Settle(slot->SetDownloadable(a)));
    ASSERT_TRUE(Settle(slot->SetDownloadable(b)));
    EXPECT_FALSE(a->IsReady()) << "replaced by another item, the old one is disposed";
    EXPECT_TRUE(b->IsReady());
}

TEST_F(DownloadableItemTest, PresentersFollowTheSlotsState) {
    auto* fader = slotObject->AddComponent<FadeableItem>();
    fader->_interpolator = slotObject->AddComponent<Interpolator>();
    auto* texts = slotObject->AddComponent<TextItem>();
    texts->_title = engine::GameObject::Create("Title")->AddComponent<engine::Text>();
    texts->_body = engine::GameObject::Create("Body")->AddComponent<engine::Text>();
    slot->_fadeableItem = fader;
    slot->_textItem = texts;
    // The presenters are assigned before this call, and null stands for a slot that has no view.
    slot->Initialize(nullptr);
    // Starts the fader fully shown, so that the 0 checked further down is a real change.
    fader->_interpolator->SetT(1.0f);

    auto item = std::make_shared<HeldItem>("A title", "A body");
    slot->SetDownloadable(item);
    EXPECT_EQ(texts->_title->GetText(), "A title") << "texts are set as the download starts";
    EXPECT_EQ(texts->_body->GetText(), "A body");
    item->Finish();
    EXPECT_EQ(fader->_interpolator->TargetT(), 1.0f);
    slot->SetDownloadable(nullptr);
    // Reads t itself with no frame run in between: the fader jumped to 0 instead of moving there.
    EXPECT_EQ(fader->_interpolator->t, 0.0f) << "an emptied slot is hidden at once";
    // The slot holds no item at this point. Setting the state directly is enough to drive the
    // presenters.
    slot->SetCurrentState(State::Presenting);
    slot->SetCurrentState(State::Failed);
    // On failure the target is what is checked. No frame has run, so this says where the fader is
    // heading, not where it stands.
    EXPECT_EQ(fader->_interpolator->TargetT(), 0.0f);
}

// The slot keeps one game while the view's active game changes. A target of 1 means darkened, 0
// means clear.
TEST_F(DownloadableItemTest, GameSlotsDimUnlessTheirGameIsActive) {
    auto* view = engine::GameObject::Create("View")->AddComponent<LauncherView>();
    RawData raw;
    raw.uri = "http://127.0.0.1:9/v2/g";
    raw.text = std::vector<std::string>{"g"};
    auto game = std::make_shared<Game>("g", raw, true, 0);
    auto other = std::make_shared<Game>("h", raw, false, 1);
    auto* darkener = slotObject->AddComponent<DarkenableItem>();
    darkener->_darkenMode = DarkenableItem::DarkenMode::Game;
    darkener->_interpolator = slotObject->AddComponent<Interpolator>();
    slot->_darkenableItem = darkener;
    // This is the view whose SetActiveGame calls below move the darkener's target.
    slot->Initialize(view);
    slot->SetDownloadable(game);
    view->SetActiveGame(other);
    EXPECT_EQ(darkener->_interpolator->TargetT(), 1.0f);
    view->SetActiveGame(game);
    EXPECT_EQ(darkener->_interpolator->TargetT(), 0.0f);
}

TEST_F(DownloadableItemTest, ParticlesEmitOnlyOnceASheetCameAndTakeAtLeastOneColumn) {
    auto* object = engine::GameObject::Create("Sparkles");
    auto* system = object->AddComponent<engine::ParticleSystem>();
    auto* controller = object->AddComponent<ParticlesController>();
    controller->_particleSystems = {system};
    controller->SetActive(false);  // as its creation does for the systems it lists in scene data
    EXPECT_FALSE(system->emission.enabled);
    ASSERT_TRUE(Settle(controller->Initialize(std::nullopt)));
    EXPECT_FALSE(system->emission.enabled) << "no record changes nothing";
    // A record whose sheet does not come leaves the emission off.
    Particles particles;
    particles.columns = 4;
    particles.SpriteSheet = std::make_shared<RemoteValue<Visual>>("http://127.0.0.1:9/v2/ulorra/sheet.png");
    // The task has to end even when the sheet does not come, or whoever awaits the set-up would
    // hang on one missing picture.
    ASSERT_TRUE(Settle(controller->Initialize(particles)));
    EXPECT_FALSE(system->emission.enabled);
    // A sheet's columns: a count below one (from the content server) counts as one.
    controller->SetTexture(nullptr, 0);
    EXPECT_EQ(system->textureSheetAnimation.numTilesX, 1);
    controller->SetTexture(nullptr, 4);
    EXPECT_EQ(system->textureSheetAnimation.numTilesX, 4);
}

// The info box beside a grid of two game slots, with a news slot and a side button elsewhere.
class InfoBoxTest : public DownloadableItemTest {
protected:
    void SetUp() override {
        DownloadableItemTest::SetUp();
        // Awaited so that the table is in place before a test builds games, whose texts are keys
        // into it. For example "home-title" reads as "Title home".
        Await(Localizations::Create(std::string("key,en\nlang,en\nhome-title,Title home\nhome-body,Body home\n"
                                                "other-title,Title other\nother-body,Body other\n"),
                                    engine::Culture::English()));
    }
    engine::GameObject* Slot(const std::string& name, std::shared_ptr<IDownloadable> item) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<HighlightableItem>();
        object->AddComponent<SelectableItem>();
        auto* s = object->AddComponent<DownloadableItem>();
        // The returned task is dropped. The box test reads texts from the item a slot holds and
        // does not wait for its download.
        s->SetDownloadable(std::move(item));
        return object;
    }
    // The key names both text rows, so "other" gives "other-title" and "other-body". Index 0
    // passes true as the third argument, and other indices pass false.
    std::shared_ptr<Game> MakeGame(const std::string& key, int index) {
        RawData raw;
        raw.uri = "http://127.0.0.1:9/v2/" + key;
        raw.text = std::vector<std::string>{key + "-title", key + "-body"};
        return std::make_shared<Game>(key, raw, index == 0, index);
    }
};

// Each highlight is set on a game slot, a news slot or an object without a slot, first with one
// active game seen and then with two.
TEST_F(InfoBoxTest, TheBoxShowsTheHighlightedGameOrTheActiveOneOnceASecondCame) {
    auto* view = engine::GameObject::Create("View")->AddComponent<LauncherView>();
    auto home = MakeGame("home", 0);
    auto other = MakeGame("other", 1);
    auto* gridA = Slot("A", home);
    auto* gridB = Slot("B", other);
    auto* news = Slot("News", MakeNews("news/a", 0));
    auto* side = engine::GameObject::Create("Side");
    side->AddComponent<HighlightableItem>();
    auto* box = engine::GameObject::Create("Info")->AddComponent<InfoBox>();
    box->_headerText = engine::GameObject::Create("Header")->AddComponent<engine::Text>();
    box->_bodyText = engine::GameObject::Create("Body")->AddComponent<engine::Text>();
    // Only the two grid slots are handed over. The news slot and the side button can still be
    // highlighted, but the box does not know them as its own.
    box->Initialize(view, nullptr, {gridA->GetComponent<DownloadableItem>(), gridB->GetComponent<DownloadableItem>()});
    const auto header = [&] { return box->_headerText->GetText(); };

    view->SetActiveGame(home);
    EXPECT_EQ(header(), "") << "the first active game leaves the box empty";
    Navigation::SetHighlight(gridB);
    EXPECT_EQ(header(), "Title other");
    EXPECT_EQ(box->_bodyText->GetText(), "Body other");
    // One active game has come so far, so a slot outside the grid empties the box.
    Navigation::SetHighlight(news);
    EXPECT_EQ(header(), "");
    Navigation::SetHighlight(gridB);
    Navigation::SetHighlight(side);
    EXPECT_EQ(header(), "Title other") << "an object without a slot changes nothing";
    view->SetActiveGame(other);
    // The header already read this from gridB. The news highlight that follows is what shows the
    // active game standing in.
    EXPECT_EQ(header(), "Title other");
    Navigation::SetHighlight(news);
    EXPECT_EQ(header(), "Title other") << "with a second active game a news slot shows it";
}

}  // namespace
