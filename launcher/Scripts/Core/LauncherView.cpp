/*
 * Wires the parts of the launcher's screen to the model and switches them on and off together.
 * Initialize has to run first: it looks up the sounds and the landing screen in the open scenes,
 * connects them, the rows and the navigation and, once a home game is known, makes it the active
 * one. SetActive and Navigate then drive the landing screen, the navigation and the viewer.
 * Dispose sets isDisposing_, which the coroutines test after their waits, and resets the
 * navigation, whose state is shared by the whole run.
 */
#include "launcher/Scripts/Core/LauncherView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "launcher/Scripts/Core/IVideoViewer.h"
#include "launcher/Scripts/Core/LauncherController.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/News.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Items/StartGameItem.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "launcher/Scripts/UI/AudioManager.h"
#include "launcher/Scripts/UI/DownloadableDistributor.h"
#include "launcher/Scripts/UI/LandingUI.h"
#include "launcher/Scripts/UI/NewsDistributor.h"
#include "launcher/Scripts/Video/VideoViewer.h"

namespace Corvane::Launcher {

// The strings are the names scene data uses for these members, so they have to stay as they are
// when a C++ member is renamed. Exit and RefreshCanvas are listed so that scene data can bind
// them.
void LauncherView::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LauncherView, engine::Behaviour>("LauncherView")
        .Qualified("Corvane.Launcher.LauncherView", "Corvane.Launcher")
        .Field("_firstSelection", &LauncherView::_firstSelection)
        .Field("_newsDistributor", &LauncherView::_newsDistributor)
        .Field("_gameDistributor", &LauncherView::_gameDistributor)
        .Field("_videoViewer", &LauncherView::_videoViewer)
        .Field("_videoViewerTemplate", &LauncherView::_videoViewerTemplate)
        .Method("Exit", &LauncherView::Exit)
        .Method("RefreshCanvas", &LauncherView::RefreshCanvas);
}

void LauncherView::SetActiveGame(std::shared_ptr<Game> game) {
    activeGame_ = std::move(game);
    ActiveGameChanged.Invoke(activeGame_);
}

namespace {

// The first active component of the type in the open scenes.
template <class T>
T* FirstActive() {
    for (T* found : engine::FindObjectsOfType<T>())
        if (found->IsActiveAndEnabled()) return found;
    return nullptr;
}

// What the interface sounds take a navigation target for: a slot by what it presents, the start item, or else.
AudioManager::Target ClassifyTarget(engine::GameObject* target) {
    if (!target) return AudioManager::Target::Other;
    // The start item is tested first, so an object that is also a download slot counts as the
    // start item. A slot that presents nothing fails both casts below and ends as Other.
    if (target->GetComponent<StartGameItem>()) return AudioManager::Target::StartItem;
    if (const DownloadableItem* slot = target->GetComponent<DownloadableItem>()) {
        if (std::dynamic_pointer_cast<Game>(slot->Downloadable())) return AudioManager::Target::GameSlot;
        if (std::dynamic_pointer_cast<News>(slot->Downloadable())) return AudioManager::Target::NewsSlot;
    }
    return AudioManager::Target::Other;
}

}  // namespace

LandingUI* LauncherView::Landing() const { return landing_.Get(); }

AudioManager* LauncherView::AudioManager() const { return audioManager_.Get(); }

engine::Task<void> LauncherView::Initialize(LauncherController* controller, std::shared_ptr<LauncherModel> model) {
    co_await engine::BindOwner(this);
    controller_ = controller;
    model_ = model;
    audioManager_ = FirstActive<Launcher::AudioManager>();
    landing_ = FirstActive<LandingUI>();
    // Started but not awaited. SetActive awaits landing_->Initialize again before it switches the
    // screen, so that method has to take repeated calls.
    if (landing_) landing_->Initialize(model_, audioManager_.Get());
    iconUtility_.Initialize(model_);
    // From here on Viewer() may set up or make a viewer, which is handed the model's fetcher and
    // audioManager_; both are therefore assigned above.
    initialized_ = true;
    // A viewer placed in the scene is set up now (it hides itself); one made from its template, when first needed.
    if (IVideoViewer* placed = _videoViewer.Get()) SetUpViewer(placed);
    if (_gameDistributor) _gameDistributor->Initialize(this, model_);
    if (_newsDistributor)
        _newsDistributor->Initialize(this, model_, dynamic_cast<engine::Component*>(_videoViewer.Target()));
    Navigation::Initialize(this, _firstSelection.Get());
    if (Launcher::AudioManager* audio = audioManager_.Get()) {
        audio->classifyTarget = &ClassifyTarget;
        Navigation::HighlightChanged() += {audio, &Launcher::AudioManager::OnHighlightChanged};
        Navigation::WasClicked() += {audio, &Launcher::AudioManager::OnWasClicked};
        Navigation::SelectionChanged() += {audio, &Launcher::AudioManager::OnSelectionChanged};
    }
    auto home = co_await model->GetHomeGame();
    if (isDisposing_) co_return;
    SetActiveGame(home);
}

