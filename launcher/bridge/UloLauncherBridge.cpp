/*
 * Moves control from the splash screen to the launcher and back to the game, and feeds the
 * launcher its settings and input. Awake hooks the splash's end; SplashScreenTakeover stores the
 * continuation it is handed and raises the activate event; ReturnToGame runs that continuation.
 * Initialize awaits the remote setting, and whether it fails before or after the splash ends
 * decides which of the two methods lets the game go on. Update works apart from this and raises
 * navigation commands to whoever subscribed.
 */
#include "launcher/bridge/UloLauncherBridge.h"

#include <exception>

#include "core/versioning/Version.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/ui/splash/SplashScreen.h"
#include "launcher/Scripts/Core/LauncherBridges.h"
#include "launcher/Scripts/Misc/RemoteSetting.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/bridge/UloLauncherLinkParser.h"

using Corvane::Launcher::InputNavigation;

void UloLauncherBridge::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<UloLauncherBridge, engine::Behaviour>("UloLauncherBridge");
    // The same name goes to the engine's type registry and to the launcher's own register of
    // bridges.
    Corvane::Launcher::LauncherBridges::RegisterComponent<UloLauncherBridge>("UloLauncherBridge");
}

void UloLauncherBridge::Awake() {
    // Initialize calls Awake itself, so it can run twice; the flag keeps the splash from being
    // hooked a second time.
    if (awaken_) return;
    awaken_ = true;
    SplashScreen* splash = nullptr;
    for (auto* candidate : engine::FindObjectsOfType<SplashScreen>()) {
        if (candidate->IsActiveAndEnabled()) {
            splash = candidate;
            break;
        }
    }
    // The splash is remembered even when the metadata lacks the activation key, but only with the
    // key is its OnComplete replaced. Without it tookOver_ stays false and the splash ends in its
    // own way.
    splashScreen_ = splash;
    if (!splash) return;
    if (!CorvaneCore::Versioning::Version::Metadata().ContainsKey(ActivationKey)) return;
    tookOver_ = true;
    engine::Ref<UloLauncherBridge> self(this);
    splash->OnComplete = [self](std::function<void()> continuation) {
        if (self) {
            self->SplashScreenTakeover(std::move(continuation));
        } else if (continuation) {
            // The bridge went before the splash ended: nobody can show the launcher, so the game goes on.
            continuation();
        }
    };
}

void UloLauncherBridge::SplashScreenTakeover(std::function<void()> nextLevelCallback) {
    // Only the first takeover counts; a later one must not replace a continuation that is still
    // waiting for the launcher to hand back.
    if (hasInvokedActivate_) return;
    // Both the continuation and the flag are set before the event is raised: a handler may call
    // ReturnToGame straight away, and that needs the continuation in place.
    nextLevelCallback_ = std::move(nextLevelCallback);
    hasInvokedActivate_ = true;
    if (activateNews_.Empty() || initializeFailed_) {
        // Nothing will show the launcher and hand back: the splash's end goes straight on to the menu.
        Corvane::Launcher::Utils::Log(initializeFailed_ ? "The launcher could not start; going on to the game"
                                                        : "No launcher to show; going on to the game",
                                      TAG);
        ReturnToGame();
        return;
    }
    activateNews_.Invoke();
}

void UloLauncherBridge::ReturnToGame() {
    // Cleared before it runs: a second hand-back (a repeated exit, a retry after a failure) opens nothing twice.
    auto callback = std::move(nextLevelCallback_);
    // A moved-from std::function has no specified content, so it is emptied explicitly. This also
    // happens before the call, so a callback that leads back into ReturnToGame finds nothing to
    // run.
    nextLevelCallback_ = nullptr;
    if (callback) callback();
}

std::shared_ptr<Corvane::Launcher::ILinkParser> UloLauncherBridge::LinkParser() const {
    // Each call makes a new parser; the bridge keeps none, so the caller's shared pointer is what
    // holds it alive.
    return std::make_shared<UloLauncherLinkParser>();
}

void UloLauncherBridge::AddActivateNews(const engine::Delegate<>& handler) {
    activateNews_.Subscribe(handler);
    // The event is raised at most once, so a handler that subscribes after the splash has ended
    // would miss it; it is called here directly instead.
    if (handler && hasInvokedActivate_) handler();
}

void UloLauncherBridge::RemoveActivateNews(const engine::Delegate<>& handler) { activateNews_.Unsubscribe(handler); }

void UloLauncherBridge::AddNavigate(const engine::Delegate<InputNavigation>& handler) { navigate_.Subscribe(handler); }

void UloLauncherBridge::RemoveNavigate(const engine::Delegate<InputNavigation>& handler) {
    navigate_.Unsubscribe(handler);
}

