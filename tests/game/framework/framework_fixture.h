// A headless engine per test with the framework's static state reset before and after; Frame() runs one
// engine frame and then the scheduler's three passes, as the application root does.
#pragma once
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/test_state.h"
#include "engine/core/engine.h"
#include "framework/event_center.h"
#include "framework/queue_action.h"
#include "framework/tick.h"

inline void ResetFrameworkState() { ResetGameStateForTests(); }

class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() { ResetFrameworkState(); }
    ~FrameworkTest() override {
        hx::Time::SetTimeScale(1);
        ResetFrameworkState();
    }

    void Frame() {
        engine.Step();
        Tick::Update();
        Tick::LateUpdate();
        Tick::FixedUpdate();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int frame() const { return static_cast<int>(hx::Time::frameCount()); }

    hx::Engine engine;
};

// A target for actions: each method records what it was called with and in which frame.
struct Recorder {
    std::vector<std::string> calls;
    std::vector<int> frames;
    std::vector<float> values;

    void Note(const std::string& what) {
        calls.push_back(what);
        frames.push_back(static_cast<int>(hx::Time::frameCount()));
    }
    void A() { Note("A"); }
    void B() { Note("B"); }
    void C() { Note("C"); }
    void Int(int v) { Note("Int" + std::to_string(v)); }
    void IntText2(int v) { Note("Second" + std::to_string(v)); }
    void IntText(int v, std::string s) { Note("IntText" + std::to_string(v) + s); }
    void Three(int a, int b, int c) { Note("Three" + std::to_string(a) + std::to_string(b) + std::to_string(c)); }
    void Value(float v) { values.push_back(v); }
    void Throw() { throw std::runtime_error("boom"); }
    void ThrowValue(float) { throw std::runtime_error("boom"); }
    void Vec(int phase, glm::vec2 axis) { Note("Vec" + std::to_string(phase) + "," + std::to_string(int(axis.x))); }

    hx::Action<> a() { return {this, &Recorder::A}; }
    hx::Action<> b() { return {this, &Recorder::B}; }
    hx::Action<> c() { return {this, &Recorder::C}; }
    hx::Action<int> i() { return {this, &Recorder::Int}; }
};

// An engine object made twice at the same address, as a new component can be once the old one is gone;
// actions count calls per object.
struct Reborn : hx::Object {
    int calls = 0;
    void Hit() { ++calls; }
    void HitInt(int) { ++calls; }
};

class SameAddress {
public:
    SameAddress() : current_(new (storage_) Reborn) {}
    ~SameAddress() { current_->~Reborn(); }
    SameAddress(const SameAddress&) = delete;
    SameAddress& operator=(const SameAddress&) = delete;

    Reborn* get() const { return current_; }
    // Destroys the object and makes a fresh one in its place.
    Reborn* Renew() {
        current_->~Reborn();
        current_ = new (storage_) Reborn;
        return current_;
    }

private:
    alignas(Reborn) unsigned char storage_[sizeof(Reborn)];
    Reborn* current_;
};
