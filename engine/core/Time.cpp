/*
 * Answers each static query straight from the one set of clocks the running Runtime holds, so
 * nothing is stored here and a value set through one method shows at the next read. Now and
 * DeltaTime alone pick their source by whether a fixed step is running. The real clock is separate
 * and measures seconds from its own construction.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
Runtime::Clocks& C() { return Runtime::Get().GetClocks(); }
}  // namespace

float Time::Now() { return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time); }
float Time::DeltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::UnscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::UnscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(C().realtime); }
float Time::FixedTime() { return static_cast<float>(C().fixedTime); }
float Time::FixedDeltaTime() { return C().fixedDeltaTime; }
// A step of zero or less is ignored, so the previous step stays in force.
void Time::SetFixedDeltaTime(float step) {
    if (step > 0) C().fixedDeltaTime = step;
}
float Time::FixedUnscaledDeltaTime() { return C().fixedDeltaTime; }
// Subtracts before narrowing to float, which keeps precision when both times are large.
float Time::TimeSinceLevelLoad() { return static_cast<float>(C().time - C().levelLoadTime); }
float Time::SmoothDeltaTime() { return C().smoothDeltaTime; }
int Time::FrameCount() { return C().frameCount; }
float Time::TimeScale() { return C().timeScale; }
// Negative scales become 0: -0.5 stops scaled time instead of running it backwards.
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
float Time::MaximumDeltaTime() { return C().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0) C().maximumDeltaTime = seconds;
}
bool Time::InFixedTimeStep() { return C().inFixedStep; }

// Seconds() subtracts start_, so start_ must be 0 while the first reading is taken; that raw
// reading then becomes the origin.
RealClock::RealClock() : start_(0) { start_ = Seconds(); }

double RealClock::Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count() - start_;
}

}  // namespace engine