engine::Task<Corvane::Launcher::ILauncherBridge*> UloLauncherBridge::Initialize() {
    try {
        // The launcher may initialise the bridge before the engine has woken it, and the splash
        // has to be hooked before it ends.
        Awake();
        // The coroutine may be suspended here while the game runs on. Until it resumes, the
        // getters return their defaults: no tags, English and an empty server path.
        auto setting = co_await Corvane::Launcher::RemoteSetting::Create(
            Corvane::Launcher::RemoteSetting::PATH_KEY, Corvane::Launcher::RemoteSetting::TAGS_KEY,
            Corvane::Launcher::RemoteSetting::FallbackPath());
        SetLocalTags(tags_);
        language_ = LanguageToCulture(LocalizationManager::Language());
        audioVolumes_ = {MUSIC_VOLUME, SFX_VOLUME};
        // Local and remote tags share one set, so a tag that comes from both sides is kept once.
        tags_.insert(setting.Tags.begin(), setting.Tags.end());
        serverPath_ = setting.ServerPath;
    } catch (const std::exception&) {
        // The launcher will not show: a splash that already handed over goes on at once, a later one directly.
        initializeFailed_ = true;
        // If the splash has already handed over, this runs its continuation now. If not, there is
        // none to run yet, and initializeFailed_ makes the later takeover go straight on.
        ReturnToGame();
        // Rethrown so that whoever awaits the task also learns of the failure.
        throw;
    }
    co_return this;
}

void UloLauncherBridge::SetLocalTags(std::set<std::string>& tags) {
    tags.insert(PRODUCT_TAG);
    auto metadata = CorvaneCore::Versioning::Version::Metadata();
    for (const auto& [key, data] : metadata.Lookup().Entries()) {
        std::string text;
        bool flag = false;
        // The flag is tried only when the key gives no text, and a flag that is false adds no tag.
        if (metadata.TryGetValue(key, text) || (metadata.TryGetValue(key, flag) && flag)) tags.insert(key);
    }
}

engine::Culture UloLauncherBridge::LanguageToCulture(int language) {
    // Indexed by the game's language number, so the order is fixed: 3 gives "fr" and 5 gives "ja",
    // in step with JAPANESE. Numbers outside 1 to 7, such as 0 or 8, fall back to "en". A new
    // language needs both an entry here and a wider range check below.
    static const char* const codes[] = {"en", "de", "es", "fr", "it", "ja", "pt", "ru"};
    const char* code = language >= 1 && language <= 7 ? codes[language] : "en";
    engine::Culture culture;
    std::string error;
    if (engine::Culture::TryGet(code, culture, error)) return culture;
    return engine::Culture::English();
}

void UloLauncherBridge::Raise(InputNavigation navigation) { navigate_.Invoke(navigation); }

void UloLauncherBridge::Update() {
    // The frame after a direction command reads no input, so two directions are never raised in
    // consecutive frames.
    if (waitFrame_) {
        waitFrame_ = false;
        return;
    }
    bool left = engine::Input::GetKeyDown(engine::KeyCode::LeftArrow);
    bool right = engine::Input::GetKeyDown(engine::KeyCode::RightArrow);
    bool up = engine::Input::GetKeyDown(engine::KeyCode::UpArrow);
    bool down = engine::Input::GetKeyDown(engine::KeyCode::DownArrow);
    bool select =
        engine::Input::GetKeyDown(engine::KeyCode::Space) || engine::Input::GetKeyDown(engine::KeyCode::Return);
    bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    // Only the pad's reads need a pad: the keys work on a machine without one.
    if (const engine::Gamepad* pad = engine::Gamepad::Current()) {
        // Asked anew each frame, so a change of language takes effect at once. In Japanese the
        // east button confirms and the south one goes back; otherwise it is the other way round.
        const bool swapped = LocalizationManager::Language() == JAPANESE;
        const auto& confirm = swapped ? pad->East() : pad->South();
        const auto& cancel = swapped ? pad->South() : pad->East();
        // The stick has to be updated before its four directions are asked whether they were
        // pressed in this frame.
        direction_.Update(pad->Direction(), engine::Time::DeltaTime());
        left = left || direction_.Left().WasPressedThisFrame() || pad->DpadLeft().WasPressedThisFrame();
        right = right || direction_.Right().WasPressedThisFrame() || pad->DpadRight().WasPressedThisFrame();
        up = up || direction_.Up().WasPressedThisFrame() || pad->DpadUp().WasPressedThisFrame();
        down = down || direction_.Down().WasPressedThisFrame() || pad->DpadDown().WasPressedThisFrame();
        select = select || confirm.WasPressedThisFrame() || pad->SelectButton().WasPressedThisFrame();
        back = back || cancel.WasPressedThisFrame();
    } else {
        // With no pad the control gets an empty direction, so a stick that was held when the pad
        // went away does not stay pressed.
        direction_.Update({}, engine::Time::DeltaTime());
    }
    // The order of the tests is the priority when several inputs fall in one frame: Left together
    // with Select raises only Left, and Up with Down raises only Down.
    if (left) Raise(InputNavigation::Left);
    else if (right) Raise(InputNavigation::Right);
    else if (down) Raise(InputNavigation::Down);
    else if (up) Raise(InputNavigation::Up);
    else if (select) Raise(InputNavigation::Select);
    else if (back) Raise(InputNavigation::Back);
    // Select and Back start no wait.
    if (left || right || up || down) waitFrame_ = true;
}
