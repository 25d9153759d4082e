#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/flow/achievements/AchievementType.h"

// Achievement types to the identifiers the achievement service knows them by, and back.
class AchievementUtility {
public:
    static constexpr int COUNT = 20;
    static const std::array<const char*, COUNT> ACHIEVEMENT_TYPE_TO_IDENTIFIER;
    static const std::unordered_map<std::string, AchievementType>& IDENTIFIER_TO_ACHIEVEMENT_TYPE();

    // False, with the error "{0} is not a valid achievement type", for a value outside 0..19.
    static bool ToIdentifier(AchievementType type, std::string& identifier);
    static bool IsValid(int index) { return index >= 0 && index < COUNT; }
    static bool IsValid(AchievementType type) { return IsValid(static_cast<int>(type)); }
    // The type's name as the trace lines give it ("Elitist"); the number for an invalid value.
    static std::string Name(AchievementType type);
    // What the achievements screen shows.
    static std::string DisplayName(AchievementType type);
    // A percentage as the trace lines write numbers: shortest form, no trailing zeros ("2.5", "100").
    static std::string Number(float value);
};
