#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
}

// Records frame times in two ring buffers, one for normal play and one for fast forward (as real frame times),
// and gives the average frame rate and its spread over what was recorded. Paused frames are not recorded.
class FPSManager : public engine::Behaviour {
public:
    static inline int sampleSize = 10000;
    static inline int ffSampleSize = 10000;
    static inline std::vector<float> deltaTimes;
    static inline std::vector<float> ffDeltaTimes;
    static inline int currentIndex = 0;
    static inline int ffCurrentIndex = 0;
    static inline bool indexReset = false;
    static inline bool ffIndexReset = false;

    // Not a number while nothing is recorded (no buffer yet, or no frame).
    static float GetAverageFPS();
    static float GetStandardDeviation();
    static float GetAverageFastforwardFPS();
    static float GetFastforwardStandardDeviation();
    static void ResetFastforwardFPSBuffer();
    // Back to the start-up values; every new runtime runs it (game/GameStatics.cpp).
    static void ResetStatics();

    void Start() override;
    void Update() override;

private:
    static float Average(const std::vector<float>& buffer, int index, bool wrapped, int size);
    static float Deviation(const std::vector<float>& buffer, int index, bool wrapped, int size);

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
