#pragma once

#include <functional>

#include "game/flow/achievements/AchievementType.h"

// A back end of the achievement service. Progress and amounts are percentages (0..100); callbacks may be empty
// and receive whether the report was taken.
class IAchievementPlatform {
public:
    using Callback = std::function<void(bool)>;

    virtual ~IAchievementPlatform() = default;
    virtual void Initialize() = 0;
    virtual void ConnectUser() = 0;
    virtual void GrantAchievement(AchievementType achievement, Callback callback) = 0;
    virtual void IncrementAchievementProgress(AchievementType achievement, float amount) = 0;
    virtual void SetAchievementProgress(AchievementType achievement, float progress, Callback callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual bool IsConnected() = 0;
};
