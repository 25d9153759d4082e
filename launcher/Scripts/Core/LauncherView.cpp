#include "launcher/Scripts/Core/LauncherView.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeRegistry.h"
#include "launcher/Scripts/Core/LauncherController.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/UI/AudioManager.h"
#include "launcher/Scripts/UI/LandingUI.h"

namespace Corvane::Launcher {

void LauncherView::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LauncherView, engine::Behaviour>("LauncherView")
        .Qualified("Corvane.Launcher.LauncherView", "Corvane.Launcher")
        .Method("Exit", &LauncherView::Exit);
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

}  // namespace

LandingUI* LauncherView::Landing() const { return landing_.Get(); }

AudioManager* LauncherView::AudioManager() const { return audioManager_.Get(); }

engine::Task<void> LauncherView::Initialize(LauncherController* controller, std::shared_ptr<LauncherModel> model) {
    co_await engine::BindOwner(this);
    controller_ = controller;
    model_ = model;
    audioManager_ = FirstActive<Launcher::AudioManager>();
    landing_ = FirstActive<LandingUI>();
    if (landing_) landing_->Initialize(model_, audioManager_.Get());
    auto home = co_await model->GetHomeGame();
    if (isDisposing_) co_return;
    SetActiveGame(home);
}

engine::Task<void> LauncherView::SetActive(bool active) {
    co_await engine::BindOwner(this);
    if (isDisposing_) co_return;
    if (!active) shown_ = false;
    if (!landing_) {
        // No landing screen to show: shown once the home game and its pictures are in.
        if (active && model_) {
            auto home = co_await model_->GetHomeGame();
            if (home && !isDisposing_) co_await home->Download();
        }
        shown_ = active && !isDisposing_;
        co_return;
    }
    co_await landing_->Initialize(model_, audioManager_.Get());
    if (isDisposing_ || !landing_) co_return;
    co_await landing_->SetActive(active);
    shown_ = active && !isDisposing_;
}

void LauncherView::Navigate(InputNavigation navigation) {
    if (navigation == InputNavigation::Select && shown_ && !isDisposing_) Exit();
}

void LauncherView::Dispose() {
    isDisposing_ = true;
    shown_ = false;
    if (landing_) landing_->Dispose();
}

void LauncherView::Exit() {
    if (controller_) controller_->Exit();
}

}  // namespace Corvane::Launcher
