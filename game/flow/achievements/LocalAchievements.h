#pragma once

#include <cstdint>
#include <string>

#include "game/flow/achievements/IAchievementPlatform.h"

// The achievement service of this desktop build, in the place of the phone's game service: the player's unlocks
// and progress live in the settings store, one int per achievement ("Achievement <identifier>", in steps of which
// 10,000 make 100 percent), and the achievements screen shows them. It follows the game service's rules: nothing
// is taken before the user is connected, reported progress never goes down, increments add steps up to the full
// count, and a report whose write fails is answered with false.
class LocalAchievements : public IAchievementPlatform {
public:
    static constexpr const char* PREFIX = "[Local Achievements] ";
    static constexpr const char* KEY_PREFIX = "Achievement ";
    static constexpr int32_t TOTAL_STEPS = 10000;

    void Initialize() override;
    void ConnectUser() override;
    void GrantAchievement(AchievementType achievement, Callback callback) override;
    void IncrementAchievementProgress(AchievementType achievement, float amount) override;
    void SetAchievementProgress(AchievementType achievement, float progress, Callback callback) override;
    void ShowAchievementsUI() override;
    bool IsConnected() override { return connected; }

    // What the store holds for an achievement: its steps (0..10,000) and whether they complete it.
    static int32_t Steps(AchievementType achievement);
    static bool IsUnlocked(AchievementType achievement) { return Steps(achievement) >= TOTAL_STEPS; }

    // Whole steps of a percentage, halves to even: 1 percent is 100 steps.
    static int32_t StepsOf(float percent);

    bool connected = false;

private:
    static std::string Key(AchievementType achievement);
    // Stores the steps and flushes the store; false when the write failed.
    static bool Store(AchievementType achievement, int32_t steps);
};
