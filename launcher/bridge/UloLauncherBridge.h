#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/TwoAxisControl.h"
#include "launcher/Scripts/Core/ILauncherBridge.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

class SplashScreen;

// The game's side of the launcher. When the build metadata holds "CorvaneLauncher" it takes over the end of the
// splash screen: the splash hands it its continuation and the launcher is asked to show itself; ReturnToGame runs
// the continuation once, which opens the main menu. It gives the launcher the server address, the content tags
// (the game's product tag and the metadata's keys), the language and the volumes, and turns pad and keyboard
// presses into navigation commands, one a frame.
//
// The game never waits on the launcher: when nothing has asked to be told by the time the splash ends (no
// launcher in the scene, or one whose bridge failed to start), the continuation runs at once.
class UloLauncherBridge final : public engine::Behaviour, public Corvane::Launcher::ILauncherBridge {
public:
    static constexpr const char* TAG = "UloLauncherBridge";
    static constexpr const char* ActivationKey = "CorvaneLauncher";
    static constexpr const char* PRODUCT_TAG = "ulorra";
    static constexpr float MUSIC_VOLUME = 0.33f;
    static constexpr float SFX_VOLUME = 0.5f;
    static constexpr float DIRECTION_THRESHOLD = 0.5f;
    // The game's language index whose confirm and back buttons are swapped.
    static constexpr int JAPANESE = 5;

    static void RegisterType(engine::TypeRegistry& registry);

    // ILauncherBridge.
    void ReturnToGame() override;
    const std::set<std::string>& Tags() const override { return tags_; }
    engine::Culture Language() const override { return language_; }
    std::string ServerPath() const override { return serverPath_; }
    Corvane::Launcher::AudioVolumes AudioVolumes() const override { return audioVolumes_; }
    std::shared_ptr<Corvane::Launcher::ILinkParser> LinkParser() const override;
    void AddActivateNews(const engine::Delegate<>& handler) override;
    void RemoveActivateNews(const engine::Delegate<>& handler) override;
    void AddNavigate(const engine::Delegate<Corvane::Launcher::InputNavigation>& handler) override;
    void RemoveNavigate(const engine::Delegate<Corvane::Launcher::InputNavigation>& handler) override;
    engine::Task<Corvane::Launcher::ILauncherBridge*> Initialize() override;

    // What the splash screen calls at its end, with the continuation that opens the main menu.
    void SplashScreenTakeover(std::function<void()> nextLevelCallback);
    // The game's product tag, then every metadata key whose value is a text or true.
    static void SetLocalTags(std::set<std::string>& tags);
    // The culture of a game language index; English for an unknown one.
    static engine::Culture LanguageToCulture(int language);

    bool HasInvokedActivate() const { return hasInvokedActivate_; }
    bool TookOverSplash() const { return tookOver_; }

    void Awake() override;
    void Update() override;

private:
    void Raise(Corvane::Launcher::InputNavigation navigation);

    bool waitFrame_ = false;
    engine::Event<> activateNews_;
    bool awaken_ = false;
    engine::TwoAxisControl direction_{DIRECTION_THRESHOLD};
    bool hasInvokedActivate_ = false;
    bool tookOver_ = false;
    bool initializeFailed_ = false;
    std::function<void()> nextLevelCallback_;
    engine::Ref<SplashScreen> splashScreen_;
    std::set<std::string> tags_;
    engine::Culture language_ = engine::Culture::English();
    std::string serverPath_;
    Corvane::Launcher::AudioVolumes audioVolumes_;
    engine::Event<Corvane::Launcher::InputNavigation> navigate_;
};
