/*
 * Keeps achievement progress as whole steps in the settings store and reports each outcome through
 * a trace line and, where one was given, a callback. Granting is a progress report of 100 percent,
 * so both share one path: check, convert to steps, merge with the stored steps, write. Increments
 * take the same checks but add to the stored steps and have no callback. ConnectUser has to run
 * first, since reports are refused and the screen stays closed until it sets the flag.
 */
#include "game/flow/achievements/LocalAchievements.h"

#include <algorithm>
#include <cmath>

#include "game/common/Log.h"
#include "game/flow/achievements/AchievementUtility.h"
#include "game/flow/achievements/AchievementsScreen.h"
#include "game/flow/saves/PersistenceManager.h"

namespace {

std::string Described(AchievementType achievement) {
    std::string identifier;
    AchievementUtility::ToIdentifier(achievement, identifier);
    return AchievementUtility::Name(achievement) + " (" + identifier + ")";
}

void Trace(const std::string& message) { Log::Debug(std::string(LocalAchievements::PREFIX) + message); }

}  // namespace

int32_t LocalAchievements::StepsOf(float percent) {
    // Clamping comes before the scaling, so the result stays within 0 to 10,000: 33.3 gives 3,330
    // steps, 250 gives 10,000.
    return static_cast<int32_t>(std::nearbyint(std::clamp(percent, 0.0f, 100.0f) * 100.0f));
}

std::string LocalAchievements::Key(AchievementType achievement) {
    std::string identifier;
    AchievementUtility::ToIdentifier(achievement, identifier);
    return KEY_PREFIX + identifier;
}

int32_t LocalAchievements::Steps(AchievementType achievement) {
    if (!AchievementUtility::IsValid(achievement)) return 0;
    // A missing key reads as 0, and a stored number outside the range is pulled back into it, so
    // callers can rely on 0 to 10,000.
    return std::clamp(PersistenceManager::Configuration().GetInt(Key(achievement), 0), 0, TOTAL_STEPS);
}

bool LocalAchievements::Store(AchievementType achievement, int32_t steps) {
    ::Configuration& configuration = PersistenceManager::Configuration();
    // The save runs only if the value was accepted; either failure makes the whole report fail.
    return configuration.SetInt(Key(achievement), steps) && configuration.Save();
}

void LocalAchievements::Initialize() { Trace("Initialize"); }

void LocalAchievements::ConnectUser() {
    // The local player is always there; the sign-in cannot fail.
    connected = true;
    Trace("Authentication successful");
}

void LocalAchievements::GrantAchievement(AchievementType achievement, Callback callback) {
    if (connected && AchievementUtility::IsValid(achievement)) {
        std::string identifier;
        AchievementUtility::ToIdentifier(achievement, identifier);
        Trace("Activating achievement: " + Described(achievement));
        // The callback is handed on and answered there, so it must not be called here as well.
        SetAchievementProgress(achievement, 100.0f, std::move(callback));
        return;
    }
    Trace("Unable to grant achievement " + AchievementUtility::Name(achievement));
    if (callback) callback(false);
}

void LocalAchievements::SetAchievementProgress(AchievementType achievement, float progress, Callback callback) {
    if (!connected || !AchievementUtility::IsValid(achievement)) {
        Trace("Unable to set progress for " + AchievementUtility::Name(achievement) + " to " +
              AchievementUtility::Number(progress));
        if (callback) callback(false);
        return;
    }
    progress = std::clamp(progress, 0.0f, 100.0f);
    const std::string amount = AchievementUtility::Number(progress);
    Trace("Updating achievement " + Described(achievement) + " progress set to " + amount);
    // As on the game service, a lower report leaves the progress reached.
    const int32_t steps = std::max(Steps(achievement), StepsOf(progress));
    // With 5,500 steps stored, a report of 40 percent (4,000 steps) writes 5,500 again; the
    // callback tells whether the write worked, not whether progress rose.
    const bool success = Store(achievement, steps);
    Trace((success ? "Successfully set progress for " : "Failed attempting to set progress for ") +
          Described(achievement) + " to " + amount);
    if (callback) callback(success);
}

void LocalAchievements::IncrementAchievementProgress(AchievementType achievement, float amount) {
    if (amount <= 0.0f || !connected || !AchievementUtility::IsValid(achievement)) {
        Trace("Unable to increase achievement " + AchievementUtility::Name(achievement) + " by " +
              AchievementUtility::Number(amount));
        return;
    }
    const int32_t steps = StepsOf(amount);
    // Amounts that round to no step, such as 0.004 percent, end here without a write or a trace
    // line.
    if (steps < 1) return;
    // 9,950 stored steps plus 100 are cut to 10,000.
    const bool success = Store(achievement, std::min(TOTAL_STEPS, Steps(achievement) + steps));
    Trace((success ? "Successfully increased " : "Failed attempting to increase ") + Described(achievement) + " by " +
          std::to_string(steps));
}

void LocalAchievements::ShowAchievementsUI() {
    if (connected) AchievementsScreen::Show();
}
