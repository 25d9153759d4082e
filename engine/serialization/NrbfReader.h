#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/serialization/Nrbf.h"

namespace engine {

// Bounds on what one stream may make the reader build; every claimed length is checked against them and
// against the bytes left before anything is allocated.
struct NrbfReadLimits {
    size_t maxObjects = 1 << 20;      // object, string and library records
    size_t maxValues = 1 << 20;       // member values and array elements in all, null runs included
    size_t maxDepth = 32;             // objects written inline inside one another
    size_t maxStringBytes = 1 << 20;  // one length-prefixed string
    size_t maxTextBytes = 1 << 24;    // all text the graph holds, copies for repeated classes and strings included
};

// Reads one [MS-NRBF] object graph. References (forward ones too) are resolved after the end record; string
// objects are folded into the values that use them. The input is untrusted: anything malformed, truncated,
// inconsistent or over the limits gives false, an error text for the caller to log, and an empty graph.
// No recursion: inline nesting is walked with an explicit, bounded stack.
class NrbfReader {
public:
    static bool Read(std::span<const uint8_t> bytes, NrbfGraph& out, std::string& error);
    static bool Read(std::span<const uint8_t> bytes, const NrbfReadLimits& limits, NrbfGraph& out, std::string& error);
};

}  // namespace engine
