/*
 * Runs the view with viewer templates from the resource folder in place of the recording viewer.
 * Type registration and the resource root come first, as loading a template depends on them; then
 * one click makes the viewer and a second one reuses it. Broken templates are tried on views of
 * their own, and the root is put back at the end because it is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DistributorFixture.h"
#include "engine/Engine.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "launcher/LauncherTypes.h"
#include "launcher/Scripts/Video/VideoViewer.h"

namespace {

using namespace Corvane::Launcher;
using launchertest::DistributorTest;
using State = DownloadableItem::State;

// A screen that names its viewer's template makes the viewer when a video first opens, under the screen's own
// object, and sets it up; a template that cannot be loaded or holds no viewer is said once and opens nothing.
TEST_F(DistributorTest, TheViewMakesItsViewerFromItsTemplateWhenAVideoFirstOpens) {
    engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
    RegisterLauncherTypes(engine::TypeRegistry::Get());
    const std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(ULORRA_SOURCE_ASSETS) + "/resources");
    // Drops what was loaded under the previous root, so that the template comes from the new one.
    engine::Resources::ClearCache();
    // Hides the fixture's log of the same name; the counts below cover messages from here on.
    engine::LogCapture log;
    std::vector<DownloadableItem*> slots;
    auto* news = Row<NewsDistributor>("News", 3, slots);
    view->_newsDistributor = news;
    view->_videoViewerTemplate = "Launcher/VideoViewer";
    MakeModel();
    ASSERT_TRUE(Settle(view->Initialize(nullptr, model)));
    EXPECT_EQ(view->Viewer(), nullptr) << "nothing is made before a video opens";
    ASSERT_TRUE(Until([&] { return slots[0]->CurrentState() == State::Presenting; }));
    slots[0]->GetComponent<ClickableItem>()->Press();  // news/a: clip.webm
    // Null if no viewer was made or if it is of another class.
    auto* viewer = dynamic_cast<VideoViewer*>(view->Viewer());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(viewer->Controls().size(), 4u) << "set up: it found its bar's buttons";
    EXPECT_TRUE(viewer->IsOpen()) << "and opened the news item's video";
    slots[0]->GetComponent<ClickableItem>()->Press();
    EXPECT_EQ(view->Viewer(), viewer) << "made once";
    EXPECT_EQ(engine::FindObjectsOfType<VideoViewer>(true).size(), 1u);

    for (const char* broken : {"Launcher/Motes", "Launcher/NoSuchViewer"}) {
        SCOPED_TRACE(broken);
        // A new view for each name, so that what the first one has already reported cannot silence
        // the second.
        auto* other = engine::GameObject::Create("Other Launcher")->AddComponent<LauncherView>();
        other->_videoViewerTemplate = broken;
        ASSERT_TRUE(Settle(other->Initialize(nullptr, model)));
        // The argument asks for the viewer to be made, as opening a video does; Viewer() alone
        // only returns what is there. The second call must fail again without a second message.
        EXPECT_EQ(other->Viewer(true), nullptr);
        EXPECT_EQ(other->Viewer(true), nullptr);
        // The template's name is part of the search, so the message of one round is not counted in
        // the other.
        EXPECT_EQ(log.Count(std::string("the video viewer's template \"") + broken), 1) << "said once";
    }
    // Cleared before the root goes back, so that nothing loaded from this folder reaches later
    // tests.
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(previousRoot);
}

}  // namespace
