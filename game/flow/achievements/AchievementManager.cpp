/*
 * Gives the game one achievement manager and forwards its requests to the current back end.
 * Whichever comes first, a call to Instance or a scene object's Start, claims the shared reference
 * and runs SetUp, which installs the local service and makes sure the cross-level rules have a
 * component to live in. The forwarding methods ask HasPlatform first, so without a back end they
 * leave a trace and do nothing more.
 */
#include "game/flow/achievements/AchievementManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/TypeBuilder.h"
#include "game/common/Log.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/achievements/LocalAchievements.h"

AchievementManager* AchievementManager::Instance() {
    // A manager already marked for destruction can still be referenced, so it is passed over here
    // and a replacement is looked up or made.
    if (AchievementManager* live = instance.Get(); live && !live->IsDestroyRequested()) return live;
    AchievementManager* manager = engine::FindObjectOfType<AchievementManager>();
    if (!manager) manager = engine::GameObject::Create(OBJECT_NAME)->AddComponent<AchievementManager>();
    instance = manager;
    // Called directly because the caller needs a back end now, before Start has run; the setUp
    // flag makes a later call harmless.
    manager->SetUp();
    return manager;
}

void AchievementManager::Start() {
    if (!instance || instance->IsDestroyRequested()) {
        instance = this;
        SetUp();
    } else if (instance.Get() != this) {
        engine::Logger::Warning("Multiple Achievement Managers in scene.");
        engine::Object::Destroy(this);
    }
}

void AchievementManager::SetUp() {
    if (setUp) return;
    setUp = true;
    engine::DontDestroyOnLoad(this);
    // The desktop's own service stands where the phone's game service would be.
    platform = std::make_unique<LocalAchievements>();
    platformMode = AchievementPlatformMode::GooglePlayGameServices;
    platform->Initialize();
    // The rules with memory across levels must see every scene load of the run, so they live on this object.
    if (!engine::FindObjectOfType<AchievementUnlocker>()) GetGameObject()->AddComponent<AchievementUnlocker>();
}

void AchievementManager::SetPlatform(std::unique_ptr<IAchievementPlatform> backEnd, AchievementPlatformMode mode) {
    platform = std::move(backEnd);
    // A null back end forces the mode to None whatever was passed, so the mode does not name a
    // service while there is nothing to forward to. The previous back end is destroyed by the
    // assignment above, before the new one is initialized.
    platformMode = platform ? mode : AchievementPlatformMode::None;
    if (platform) platform->Initialize();
}

bool AchievementManager::HasPlatform() const {
    if (platform) return true;
    Log::Debug(std::string(PREFIX) + "No Platform active!");
    return false;
}

void AchievementManager::ConnectUser() {
    if (HasPlatform()) platform->ConnectUser();
}

void AchievementManager::ActivateAchievement(AchievementType achievement, IAchievementPlatform::Callback callback) {
    if (HasPlatform()) platform->GrantAchievement(achievement, std::move(callback));
    else if (callback) callback(false);
}

void AchievementManager::IncreaseAchievementProgress(AchievementType achievement, float amount) {
    if (HasPlatform()) platform->IncrementAchievementProgress(achievement, amount);
}

void AchievementManager::SetAchievementProgress(AchievementType achievement, float progress) {
    if (HasPlatform()) platform->SetAchievementProgress(achievement, progress, {});
}

void AchievementManager::ShowAchievementsUI() {
    if (HasPlatform()) platform->ShowAchievementsUI();
}

bool AchievementManager::IsConnected() { return HasPlatform() && platform->IsConnected(); }

void AchievementManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AchievementManager, Behaviour>("AchievementManager")
        .Method("ConnectUser", &AchievementManager::ConnectUser)
        .Method("ShowAchievementsUI", &AchievementManager::ShowAchievementsUI);
}
