#include "launcher/Scripts/Core/LauncherView.h"

#include "engine/core/GameObject.h"
#include "engine/registry/TypeRegistry.h"
#include "launcher/Scripts/Core/LauncherController.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Downloadable/Game.h"

namespace Corvane::Launcher {

void LauncherView::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LauncherView, engine::Behaviour>("LauncherView").Method("Exit", &LauncherView::Exit);
}

void LauncherView::SetActiveGame(std::shared_ptr<Game> game) {
    activeGame_ = std::move(game);
    ActiveGameChanged.Invoke(activeGame_);
}

engine::Task<void> LauncherView::Initialize(LauncherController* controller, std::shared_ptr<LauncherModel> model) {
    co_await engine::BindOwner(this);
    controller_ = controller;
    model_ = model;
    auto home = co_await model->GetHomeGame();
    if (isDisposing_) co_return;
    SetActiveGame(home);
}

engine::Task<void> LauncherView::SetActive(bool active) {
    co_await engine::BindOwner(this);
    if (isDisposing_) co_return;
    // Shown once the home game and its pictures are in.
    if (active && model_) {
        auto home = co_await model_->GetHomeGame();
        if (home && !isDisposing_) co_await home->Download();
    }
}

void LauncherView::Navigate(InputNavigation) {}

void LauncherView::Dispose() { isDisposing_ = true; }

void LauncherView::Exit() {
    if (controller_) controller_->Exit();
}

}  // namespace Corvane::Launcher
