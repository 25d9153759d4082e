/*
 * Reads the runtime's unscaled clock, or 0 when no runtime exists.
 */
#include "engine/mixer/AudioSettings.h"

#include "engine/core/Runtime.h"

namespace engine {

double AudioSettings::DspTime() { return Runtime::Exists() ? Runtime::Get().GetClocks().unscaledTime : 0.0; }

}  // namespace engine
