#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/flow/achievements/AchievementType.h"
#include "game/flow/achievements/IAchievementPlatform.h"

namespace engine {
class TypeRegistry;
}

enum class AchievementPlatformMode : int {
    None = 0,
    Logger = 1,
    GameCircle = 2,
    GooglePlayGameServices = 3,
    GameCenter = 4,
    Steamworks = 5,
    XboxOne = 6,
};

// The game's achievement facade: every unlock and progress report goes through it to one back end. It is made
// on first use (or taken over from a scene), kept for the run, and carries the achievement rules that need memory
// across scene loads (AchievementUnlocker) on its object.
class AchievementManager : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "AchievementManager";
    static constexpr const char* PREFIX = "[AchievementManager] ";

    static AchievementManager* Instance();

    void ConnectUser();
    void ActivateAchievement(AchievementType achievement, IAchievementPlatform::Callback callback = {});
    void IncreaseAchievementProgress(AchievementType achievement, float amount);
    void SetAchievementProgress(AchievementType achievement, float progress);
    void ShowAchievementsUI();
    bool IsConnected();
    AchievementPlatformMode AchievementPlatform() const { return platformMode; }

    // Replaces the back end (tests, or a build with another service).
    void SetPlatform(std::unique_ptr<IAchievementPlatform> backEnd, AchievementPlatformMode mode);
    IAchievementPlatform* Platform() const { return platform.get(); }

    void Start() override;

private:
    void SetUp();
    // False, with the trace "No Platform active!", without a back end.
    bool HasPlatform() const;

    std::unique_ptr<IAchievementPlatform> platform;
    AchievementPlatformMode platformMode = AchievementPlatformMode::None;
    bool setUp = false;
    static inline engine::Ref<AchievementManager> instance;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
