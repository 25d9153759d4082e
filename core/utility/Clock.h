#pragma once

#include "engine/registry/EnumNames.h"

#include <cstdint>

namespace CorvaneCore::Utility {

// The clock a moment is measured on. SmoothTime and DspTime read the scaled game clock, as Normal does.
enum class Clock : int32_t { Normal = 0, FixedTime = 1, SmoothTime = 2, UnscaledTime = 3, RealTime = 4, DspTime = 5 };
inline constexpr engine::EnumName<Clock> CLOCK_NAMES[] = {
    {Clock::Normal, "Normal"},         {Clock::FixedTime, "FixedTime"},
    {Clock::SmoothTime, "SmoothTime"}, {Clock::UnscaledTime, "UnscaledTime"},
    {Clock::RealTime, "RealTime"},     {Clock::DspTime, "DspTime"}};

class ClockExtensions {
public:
    // The clock's current time in seconds: fixed-step time, unscaled time, real time since start-up, or (for
    // Normal, SmoothTime, DspTime and any other value) the scaled game time.
    static float GetTime(Clock clock);
};

}  // namespace CorvaneCore::Utility
