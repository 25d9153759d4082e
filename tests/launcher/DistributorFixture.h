/*
 * Sets up one launcher around a content server, so that tests can follow items from the model into
 * rows of slots. SetUp clears the static state that outlives a test, fills the bridge's static
 * fields and creates the view; the test then builds its rows, calls MakeModel and initializes the
 * distributors or the view itself. The two recording classes note what they were asked to open,
 * and tests compare those lists. HomeGame and OtherGame dereference the model, so MakeModel has to
 * come first.
 */
#pragma once

// The launcher's distributors and view over the test content tree: a model, rows of slots, a viewer that records.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "LauncherTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "launcher/Scripts/Core/IVideoViewer.h"
#include "launcher/Scripts/Core/LauncherBridges.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Items/IconUtility.h"
#include "launcher/Scripts/Misc/DefaultLinkParser.h"
#include "launcher/Scripts/Navigation/ClickableItem.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "launcher/Scripts/UI/GameDistributor.h"
#include "launcher/Scripts/UI/NewsDistributor.h"

namespace launchertest {

using namespace Corvane::Launcher;

// Replaces just the opening of a link; the rest of the link handling stays that of
// DefaultLinkParser.
class RecordingParser : public DefaultLinkParser {
public:
    void Open(const std::string& uri) override { opened.push_back(uri); }
    std::vector<std::string> opened;
};

// A Behaviour, so that it can sit on a game object, and an IVideoViewer, so that a distributor or
// the view accepts it.
class FakeViewer : public engine::Behaviour, public IVideoViewer {
public:
    void Initialize(std::shared_ptr<WebHelper>, AudioManager*) override { ++initialized; }
    // The task is complete on return, so a test can check `played` right after a click without
    // running frames.
    engine::Task<void> PlayVideo(std::shared_ptr<News> news) override {
        played.push_back(news->Name());
        return engine::Task<void>::FromResult();
    }
    void Navigate(InputNavigation navigation) override { commands.push_back(navigation); }
    int initialized = 0;
    std::vector<InputNavigation> commands;
    std::vector<std::string> played;
};

// The test content tree through a model: the home game "ulorra" (index 0, news a and b) and "other" (index 1).
class DistributorTest : public ContentTreeTest {
protected:
    void SetUp() override {
        ContentTreeTest::SetUp();
        Navigation::Reset();
        IconUtility::Reset();
        LauncherBridges::Clear();
        LauncherBridges::RegisterComponent<SceneBridge>("SceneBridge");
        // The static fields are filled before the component is added below, so they are in place
        // whenever it reads them.
        SceneBridge::server = server.Url("/v2");
        // "ulorra-build" picks news/a's variant with the video link.
        SceneBridge::initialTags = {"ulorra", "ulorra-build"};
        SceneBridge::initialLinkParser = parser;
        engine::GameObject::Create("Bridge")->AddComponent<SceneBridge>();
        holder = engine::GameObject::Create("Launcher");
        view = holder->AddComponent<LauncherView>();
    }
    void TearDown() override {
        // Some tests never make a model. Where there is one, it is disposed first, while the
        // server and the scene objects still exist.
        if (model) model->Dispose();
        // A static pointer would keep the parser alive beyond the test that owns it.
        SceneBridge::initialLinkParser.reset();
        LauncherBridges::Clear();
        IconUtility::Reset();
        Navigation::Reset();
        ContentTreeTest::TearDown();
    }

    // A row of `count` slots below a new object carrying the distributor.
    template <class T>
    T* Row(const std::string& name, int count, std::vector<DownloadableItem*>& slots) {
        auto* row = engine::GameObject::Create(name);
        row->GetTransform()->SetParent(holder->GetTransform(), false);
        if constexpr (std::is_same_v<T, GameDistributor>) row->AddComponent<engine::GridLayoutGroup>();
        for (int i = 0; i < count; ++i) {
            // The name is a placeholder such as "News slot 0"; a slot that receives an item takes
            // over the item's name.
            auto* slot = engine::GameObject::Create(name + " slot " + std::to_string(i));
            slot->GetTransform()->SetParent(row->GetTransform(), false);
            slot->AddComponent<ClickableItem>();
            // Slots are appended in order, so the index in `slots` is the place in the row. The
            // list is not cleared first.
            slots.push_back(slot->AddComponent<DownloadableItem>());
        }
        // Added last, when the slots and the grid are already there: tests use the distributor's
        // _gridLayoutGroup straight after this call without having set it.
        return row->AddComponent<T>();
    }
    // Kept out of SetUp so that a test can build its rows before the model exists, or do without a
    // model.
    void MakeModel() { model = LauncherModel::Create(nullptr, holder); }
    std::shared_ptr<Game> HomeGame() { return Await(model->GetHomeGame()); }
    // The other game, once the model has found it.
    std::shared_ptr<Game> OtherGame() {
        EXPECT_TRUE(Until([&] { return model->Games().count("other") > 0; }));
        // A timeout has already been recorded as a failure; the null lets the caller stop with an
        // ASSERT where at() would throw.
        return model->Games().count("other") ? model->Games().at("other") : nullptr;
    }

    // The bridge holds this same object, so links opened by the launcher show up in `opened` here.
    std::shared_ptr<RecordingParser> parser = std::make_shared<RecordingParser>();
    engine::GameObject* holder = nullptr;
    LauncherView* view = nullptr;
    std::shared_ptr<LauncherModel> model;
};

}  // namespace launchertest
