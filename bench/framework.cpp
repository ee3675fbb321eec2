// The frame scheduler's update pass with 1,000 per-frame actions and 1,000 callbacks due every pass, and one
// event broadcast to 100 listeners.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "framework/event_center.h"
#include "framework/tick.h"

namespace {

// Each call does a single addition, so the time measured is almost wholly that of the dispatch.
struct Counter {
    int64_t n = 0;
    void Bump() { ++n; }
    void Add(int v) { n += v; }
};

void BM_TickUpdate(benchmark::State& state) {
    hx::Engine engine;
    Tick::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    // Sized once and never grown: the actions registered below hold the addresses of the elements,
    // which a reallocation would leave dangling.
    std::vector<Counter> actions(count), callbacks(count);
    for (auto& c : actions) Tick::AddUpdate({&c, &Counter::Bump});
    for (auto& c : callbacks) Tick::AddCallback({&c, &Counter::Bump}, 0, 0);  // due every pass, without end
    for (auto _ : state) Tick::Update();
    benchmark::DoNotOptimize(actions.front().n + callbacks.back().n);
    // Each pass calls both groups: with the argument 1000 that is 2,000 items.
    state.SetItemsProcessed(state.iterations() * count * 2);
    // Drops the registered actions before the counters they point to go out of scope.
    Tick::ResetForTests();
}
BENCHMARK(BM_TickUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EventCenterBroadcast(benchmark::State& state) {
    EventCenter::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    std::vector<Counter> listeners(count);
    for (auto& c : listeners)
        EventCenter::AddListener(EGameEvent::InputDragDirection, Callback<int>(&c, &Counter::Add));
    // One iteration is one broadcast, in which each listener adds 1 to its own counter.
    for (auto _ : state) EventCenter::Broadcast(EGameEvent::InputDragDirection, 1);
    benchmark::DoNotOptimize(listeners.front().n);
    state.SetItemsProcessed(state.iterations() * count);
    // The listeners point into the local vector, so they are removed before it is destroyed.
    EventCenter::ResetForTests();
}
BENCHMARK(BM_EventCenterBroadcast)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
