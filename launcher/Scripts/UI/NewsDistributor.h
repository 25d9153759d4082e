#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/UI/DownloadableDistributor.h"

namespace engine {
class Component;
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class Game;
class IVideoViewer;
class News;

// The news row: the news of the view's active game only, one slot each; switching the active game clears the row
// and fills it again. Clicking a news slot opens its link: an embedded video in the video viewer, anything else
// outside the launcher.
class NewsDistributor final : public DownloadableDistributor {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    using DownloadableDistributor::Initialize;
    // `videoViewer` is the component that implements IVideoViewer (none: videos are not opened).
    void Initialize(LauncherView* view, std::shared_ptr<LauncherModel> model, engine::Component* videoViewer);
    engine::Task<void> ModelOnOnNewsFound(std::shared_ptr<News> news);
    void ActiveGameChanged(std::shared_ptr<Game> game);
    void OnNewsClicked(const std::shared_ptr<News>& news);
    // The slot's object is named after the last "/"-separated part of the news item's name.
    void SetName(int index, const News& news);

private:
    void NewsFound(std::shared_ptr<News> news) { ModelOnOnNewsFound(std::move(news)); }
    IVideoViewer* Viewer() const;

    engine::Ref<engine::Component> _videoViewer;
};

}  // namespace Corvane::Launcher
