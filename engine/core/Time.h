#pragma once

namespace engine {

// The engine's clocks. Inside a physics step Now() and DeltaTime() are the physics clock's.
class Time {
public:
    static float Now();        // scaled game time in seconds
    static float DeltaTime();  // scaled frame delta (the fixed step inside a physics step)
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float RealtimeSinceStartup();  // real time, unaffected by the time scale
    static float FixedTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float FixedUnscaledDeltaTime();
    static float TimeSinceLevelLoad();
    static float SmoothDeltaTime();
    static int FrameCount();  // 0 during the first frame
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static bool InFixedTimeStep();

    static constexpr float DEFAULT_FIXED_STEP = 0.02f;
    static constexpr float DEFAULT_MAXIMUM_DELTA = 1.0f / 3.0f;
};

// The source of frame lengths: a virtual clock advances by a fixed amount per frame, a real one reads the wall.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock started.
    virtual double Seconds() = 0;
    // Called once per frame before the frame starts; a virtual clock advances here.
    virtual void Tick() {}
};

class VirtualClock : public Clock {
public:
    explicit VirtualClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
    double Seconds() override { return now_; }
    void Tick() override { now_ += frame_; }
    void Advance(double seconds) { now_ += seconds; }
    double FrameLength() const { return frame_; }
    void SetFrameLength(double seconds) { frame_ = seconds; }

private:
    double frame_;
    double now_ = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double Seconds() override;

private:
    double start_;
};

}  // namespace engine
