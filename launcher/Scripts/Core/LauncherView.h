#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Corvane::Launcher {

class AudioManager;
class Game;
class LandingUI;
class LauncherController;
class LauncherModel;

// The top of the launcher's screen, on or below the controller's object: it wires the screen's parts to the model
// once the bridge is known, holds the active game that the parts follow, shows and hides the launcher on the
// controller's request and passes navigation commands on. Its operations are virtual so a test can stand in.
class LauncherView : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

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

    // Called once by the controller when the bridge is known (not awaited): the landing screen starts its set-up
    // and, once the home game is known, it becomes the active game.
    virtual engine::Task<void> Initialize(LauncherController* controller, std::shared_ptr<LauncherModel> model);
    // Completes when the launcher is shown (true: once the landing screen's content is in and it has faded in) or
    // hidden; at once after Dispose.
    virtual engine::Task<void> SetActive(bool active);
    // Until the launcher screen's navigation is in place, Select on the shown landing screen presses its start.
    virtual void Navigate(InputNavigation navigation);
    bool IsShown() const { return shown_; }
    // Hides the landing screen at once; later SetActive calls do nothing.
    virtual void Dispose();
    // Scene data binds it to the launcher's start button.
    void Exit();

protected:
    bool isDisposing_ = false;
    bool shown_ = false;
    std::shared_ptr<Game> activeGame_;
    std::shared_ptr<LauncherModel> model_;
    LauncherController* controller_ = nullptr;
    engine::Ref<LandingUI> landing_;
    engine::Ref<Launcher::AudioManager> audioManager_;
};

}  // namespace Corvane::Launcher
