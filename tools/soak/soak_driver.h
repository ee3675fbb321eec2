// The soak's player: each frame, in the input phase, it feeds the engine's input as the automation script
// does — swipes in the six board directions, move and other keys, taps, clicks on UI controls — and now and
// then changes the level the way the game's start does. Once a second it samples the resident memory.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hx {
class Engine;
}

struct RssSample {
    double seconds;  // since the soak began
    long kilobytes;
};

class SoakDriver {
public:
    // The run's engine ends before the driver (its figures are read afterwards) and takes the hook with it.
    SoakDriver(hx::Engine& engine, double seconds, unsigned seed);
    SoakDriver(const SoakDriver&) = delete;
    SoakDriver& operator=(const SoakDriver&) = delete;

    const std::vector<RssSample>& samples() const { return samples_; }
    long actions() const { return actions_; }
    long levelChanges() const { return levelChanges_; }
    long frames() const { return frames_; }

private:
    using Clock = std::chrono::steady_clock;
    using Feed = std::function<void()>;

    void Frame();
    void Plan();  // queues the next action's frames
    void Swipe();
    void Key();
    void Tap();
    void Click();
    void ChangeLevel();

    hx::Engine& engine_;
    double seconds_;
    std::mt19937 rng_;
    Clock::time_point start_ = Clock::now();
    double nextSample_ = 0;
    std::vector<Feed> queued_;  // one entry a frame, front first
    size_t next_ = 0;
    std::vector<RssSample> samples_;
    long actions_ = 0, levelChanges_ = 0, frames_ = 0;
    long actionsOnLevel_ = 0;
};

// Anonymous resident memory of this process (its heap, stacks and other private data) in kilobytes.
long ResidentKilobytes();
