/*
 * Keeps channels in an ordered map, so that listing them follows ascending ids and a taken id is
 * refused rather than overwritten.
 */
#include "scene-components/interpolation/InterpolateeDictionary.h"

#include <string>

#include "engine/core/Logger.h"

namespace CorvaneCore::Interpolation {

bool InterpolateeDictionary::Add(int id, std::shared_ptr<IInterpolatee> channel) {
    // emplace leaves an existing entry untouched and says so through second, so one lookup both
    // checks and inserts.
    if (!interpolatees.emplace(id, std::move(channel)).second) {
        engine::Logger::Error("An interpolatee with the id " + std::to_string(id) + " has already been added.");
        return false;
    }
    return true;
}

IInterpolatee* InterpolateeDictionary::Find(int id) const {
    auto it = interpolatees.find(id);
    return it != interpolatees.end() ? it->second.get() : nullptr;
}

std::vector<IInterpolateeCollection::Entry> InterpolateeDictionary::Entries() const {
    return {interpolatees.begin(), interpolatees.end()};
}

}  // namespace CorvaneCore::Interpolation
