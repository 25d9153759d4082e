/*
 * One process-wide counter, raised by one per call and never reset here.
 */
#include "engine/core/HierarchyChanges.h"

namespace engine {

namespace {
uint64_t g_hierarchyChanges = 0;
}

uint64_t HierarchyChanges() { return g_hierarchyChanges; }

void CountHierarchyChange() { ++g_hierarchyChanges; }

}  // namespace engine
