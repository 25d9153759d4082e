/*
 * Translates achievement types into service identifiers, trace names and display titles, and
 * formats numbers for the trace. Three parallel tables are indexed by the enum's numeric value,
 * and the reverse lookup is built from the identifier table. The public functions check the range
 * before indexing.
 */
#include "game/flow/achievements/AchievementUtility.h"

#include <charconv>

#include "engine/core/Logger.h"

// Position is the key: entry 16 belongs to Elitist, whose value is 16. A new achievement needs an
// entry at the same place in all three tables and a larger COUNT. Too many entries fail to
// compile, but too few compile and leave null pointers at the end.
const std::array<const char*, AchievementUtility::COUNT> AchievementUtility::ACHIEVEMENT_TYPE_TO_IDENTIFIER = {
    "ulorra.understanding_the_basics",
    "ulorra.deeper_into_the_dream",
    "ulorra.ulorra",
    "ulorra.have_we_been_here_before",
    "ulorra.so_much_easier",
    "ulorra.grown_attached",
    "ulorra.groundhog_night",
    "ulorra.if_at_first",
    "ulorra.the_button_is_stuck",
    "ulorra.just_five_more_minutes",
    "ulorra.patience_is_a_virtue",
    "ulorra.no_time_to_explain",
    "ulorra.speedrunner",
    "ulorra.open_sesame",
    "ulorra.a_dog_a_whale",
    "ulorra.checkmate",
    "ulorra.elitist",
    "ulorra.now_you_are_thinking_with",
    "ulorra.conserving_your_resources",
    "ulorra.smart_guy_huh",
};

namespace {

constexpr std::array<const char*, AchievementUtility::COUNT> NAMES = {
    "UnderstandingTheBasics",
    "DeeperIntoTheDream",
    "Ulorra",
    "HaveWeBeenHereBefore",
    "SoMuchEasierTheFirstTime",
    "GrownAttached",
    "GroundhogNight",
    "IfAtFirstYouDontSucceed",
    "TheButtonIsStuck",
    "JustFiveMoreMinutes",
    "PatienceIsAVirtue",
    "NoTimeToExplain",
    "Speedrunner",
    "OpenSesame",
    "ADogAWhale",
    "Checkmate",
    "Elitist",
    "NowYouAreThinkingWith",
    "ConservingYourResources",
    "SmartGuyHuh",
};

constexpr std::array<const char*, AchievementUtility::COUNT> DISPLAY_NAMES = {
    "Understanding the Basics",
    "Deeper into the Dream",
    "Ulorra",
    "Have We Been Here Before?",
    "So Much Easier the First Time",
    "Grown Attached",
    "Groundhog Night",
    "If at First You Don't Succeed",
    "The Button Is Stuck",
    "Just Five More Minutes",
    "Patience Is a Virtue",
    "No Time to Explain",
    "Speedrunner",
    "Open Sesame",
    "A Dog, a Whale",
    "Checkmate",
    "Elitist",
    "Now You Are Thinking With...",
    "Conserving Your Resources",
    "Smart Guy, Huh?",
};

}  // namespace

const std::unordered_map<std::string, AchievementType>& AchievementUtility::IDENTIFIER_TO_ACHIEVEMENT_TYPE() {
    // Built on the first call and shared afterwards; the language makes this initialization
    // thread-safe. With a duplicated identifier, emplace would keep the lower type.
    static const std::unordered_map<std::string, AchievementType> map = [] {
        std::unordered_map<std::string, AchievementType> m;
        for (int i = 0; i < COUNT; ++i) m.emplace(ACHIEVEMENT_TYPE_TO_IDENTIFIER[i], static_cast<AchievementType>(i));
        return m;
    }();
    return map;
}

bool AchievementUtility::ToIdentifier(AchievementType type, std::string& identifier) {
    // On failure the caller's string is left untouched, so the result must be checked before using
    // it.
    if (!IsValid(type)) {
        engine::Logger::Error(std::to_string(static_cast<int>(type)) + " is not a valid achievement type");
        return false;
    }
    identifier = ACHIEVEMENT_TYPE_TO_IDENTIFIER[static_cast<size_t>(type)];
    return true;
}

std::string AchievementUtility::Name(AchievementType type) {
    return IsValid(type) ? NAMES[static_cast<size_t>(type)] : std::to_string(static_cast<int>(type));
}

std::string AchievementUtility::DisplayName(AchievementType type) {
    // An invalid value falls through to Name and shows as its number, for example 25 as "25".
    return IsValid(type) ? DISPLAY_NAMES[static_cast<size_t>(type)] : Name(type);
}

std::string AchievementUtility::Number(float value) {
    char buffer[32];
    // Writes the fewest digits that read back as the same float, independent of locale: 0.1f gives
    // "0.1", where to_string would normally give "0.100000". No terminating zero is written, so
    // the string is built from the two pointers.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}
