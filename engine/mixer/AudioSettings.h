#pragma once

namespace engine {

// The audio clock: seconds of sound the device has been asked to play since the runtime started. Sounds run on
// real time, so this is the unscaled clock, kept as a double (it must stay exact over long runs) and read once
// per frame: every reader within a frame sees the same time.
class AudioSettings {
public:
    static double DspTime();
};

}  // namespace engine
