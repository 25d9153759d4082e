#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"
#include "launcher/Scripts/Core/IVideoViewer.h"
#include "launcher/Scripts/Items/IconUtility.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class AudioManager;
class DownloadableDistributor;
class Game;
class LandingUI;
class LauncherController;
class LauncherModel;
class NewsDistributor;

// The top of the launcher's screen, on or below the controller's object: it wires the screen's parts to the model
// once the bridge is known (the landing screen, the game grid and the news row, the icon table, the navigation,
// the video viewer), holds the active game that the parts follow, shows and hides the launcher on the
// controller's request and passes navigation commands on. Its operations are virtual so a test can stand in.
class LauncherView : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

    // Scene data: the item selected first, the two rows and the video viewer: the component on the named object
    // that implements IVideoViewer, or else a template of it (a resource name) made under this object when a video
    // first opens, since most starts open none; neither leaves videos unopened.
    engine::Ref<engine::GameObject> _firstSelection;
    engine::Ref<NewsDistributor> _newsDistributor;
    engine::Ref<DownloadableDistributor> _gameDistributor;
    engine::Ref<IVideoViewer> _videoViewer;
    std::string _videoViewerTemplate;

    // Raised on every assignment of the active game, also when it is the same game again.
    engine::Event<std::shared_ptr<Game>> ActiveGameChanged;

    const std::shared_ptr<Game>& ActiveGame() const { return activeGame_; }
    void SetActiveGame(std::shared_ptr<Game> game);
    void SetGame(std::shared_ptr<Game> game) { SetActiveGame(std::move(game)); }

    LandingUI* Landing() const;
    Launcher::AudioManager* AudioManager() const;
    const std::shared_ptr<LauncherModel>& Model() const { return model_; }
    LauncherController* Controller() const { return controller_; }
    bool IsDisposing() const { return isDisposing_; }

    // Called once by the controller when the bridge is known (not awaited): the landing screen starts its set-up,
    // the rows, icons, viewer and navigation are set up and, once the home game is known, it becomes the active
    // game.
    virtual engine::Task<void> Initialize(LauncherController* controller, std::shared_ptr<LauncherModel> model);
    // Completes when the launcher is shown (true: once the landing screen's content is in and it has faded in) or
    // hidden; the navigation takes commands while shown. At once after Dispose.
    virtual engine::Task<void> SetActive(bool active);
    // To the navigation model first, then to the video viewer.
    virtual void Navigate(InputNavigation navigation);
    // The video viewer, set up; with `make`, one made from `_videoViewerTemplate` the first time (null when there
    // is neither, the template is not found or holds no viewer, said in one line).
    IVideoViewer* Viewer(bool make = false);
    bool IsShown() const { return shown_; }
    // Hides the landing screen at once, lets go of the icon table and the navigation; later SetActive calls do
    // nothing.
    virtual void Dispose();
    // Scene data binds it to the launcher's start button.
    void Exit();
    // Scene data may bind it: every canvas and layout group is laid out anew at the next frame (once however
    // often it was asked in a frame).
    void RefreshCanvas() { canvasRefreshQueued_ = true; }
    bool CanvasRefreshQueued() const { return canvasRefreshQueued_; }

    Launcher::IconUtility& IconUtility() { return iconUtility_; }

    void Update() override;
    void OnDestroy() override;

protected:
    bool isDisposing_ = false;
    bool shown_ = false;
    bool canvasRefreshQueued_ = false;
    Launcher::IconUtility iconUtility_;
    std::shared_ptr<Game> activeGame_;
    std::shared_ptr<LauncherModel> model_;
    LauncherController* controller_ = nullptr;
    engine::Ref<LandingUI> landing_;
    engine::Ref<Launcher::AudioManager> audioManager_;

private:
    // Hands the viewer what it needs of the screen (once, before its first use).
    void SetUpViewer(IVideoViewer* viewer);
    bool initialized_ = false;
    bool viewerSetUp_ = false;
    bool viewerTemplateTried_ = false;
};

}  // namespace Corvane::Launcher
