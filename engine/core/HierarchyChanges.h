#pragma once

#include <cstdint>

namespace engine {

// Counts every change of what any object's subtree holds: a component added, taken off or destroyed, a child added
// or taken away, an object activated or deactivated. The same while no hierarchy changed, so a reader that keeps
// what it found in a subtree (its renderers, say) has nothing to look up again until the count moves.
uint64_t HierarchyChanges();

// The core calls this wherever it makes such a change.
void CountHierarchyChange();

}  // namespace engine
