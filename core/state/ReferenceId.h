#pragma once

#include <cstdint>

namespace CorvaneCore::State {

// One signed byte naming an engine object inside a state record: 0 none, 1..127 a local reference (position + 1 in
// a table of the scene's reference manager), -1..-128 a global one (bitwise NOT of the position in a global table).
using ReferenceId = int8_t;

constexpr ReferenceId NO_REFERENCE = 0;

}  // namespace CorvaneCore::State
