#pragma once

#include <cstdint>

namespace CorvaneCore::Utility {

// Playback state of a player-like component (audio, sequencer).
enum class PlayState : int32_t { Stopped = 0, Paused = 1, Playing = 2 };

}  // namespace CorvaneCore::Utility
