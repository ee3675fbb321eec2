/*
 * Runs coroutines in steps on behalf of the main loop. Start runs a routine to its first wait; the
 * awaiter calls SuspendCurrent, which records the wait and the suspended handle on the entry that
 * g_current points to. ResumeDue later checks each recorded wait and resumes those that are due.
 * Stopping only marks an entry, and Collect destroys marked ones once no routine is executing.
 * Waits read the current Time clock, so one must be set before a timed wait or ResumeDue is used.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wake_sources.h"

namespace hx {

// One started routine. Root is the outermost coroutine, which the entry owns; current is the
// innermost suspended one, which is resumed next and differs from root while a nested routine
// waits.
struct RoutineRunner::Entry {
    uint64_t id = 0;
    Ref<Component> host;
    // Tells a routine started without a host from one whose host has since been destroyed, as the
    // Ref reads null in both cases.
    bool hosted = false;
    Routine::Handle root;
    std::coroutine_handle<> current;
    detail::Wait wait;
    bool stopped = false;
    bool running = false;
};

namespace {
RoutineRunner* g_runner = nullptr;
// The entry whose coroutine is executing; waits record themselves on it.
struct Current {
    void* entry = nullptr;
};
Current g_current;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested routine that ends within its first run returns to the parent's await_suspend, which goes on;
    // one that ends later, resumed by the runner, resumes its parent.
    if (h.promise().continuation && !h.promise().startedByParent) h.promise().continuation.resume();
}

// Runs the nested routine in place, on the parent's call. If it waits, its own handle is recorded
// on the entry, so the runner resumes it directly and the parent follows from its final awaiter.
bool Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    promise_type& p = handle_.promise();
    p.continuation = parent;
    // Must be set before the resume: otherwise a nested routine that ends at once would resume the
    // parent from within the parent's own await_suspend.
    p.startedByParent = true;
    handle_.resume();
    p.startedByParent = false;
    return !handle_.done();  // the parent waits only while the nested routine does
}

void Routine::await_resume() {
    // Passes a nested routine's failure on to the parent at its co_await, where it can be caught;
    // uncaught, it climbs to the root.
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

namespace detail {
void SuspendCurrent(std::coroutine_handle<> h, Wait wait) {
    auto* e = static_cast<RoutineRunner::Entry*>(g_current.entry);
    if (!e) {
        Log::Error("a routine waited outside the routine runner; it will not resume");
        return;
    }
    // A wait recorded in frame 10 is first examined in frame 11, even for zero seconds.
    wait.frame = Time::frameCount();
    e->wait = std::move(wait);
    e->current = h;
}
}  // namespace detail

void NextFrame::await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, {detail::Wait::Kind::Frame}); }
void WaitForSeconds::await_suspend(std::coroutine_handle<> h) {
    // Stored as a moment, not a duration: 1.5 seconds asked at game time 10 is due at 11.5.
    detail::SuspendCurrent(h, {detail::Wait::Kind::GameTime, Time::current()->timeAsDouble() + seconds});
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) {
    detail::SuspendCurrent(h, {detail::Wait::Kind::RealTime, Time::current()->realtimeAsDouble() + seconds});
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) {
    detail::Wait w{detail::Wait::Kind::Predicate};
    w.predicate = predicate;
    detail::SuspendCurrent(h, std::move(w));
}

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() {
    if (g_runner == this) g_runner = nullptr;
    Clear();
}

RoutineRunner* RoutineRunner::current() { return g_runner; }
void RoutineRunner::SetCurrent(RoutineRunner* runner) { g_runner = runner; }

RoutineHandle RoutineRunner::Start(Component* host, Routine routine) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->host = Ref<Component>(host);
    entry->hosted = host != nullptr;
    entry->root = routine.release();
    entry->current = entry->root;
    // The reference stays good if the vector grows while the routine starts others, because
    // entries are held by pointer.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Taken before the routine runs, since Collect may destroy the entry if it ends in its first
    // run. The caller then gets a handle for which IsRunning is false.
    RoutineHandle handle{e.id};
    Resume(e);
    Collect();
    return handle;
}

void RoutineRunner::Resume(Entry& e) {
    // A routine may start another from its own code, so the outer entry is put back afterwards and
    // its later waits land on the right one.
    void* previous = g_current.entry;
    g_current.entry = &e;
    e.wait = {};
    e.running = true;
    MarkFrameDirty();  // the routine's code runs: it may change anything drawn
    ++depth_;
    e.current.resume();
    --depth_;
    e.running = false;
    g_current.entry = previous;
    if (e.root.done()) {
        // Logged here instead of thrown on, so one failing routine does not stop the main loop or
        // the other routines.
        if (e.root.promise().exception) {
            try {
                std::rethrow_exception(e.root.promise().exception);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine failed: ") + ex.what());
            } catch (...) {
                Log::Error("routine failed");
            }
        }
        e.stopped = true;
    }
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
    Collect();
}

void RoutineRunner::StopAll(const Component* host) {
    for (auto& e : entries_)
        if (e->host.get() == host) e->stopped = true;
    Collect();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::ResumeDue() {
    const int64_t frame = Time::frameCount();
    const double game = Time::current()->timeAsDouble();
    const double real = Time::current()->realtimeAsDouble();
    // Fixed before the loop, so routines that are added during the pass are not visited by it.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        if (e.hosted && e.host.missing()) {
            e.stopped = true;
            continue;
        }
        const detail::Wait& w = e.wait;
        if (w.frame >= frame) continue;  // every wait lasts at least until the next frame
        bool due = false;
        switch (w.kind) {
            case detail::Wait::Kind::None:
            case detail::Wait::Kind::Frame: due = true; break;
            // The small tolerance absorbs rounding in summed frame times: a clock 1e-10 short of
            // the moment counts as due.
            case detail::Wait::Kind::GameTime: due = game >= w.until - 1e-9; break;
            case detail::Wait::Kind::RealTime: due = real >= w.until - 1e-9; break;
            // An empty predicate counts as met, so it waits one frame only.
            case detail::Wait::Kind::Predicate: due = !w.predicate || w.predicate(); break;
        }
        // Stopped is tested again because the predicate is caller's code and may have stopped this
        // routine.
        if (due && !e.stopped) Resume(e);
    }
    Collect();
}

double RoutineRunner::SecondsUntilDue() const {
    const Clock& clock = *Time::current();
    double soonest = kNeverDue;
    for (const auto& e : entries_) {
        if (e->stopped || e->running) continue;
        const detail::Wait& w = e->wait;
        switch (w.kind) {
            case detail::Wait::Kind::GameTime:
                soonest = std::min(soonest, SecondsUntil(w.until, clock.timeAsDouble(), clock.timeScale()));
                break;
            case detail::Wait::Kind::RealTime:
                soonest = std::min(soonest, SecondsUntil(w.until, clock.realtimeAsDouble()));
                break;
            // A frame or condition wait must be looked at next frame, and nothing can be sooner
            // than 0, so the search ends here.
            default: return 0;
        }
    }
    return soonest;
}

void RoutineRunner::Collect() {
    if (depth_ > 0) return;  // never destroy a frame that is executing
    // Dead entries leave the list before their frames are destroyed, because destructors of a
    // routine's locals may call back into the runner.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_)
        if (e->stopped) dead.push_back(std::move(e));
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    // Destroying the root is enough: a nested Routine lives in its parent's frame, and its
    // destructor destroys the nested frame in turn.
    for (auto& e : dead)
        if (e->root) e->root.destroy();
}

void RoutineRunner::Clear() {
    // Called from inside a routine, this only marks the entries; they are freed by a later Collect
    // at depth 0.
    for (auto& e : entries_) e->stopped = true;
    Collect();
}

}  // namespace hx
