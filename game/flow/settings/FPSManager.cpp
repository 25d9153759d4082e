/*
 * Measures frame rate from ring buffers of frame times that are static, so they outlive any one
 * component. Start sizes and empties them, then Update writes one entry per unpaused frame to the
 * buffer for the current speed. The getters average over the filled part, which is the entries
 * before the index until the first wrap and the whole buffer afterwards.
 */
#include "game/flow/settings/FPSManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/director/TimeManager.h"

namespace {

int Recorded(const std::vector<float>& buffer, int index, bool wrapped, int size) {
    // Before the first wrap the index equals the number of frames written. The cap below covers a
    // buffer shorter than the sample size, such as an empty one before Start.
    const int n = wrapped ? size : index;
    return std::min(n, static_cast<int>(buffer.size()));
}

}  // namespace

void FPSManager::Start() {
    deltaTimes.assign(static_cast<size_t>(sampleSize), 0.0f);
    ffDeltaTimes.assign(static_cast<size_t>(ffSampleSize), 0.0f);
    currentIndex = 0;
    ffCurrentIndex = 0;
    indexReset = false;
    ffIndexReset = false;
}

void FPSManager::Update() {
    if (TimeManager::IsPaused() || deltaTimes.empty() || ffDeltaTimes.empty()) return;
    if (TimeManager::FastForward()) {
        // Dividing by the time scale turns game time back into real time: a delta of 0.048 s at
        // scale 3 is a 0.016 s frame.
        ffDeltaTimes[static_cast<size_t>(ffCurrentIndex)] = engine::Time::DeltaTime() / engine::Time::TimeScale();
        if (++ffCurrentIndex >= ffSampleSize) {
            ffCurrentIndex = 0;
            ffIndexReset = true;
        }
    } else {
        deltaTimes[static_cast<size_t>(currentIndex)] = engine::Time::DeltaTime();
        // The sample size that wraps the index must not exceed the one Start used to size the
        // buffer, or the next write would pass its end.
        if (++currentIndex >= sampleSize) {
            currentIndex = 0;
            indexReset = true;
        }
    }
}

float FPSManager::Average(const std::vector<float>& buffer, int index, bool wrapped, int size) {
    const int n = Recorded(buffer, index, wrapped, size);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += buffer[static_cast<size_t>(i)];
    if (n == 0) return std::numeric_limits<float>::quiet_NaN();
    // Frames divided by total time, not the mean of the single rates: frames of 0.01 s and 0.03 s
    // give 2 / 0.04 = 50, where averaging 100 and 33.3 would give 66.7.
    return static_cast<float>(n) / sum;
}

float FPSManager::Deviation(const std::vector<float>& buffer, int index, bool wrapped, int size) {
    const int n = Recorded(buffer, index, wrapped, size);
    if (n == 0) return std::numeric_limits<float>::quiet_NaN();
    const float average = Average(buffer, index, wrapped, size);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Each frame time is first turned into a rate, so the spread is in frames per second.
        const float d = 1.0f / buffer[static_cast<size_t>(i)] - average;
        sum += d * d;
    }
    return std::sqrt(sum / static_cast<float>(n + 1));
}

float FPSManager::GetAverageFPS() { return Average(deltaTimes, currentIndex, indexReset, sampleSize); }
float FPSManager::GetStandardDeviation() { return Deviation(deltaTimes, currentIndex, indexReset, sampleSize); }
float FPSManager::GetAverageFastforwardFPS() {
    return Average(ffDeltaTimes, ffCurrentIndex, ffIndexReset, ffSampleSize);
}
float FPSManager::GetFastforwardStandardDeviation() {
    return Deviation(ffDeltaTimes, ffCurrentIndex, ffIndexReset, ffSampleSize);
}

void FPSManager::ResetFastforwardFPSBuffer() {
    // The buffer keeps its length, so recording goes on at once; clearing it would make Update
    // stop for both speeds until the next Start.
    std::fill(ffDeltaTimes.begin(), ffDeltaTimes.end(), 0.0f);
    ffCurrentIndex = 0;
    ffIndexReset = false;
}

void FPSManager::ResetStatics() {
    sampleSize = 10000;
    ffSampleSize = 10000;
    deltaTimes.clear();
    ffDeltaTimes.clear();
    currentIndex = ffCurrentIndex = 0;
    indexReset = ffIndexReset = false;
}

void FPSManager::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<FPSManager, Behaviour>("FPSManager");
}
