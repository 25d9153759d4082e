#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/Nrbf.h"

namespace engine {

// Writes an object graph as the stream a standard [MS-NRBF] writer produces: header (root 1), each library just
// before the first record that needs it, a full class record for the first object of a class and ClassWithId
// after, strings as string objects (an identical string met again as a reference), objects reached through
// references written after the object being written (breadth first), value-type objects inline, null runs,
// MessageEnd. Object ids are renumbered in stream order.
class NrbfWriter {
public:
    static constexpr size_t DEFAULT_MAX_BYTES = 1048576;

    // False with an error text, and `out` empty, when the graph is inconsistent (a dangling reference, a value
    // that does not match its declared type, value objects nested in a cycle) or its stream would exceed
    // maxBytes.
    static bool Write(const NrbfGraph& graph, std::vector<uint8_t>& out, std::string& error,
                      size_t maxBytes = DEFAULT_MAX_BYTES);
};

}  // namespace engine
