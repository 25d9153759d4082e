/*
 * Declares the achievement back end that stores nothing, for running the game's achievement calls
 * with the log as their one effect.
 */
#pragma once

#include "game/flow/achievements/IAchievementPlatform.h"

// A back end that only writes trace lines and takes every report.
class LogAchievements : public IAchievementPlatform {
public:
    static constexpr const char* PREFIX = "[Log Achievements] ";

    void Initialize() override;
    void ConnectUser() override;
    void GrantAchievement(AchievementType achievement, Callback callback) override;
    void IncrementAchievementProgress(AchievementType achievement, float amount) override;
    void SetAchievementProgress(AchievementType achievement, float progress, Callback callback) override;
    void ShowAchievementsUI() override;
    // Not a plain getter: each call writes a trace line, so polling it fills the log.
    bool IsConnected() override;
};
