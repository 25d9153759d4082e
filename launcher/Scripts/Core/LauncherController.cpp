/*
 * Runs the launcher from start to hand-back. Start looks for a view, Initialize asks the model for
 * a bridge and subscribes to it, and the bridge's request then shows the view under a deadline
 * that Update watches. Exit hides the view, returns to the game and disposes; exiting_ keeps that
 * to one pass, while isDisposing_ turns away later navigation and activation.
 */
#include "launcher/Scripts/Core/LauncherController.h"

#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeRegistry.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Misc/Utils.h"

namespace Corvane::Launcher {

void LauncherController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LauncherController, engine::Behaviour>("LauncherController")
        .Qualified("Corvane.Launcher.LauncherController", "Corvane.Launcher");
}

void LauncherController::Start() {
    controller_ = this;
    // A view that is already set is kept; otherwise the first active and enabled one among the
    // children is taken.
    if (!view_) {
        for (auto* view : GetComponentsInChildren<LauncherView>()) {
            if (view->IsActiveAndEnabled()) {
                view_ = view;
                break;
            }
        }
    }
    Initialize();
}

engine::Task<void> LauncherController::Initialize() {
    co_await engine::BindOwner(this);
    try {
        model_ = LauncherModel::Create(controller_ ? controller_ : this, GetGameObject());
        ILauncherBridge* bridge = co_await model_->GetBridge();
        OnBridgeFound(bridge);
        if (bridge && view_) view_->Initialize(this, model_);
    } catch (const std::exception& e) {
        Utils::Log(e.what(), TAG);
    }
}

void LauncherController::OnBridgeFound(ILauncherBridge* bridge) {
    // With no bridge, bridge_ stays null, and Exit then destroys the launcher's object instead of
    // returning to a game.
    if (!bridge || isDisposing_) return;
    bridge_ = bridge;
    subscribed_ = true;
    // A bridge that was asked already calls the handler inside the subscription.
    bridge->AddNavigate(engine::Delegate<InputNavigation>(this, &LauncherController::Navigate));
    // Comes last because it may start Activate at once, and a failure there leads to Exit, which
    // needs bridge_ to be set.
    bridge->AddActivateNews(engine::Delegate<>(this, &LauncherController::OnActivateNews));
}

void LauncherController::OnActivateNews() { Activate(); }

engine::Task<void> LauncherController::Activate() {
    co_await engine::BindOwner(this);
    if (isDisposing_ || exiting_) co_return;
    timeOutWait_ = engine::Time::Now() + TIME_OUT;
    bool failed = false;
    try {
        // Thrown inside the try so that a missing view ends like a failed show: logged, then
        // handed back.
        if (!view_) throw std::runtime_error("The launcher has no view to show.");
        co_await view_->SetActive(true);
    } catch (const std::exception& e) {
        Utils::Log(e.what(), TAG);
        failed = true;
    }
    // Called outside the handler, as Exit is below with its flag, because C++ does not allow
    // co_await inside a catch block.
    if (failed) Exit();
    // Disarms the deadline; without this, Update would close a launcher that had opened in time.
    timeOutWait_.reset();
}

engine::Task<void> LauncherController::Exit() {
    co_await engine::BindOwner(this);
    // The hand-back happens once, whoever asks (the start button twice, the deadline during a fade-out).
    if (exiting_) co_return;
    // Set before the fade-out is awaited, so a second call during the fade returns early.
    exiting_ = true;
    if (!bridge_) {
        engine::Object::Destroy(GetGameObject());
        co_return;
    }
    bool failed = false;
    try {
        if (view_) co_await view_->SetActive(false);
        bridge_->ReturnToGame();
    } catch (const std::exception& e) {
        Utils::Log(e.what(), TAG);
        failed = true;
    }
    if (failed) {
        // The game always continues (the bridge runs its continuation once however often it is asked).
        try {
            bridge_->ReturnToGame();
        } catch (const std::exception& e) {
            Utils::Log(e.what(), TAG);
        }
    }
    Dispose();
}

void LauncherController::Navigate(InputNavigation navigation) {
    if (view_ && !isDisposing_) view_->Navigate(navigation);
}

void LauncherController::Update() {
    if (isDisposing_ || !timeOutWait_) return;
    if (engine::Time::Now() > *timeOutWait_) {
        Utils::Log(TIMEOUT_MESSAGE, TAG);
        // Clears the deadline, so this branch is not entered again. Exit tests exiting_ and not
        // isDisposing_, so the hand-back still goes ahead.
        Dispose();
        Exit();
    }
}

void LauncherController::Unsubscribe() {
    if (!subscribed_ || !bridge_ || (model_ && !model_->Bridge())) return;
    subscribed_ = false;
    bridge_->RemoveNavigate(engine::Delegate<InputNavigation>(this, &LauncherController::Navigate));
    bridge_->RemoveActivateNews(engine::Delegate<>(this, &LauncherController::OnActivateNews));
}

void LauncherController::Dispose() {
    if (isDisposing_) return;
    isDisposing_ = true;
    timeOutWait_.reset();
    if (view_) view_->Dispose();
    if (model_) model_->Dispose();
}

void LauncherController::OnDestroy() {
    // Goes first because Unsubscribe asks the model for its bridge, and Dispose disposes the
    // model.
    Unsubscribe();
    Dispose();
}

}  // namespace Corvane::Launcher
