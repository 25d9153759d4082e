#pragma once

#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class LauncherModel;
class LauncherView;

// The root of the launcher, on the launcher's object in the splash scene. At its first frame it builds the model,
// which finds the game's bridge and fetches the content. When the bridge asks for the launcher (the splash has
// ended) it shows the view under a deadline of TIME_OUT seconds of scaled game time; when the view asks to leave,
// when showing fails or at the deadline it hides the view and hands control back to the game, once.
class LauncherController final : public engine::Behaviour {
public:
    static constexpr const char* TAG = "LauncherController";
    static constexpr float TIME_OUT = 7.0f;
    static constexpr const char* TIMEOUT_MESSAGE = "TIMEOUT REACHED... Aborting Corvane Launcher";

    static void RegisterType(engine::TypeRegistry& registry);

    const std::shared_ptr<LauncherModel>& Model() const { return model_; }
    LauncherView* View() const { return view_; }
    void SetView(LauncherView* view) { view_ = view; }
    LauncherController* Controller() const { return controller_; }
    ILauncherBridge* Bridge() const { return bridge_; }
    // The deadline as a time of the scaled clock, while an activation is under way.
    const std::optional<float>& TimeOutWait() const { return timeOutWait_; }
    bool IsDisposing() const { return isDisposing_; }
    bool HasHandedBack() const { return exiting_; }

    engine::Task<void> Initialize();
    void OnBridgeFound(ILauncherBridge* bridge);
    engine::Task<void> Activate();
    // Hides the view and hands control back; a second call does nothing.
    engine::Task<void> Exit();
    void Navigate(InputNavigation navigation);
    // Once: the view, then the model.
    void Dispose();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnActivateNews();
    void Unsubscribe();

    std::optional<float> timeOutWait_;
    bool isDisposing_ = false;
    bool exiting_ = false;
    std::shared_ptr<LauncherModel> model_;
    engine::Ref<LauncherView> view_;
    LauncherController* controller_ = nullptr;
    ILauncherBridge* bridge_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace Corvane::Launcher
