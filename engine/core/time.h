// The clocks: scaled game time, real time since start, frame delta, fixed step and time scale.
// The main loop advances them once per frame; headless runs advance both by an exact frame step.
#pragma once
#include <cstdint>

namespace hx {

class Clock {
public:
    static constexpr float kFixedStep = 0.02f;

    // Exact mode: every frame advances real time by frameStep. Otherwise real time comes from the wall clock.
    explicit Clock(bool exact = true, double frameStep = 1.0 / 60.0);

    void BeginFrame();  // advance to the next frame
    // A paused frame: neither clock moves (the wall clock's time passes unseen).
    void BeginFrozenFrame();
    // While paused: a frame that advances both clocks by exactly one frame step.
    void BeginSteppedFrame();
    void SetExactFrameStep(double s) { frameStep_ = s; }
    // The loop rested on purpose for `seconds` before the next frame: that part of the gap is not a stall,
    // so scaled time follows it in full instead of being capped.
    void ExcuseIdle(double seconds) { idle_ += seconds; }

    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(realDelta_); }
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double realtimeAsDouble() const { return realtime_; }
    float fixedDeltaTime() const { return kFixedStep; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    int64_t frameCount() const { return frame_; }
    bool exact() const { return exact_; }

    // Fixed steps due this frame (called by the main loop); each call to ConsumeFixedStep advances fixed time.
    int FixedStepsDue() const;
    void ConsumeFixedStep();
    void SkipFixedBacklog();  // after a long stall: forget the steps beyond the per-frame cap

private:
    bool exact_;
    double frameStep_;
    double time_ = 0, delta_ = 0, realtime_ = 0, realDelta_ = 0, fixedTime_ = 0;
    float timeScale_ = 1.0f;
    int64_t frame_ = 0;
    double wallStart_ = 0;
    double idle_ = 0;
};

// Read access for code that has no engine at hand (the game's scheduler, routines, tweens).
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();  // where the fixed steps have got to: it moves once a step, not once a frame
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();

    static Clock* current();
    static void SetCurrent(Clock* clock);
};

}  // namespace hx
