/*
 * Reads the chosen clock from the engine on each call and keeps nothing, so two calls may give
 * different times.
 */
#include "core/utility/Clock.h"

#include "engine/core/Time.h"

namespace CorvaneCore::Utility {

float ClockExtensions::GetTime(Clock clock) {
    switch (clock) {
        case Clock::FixedTime: return engine::Time::FixedTime();
        case Clock::UnscaledTime: return engine::Time::UnscaledTime();
        case Clock::RealTime: return engine::Time::RealtimeSinceStartup();
        default: return engine::Time::Now();
    }
}

}  // namespace CorvaneCore::Utility
