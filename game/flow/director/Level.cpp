/*
 * Builds levels through a chain of constructors that ends in the five-argument one, and gives them
 * null-aware comparison and a short text form. New levels start locked, since no constructor sets
 * the state.
 */
#include "game/flow/director/Level.h"

#include <cstdio>

Level::Level(int worldID, int levelID, std::string name) : Level(worldID, levelID, std::move(name), std::nullopt) {}

Level::Level(int worldID, int levelID, std::string name, std::optional<std::string> cutscene)
    : Level(worldID, levelID, std::move(name), std::move(cutscene), false) {}

Level::Level(int worldID, int levelID, std::string name, std::optional<std::string> cutscene, bool showLoadingScreen)
    : ID(levelID),
      WorldID(worldID),
      Name(std::move(name)),
      Cutscene(std::move(cutscene)),
      ShowLoadingScreen(showLoadingScreen) {}

bool Level::Equals(const Level* a, const Level* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->Equals(*b);
}

namespace {

// At least two digits, with the sign in front of the padding ("-01").
std::string TwoDigits(int value) {
    char text[16];
    // Widened before negating, because the smallest int has no positive counterpart in int.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    // 3 gives "03", -1 gives "-01" and 120 stays "120"; two digits are a minimum, not a limit.
    std::snprintf(text, sizeof text, "%s%02lld", value < 0 ? "-" : "", magnitude);
    return text;
}

}  // namespace

std::string Level::ToString() const { return "W" + TwoDigits(WorldID) + "L" + TwoDigits(ID); }
