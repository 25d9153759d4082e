#pragma once

#include "core/state/IReader.h"
#include "core/state/IState.h"
#include "core/state/IWriter.h"
#include "core/utility/Clock.h"

namespace CorvaneCore::Utility {

// A moment, in seconds, on a chosen clock. Its state record is the clock as one byte, then the moment relative
// to that clock's current time as a float (positive: in the future).
struct TimeValue : public State::IState {
    float Value = 0.0f;
    Utility::Clock Clock = Utility::Clock::Normal;

    TimeValue() = default;
    TimeValue(float value, Utility::Clock clock) : Value(value), Clock(clock) {}
    TimeValue(const TimeValue&) = default;
    TimeValue& operator=(const TimeValue&) = default;

    // Now on the clock plus the delay.
    static TimeValue Delay(float delay, Utility::Clock clock);

    // Negative once the moment has passed.
    float TimeUntil() const;
    float TimeSince() const;
    float CurrentTimeValue() const;

    static TimeValue Read(State::IReader& reader);
    // The record Read takes back: the clock as one byte, then the moment relative to that clock's now.
    void GetState(State::IWriter& writer) const override;
    void SetState(State::IReader& reader) override { *this = Read(reader); }
};

}  // namespace CorvaneCore::Utility