engine::Task<void> LauncherView::SetActive(bool active) {
    co_await engine::BindOwner(this);
    if (isDisposing_) co_return;
    // Hiding clears the flag before any wait and showing sets it only at the end, so IsShown()
    // does not report a screen that is still on its way in or out.
    if (!active) shown_ = false;
    if (!landing_) {
        // No landing screen to show: shown once the home game and its pictures are in.
        if (active && model_) {
            auto home = co_await model_->GetHomeGame();
            if (home && !isDisposing_) co_await home->Download();
        }
        if (isDisposing_) co_return;
        Navigation::SetActive(active);
        shown_ = active;
        co_return;
    }
    co_await landing_->Initialize(model_, audioManager_.Get());
    if (isDisposing_ || !landing_) co_return;
    // Switched before the landing screen is awaited: on hiding, the navigation stops taking
    // commands before the screen is gone.
    Navigation::SetActive(active);
    co_await landing_->SetActive(active);
    // Dispose can come during the wait, and a disposed screen must not read as shown.
    shown_ = active && !isDisposing_;
}

void LauncherView::Navigate(InputNavigation navigation) {
    if (isDisposing_) return;
    Navigation::Navigate(navigation);
    // Called without make, so a navigation command does not create the viewer from its template.
    if (IVideoViewer* viewer = Viewer()) viewer->Navigate(navigation);
}

void LauncherView::SetUpViewer(IVideoViewer* viewer) {
    viewerSetUp_ = true;
    // A VideoViewer gets a host of three functions besides the fetcher and the sounds; another
    // implementation gets only those two.
    if (auto* player = dynamic_cast<VideoViewer*>(viewer)) {
        // The viewer takes the navigation over while it is open and shows the content's own icons on its bar.
        player->Initialize(model_ ? model_->WebHelper() : nullptr, audioManager_.Get(),
                           VideoViewerHost{&Navigation::IsActive, &Navigation::SetActive,
                                           [](const std::string& key) { return IconUtility::GetIcon(key); }});
    } else {
        viewer->Initialize(model_ ? model_->WebHelper() : nullptr, audioManager_.Get());
    }
}

IVideoViewer* LauncherView::Viewer(bool make) {
    if (IVideoViewer* viewer = _videoViewer.Get()) {
        if (!viewerSetUp_ && initialized_) SetUpViewer(viewer);
        return viewer;
    }
    if (!make || isDisposing_ || !initialized_ || _videoViewerTemplate.empty() || viewerTemplateTried_) return nullptr;
    // Set before loading, so a template that fails is reported once and not loaded again at each
    // later request. It also means that a viewer is made from the template at most once.
    viewerTemplateTried_ = true;
    const auto* original = engine::Resources::Load<engine::GameObject>(_videoViewerTemplate);
    engine::GameObject* copy = original ? engine::Instantiate(original, GetTransform(), false) : nullptr;
    auto* viewer = copy ? copy->GetComponent<Launcher::VideoViewer>() : nullptr;
    if (!viewer) {
        engine::Logger::Error("LauncherView: the video viewer's template \"" + _videoViewerTemplate + "\" " +
                              (copy ? "holds no VideoViewer" : "cannot be loaded") + "; videos are not opened.");
        if (copy) engine::Object::Destroy(copy);
        return nullptr;
    }
    _videoViewer = viewer;
    SetUpViewer(viewer);
    return viewer;
}

void LauncherView::Update() {
    if (!canvasRefreshQueued_) return;
    engine::Canvas::ForceUpdateCanvases();
    for (engine::LayoutGroup* group : engine::FindObjectsOfType<engine::LayoutGroup>()) {
        group->SetEnabled(false);
        group->SetEnabled(true);
    }
    // Cleared after the pass, so a RefreshCanvas call made while the groups are switched counts as
    // served by it.
    canvasRefreshQueued_ = false;
}

void LauncherView::Dispose() {
    if (isDisposing_) return;
    isDisposing_ = true;
    shown_ = false;
    if (landing_) landing_->Dispose();
    iconUtility_.Dispose();
    // The run-wide navigation holds this screen's objects: it lets go of them with the screen.
    Navigation::Reset();
}

void LauncherView::OnDestroy() {
    // A screen that goes with its scene without having been disposed still lets go of the icon table.
    iconUtility_.Dispose();
}

void LauncherView::Exit() {
    // The view does not hide itself here; that is left to the controller's Exit, whose task is not
    // awaited. Before Initialize there is no controller and the call does nothing.
    if (controller_) controller_->Exit();
}

}  // namespace Corvane::Launcher
