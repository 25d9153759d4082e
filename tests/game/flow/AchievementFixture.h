/*
 * Stands in for an achievement service in tests by writing down each grant, increment and progress
 * call. A test installs it through the helper, runs game code that goes through the achievement
 * manager, and then reads the lists, which keep call order and duplicates.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/achievements/AchievementUnlocker.h"
#include "game/flow/achievements/IAchievementPlatform.h"

namespace achievementtest {

// A back end that records what reaches it and takes everything.
class RecordingAchievements : public IAchievementPlatform {
public:
    std::vector<AchievementType> grants;
    std::vector<std::pair<AchievementType, float>> increments;
    std::vector<std::pair<AchievementType, float>> progress;

    void Initialize() override {}
    void ConnectUser() override {}
    void GrantAchievement(AchievementType achievement, Callback callback) override {
        grants.push_back(achievement);
        // The callback may be empty. It runs at once, after the entry is stored, so a callback
        // that looks at the list already finds it there.
        if (callback) callback(true);
    }
    void IncrementAchievementProgress(AchievementType achievement, float amount) override {
        increments.emplace_back(achievement, amount);
    }
    void SetAchievementProgress(AchievementType achievement, float value, Callback callback) override {
        progress.emplace_back(achievement, value);
        if (callback) callback(true);
    }
    void ShowAchievementsUI() override {}
    // Reports a connection from the start, so no ConnectUser call is needed first.
    bool IsConnected() override { return true; }
};

// Makes the manager with a recording back end; the recorder lives as long as the manager.
inline RecordingAchievements* InstallRecorder() {
    auto recorder = std::make_unique<RecordingAchievements>();
    // Taken before the move, which leaves the unique_ptr null. The returned pointer owns nothing
    // and must not be deleted.
    RecordingAchievements* raw = recorder.get();
    AchievementManager::Instance()->SetPlatform(std::move(recorder), AchievementPlatformMode::Logger);
    return raw;
}

}  // namespace achievementtest
