/*
 * Builds moments on a clock and moves them through state records as remaining time. A moment saved
 * 3 seconds ahead is again 3 seconds ahead after loading, whatever the clock shows by then.
 */
#include "core/utility/TimeValue.h"

namespace CorvaneCore::Utility {

TimeValue TimeValue::Delay(float delay, Utility::Clock clock) {
    return TimeValue(ClockExtensions::GetTime(clock) + delay, clock);
}

float TimeValue::TimeUntil() const { return Value - ClockExtensions::GetTime(Clock); }
float TimeValue::TimeSince() const { return ClockExtensions::GetTime(Clock) - Value; }
float TimeValue::CurrentTimeValue() const { return ClockExtensions::GetTime(Clock); }

TimeValue TimeValue::Read(State::IReader& reader) {
    // The clock comes first in the record and its current time is the base for the float.
    auto clock = static_cast<Utility::Clock>(reader.ReadByte());
    float relative = reader.ReadSingle();
    return TimeValue(relative + ClockExtensions::GetTime(clock), clock);
}

void TimeValue::GetState(State::IWriter& writer) const {
    writer.WriteByte(static_cast<int>(Clock));
    writer.Write(TimeUntil());
}

}  // namespace CorvaneCore::Utility
