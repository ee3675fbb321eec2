/*
 * Keeps scaled, real and fixed time for the main loop. One of the three Begin functions opens a
 * frame and sets its deltas; FixedStepsDue then compares scaled time with fixed time, and
 * ConsumeFixedStep closes the gap step by step. Time forwards to the current clock.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace hx {
namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Not owned: whoever sets a clock must replace or clear it before that clock goes away.
Clock* g_current = nullptr;
Clock& Fallback() {
    static Clock clock;
    return clock;
}

constexpr double kMaxDelta = 1.0 / 3.0;  // a stalled frame never turns into a huge jump
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

Clock::Clock(bool exact, double frameStep) : exact_(exact), frameStep_(frameStep), wallStart_(WallSeconds()) {}

void Clock::BeginFrame() {
    double realNow = exact_ ? realtime_ + frameStep_ : WallSeconds() - wallStart_;
    realDelta_ = realNow - realtime_;
    realtime_ = realNow;
    const double excused = std::clamp(idle_, 0.0, realDelta_);
    idle_ = 0;
    // Caps only the unexcused part of the gap: 2 s with 0.5 s of rest gives 1/3 + 0.5, about 0.83
    // s, before scaling.
    delta_ = (std::min(realDelta_ - excused, kMaxDelta) + excused) * timeScale_;
    time_ += delta_;
    ++frame_;
}

void Clock::BeginFrozenFrame() {
    // Moves the start so that the next wall reading continues from realtime_ and the pause does
    // not show up as a delta.
    if (!exact_) wallStart_ = WallSeconds() - realtime_;
    realDelta_ = delta_ = idle_ = 0;
    ++frame_;
}

void Clock::BeginSteppedFrame() {
    // The extra frameStep_ matches what BeginFrame is about to add to realtime_.
    if (!exact_) wallStart_ = WallSeconds() - realtime_ - frameStep_;
    const bool exact = exact_;
    exact_ = true;  // one frame step, whatever the wall clock says
    idle_ = 0;
    BeginFrame();
    exact_ = exact;
}

void Clock::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

int Clock::FixedStepsDue() const {
    // A small epsilon keeps exact runs from losing a step to rounding (50 steps per 50 frames of 0.02 s).
    int due = static_cast<int>(std::floor((time_ - fixedTime_) / kFixedStep + 1e-6));
    return std::clamp(due, 0, kMaxFixedStepsPerFrame);
}

void Clock::ConsumeFixedStep() { fixedTime_ += kFixedStep; }

void Clock::SkipFixedBacklog() {
    // Drops whole steps but keeps the fraction: 0.15 s behind becomes 0.01 s.
    if (time_ - fixedTime_ > kFixedStep) fixedTime_ = time_ - std::fmod(time_ - fixedTime_, kFixedStep);
}

float Time::time() { return current()->time(); }
float Time::deltaTime() { return current()->deltaTime(); }
float Time::unscaledDeltaTime() { return current()->unscaledDeltaTime(); }
float Time::realtimeSinceStartup() { return current()->realtimeSinceStartup(); }
float Time::fixedDeltaTime() { return current()->fixedDeltaTime(); }
float Time::fixedTime() { return current()->fixedTime(); }
float Time::timeScale() { return current()->timeScale(); }
void Time::SetTimeScale(float scale) { current()->SetTimeScale(scale); }
int64_t Time::frameCount() { return current()->frameCount(); }
Clock* Time::current() { return g_current ? g_current : &Fallback(); }
void Time::SetCurrent(Clock* clock) { g_current = clock; }

}  // namespace hx
