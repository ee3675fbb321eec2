// Resumable routines as C++20 coroutines. A routine is started on a host component (it runs at once up to
// its first wait) and resumes in the routine phase of later frames:
//   co_await WaitForSeconds{1.5f};         scaled game time
//   co_await WaitForSecondsRealtime{0.1f}; real time
//   co_await NextFrame{};
//   co_await WaitUntil{[&] { return done; }};
//   co_await OtherRoutine();               runs the nested routine to its end
// Routines stop with their host (destroyed or deactivated) or when stopped by handle.
#pragma once
#include "engine/core/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace hx {

class Component;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // The awaiters resume by calling, not by returning the handle to run next: that transfer needs tail calls,
    // which WebAssembly builds lack.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;
        bool startedByParent = false;  // running inside the awaiting routine's await_suspend
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested routine of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume();

private:
    Handle handle_;
};

namespace detail {
// What a suspended routine waits for.
struct Wait {
    enum class Kind { None, Frame, GameTime, RealTime, Predicate } kind = Kind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> predicate = {};
};
void SuspendCurrent(std::coroutine_handle<> h, Wait wait);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

// Runs the routines of the engine; the main loop calls ResumeDue once per frame.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* host);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;
    void ResumeDue();
    void Clear();
    // Real-time seconds until a routine next resumes: 0 for one waiting a frame or a condition (asked every
    // frame), kNeverDue when none runs.
    double SecondsUntilDue() const;

    static RoutineRunner* current();
    static void SetCurrent(RoutineRunner* runner);

    struct Entry;

private:
    void Resume(Entry& e);
    void Collect();
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace hx
