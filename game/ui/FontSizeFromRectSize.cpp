/*
 * Defines the refit as an empty call, so callers can make it at any time and no text changes.
 */
#include "game/ui/FontSizeFromRectSize.h"

void FontSizeFromRectSize::PerformUpdate() {}
