/*
 * Answers each achievement call with a trace line and keeps no state. Callers behave as if
 * connected: the connection check answers true even before ConnectUser, and reports with a
 * callback get true whatever the achievement or amount.
 */
#include "game/flow/achievements/LogAchievements.h"

#include <string>

#include "game/common/Log.h"
#include "game/flow/achievements/AchievementUtility.h"

namespace {

// "Name (identifier)", or "Name (NO IDENTIFIER)" for a type the table lacks.
std::string LoggedName(AchievementType achievement) {
    // The placeholder stays in place unless the type is valid, because the identifier is looked up
    // only then.
    std::string identifier = "NO IDENTIFIER";
    if (AchievementUtility::IsValid(achievement)) AchievementUtility::ToIdentifier(achievement, identifier);
    return AchievementUtility::Name(achievement) + " (" + identifier + ")";
}

}  // namespace

void LogAchievements::Initialize() { Log::Debug(std::string(PREFIX) + "Initialize"); }

void LogAchievements::ConnectUser() { Log::Debug(std::string(PREFIX) + "Connect User"); }

void LogAchievements::GrantAchievement(AchievementType achievement, Callback callback) {
    // The callback runs before the trace line, so anything it logs itself appears above this
    // grant.
    if (callback) callback(true);
    Log::Debug(std::string(PREFIX) + "Grant achievement: " + LoggedName(achievement));
}

void LogAchievements::IncrementAchievementProgress(AchievementType achievement, float amount) {
    Log::Debug(std::string(PREFIX) + "Increase Achievement Progress for " + LoggedName(achievement) + " by " +
               AchievementUtility::Number(amount));
}

void LogAchievements::SetAchievementProgress(AchievementType achievement, float progress, Callback callback) {
    // The progress is passed to the log as given, without clamping it to 0..100.
    if (callback) callback(true);
    Log::Debug(std::string(PREFIX) + "Set Achievement Progress for " + LoggedName(achievement) + " by " +
               AchievementUtility::Number(progress));
}

void LogAchievements::ShowAchievementsUI() { Log::Debug("Show Achievements UI"); }

bool LogAchievements::IsConnected() {
    Log::Debug("Check Achievements Connection");
    return true;
}
