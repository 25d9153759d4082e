#pragma once

#include <map>
#include <memory>

#include "scene-components/interpolation/IInterpolateeCollection.h"

namespace CorvaneCore::Interpolation {

// Channels by id, enumerated in id order.
class InterpolateeDictionary : public IInterpolateeCollection {
public:
    std::map<int, std::shared_ptr<IInterpolatee>> interpolatees;

    // False, with an error line and the first channel kept, for an id that is already taken.
    bool Add(int id, std::shared_ptr<IInterpolatee> channel);
    // The channel under the id, or null.
    IInterpolatee* Find(int id) const;

    std::vector<Entry> Entries() const override;
};

}  // namespace CorvaneCore::Interpolation
