#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "scene-components/interpolation/IInterpolatee.h"

namespace CorvaneCore::Interpolation {

// The channels a component publishes, each under an id of its own.
class IInterpolateeCollection {
public:
    using Entry = std::pair<int, std::shared_ptr<IInterpolatee>>;

    virtual ~IInterpolateeCollection() = default;
    // Every (id, channel) pair, in the collection's order.
    virtual std::vector<Entry> Entries() const = 0;
};

}  // namespace CorvaneCore::Interpolation
