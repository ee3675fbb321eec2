// Wake sources: what tells a resting main loop when it must run its next frame. Each source answers the
// real-time seconds until it next has something due (0: the next frame; infinity: nothing). Sources are
// registered once, at start-up or by a service as it is installed; the engine asks them between frames.
#pragma once
#include <functional>
#include <limits>

namespace hx {

constexpr double kNeverDue = std::numeric_limits<double>::infinity();

using WakeSource = std::function<double()>;
int AddWakeSource(WakeSource source);  // returns an id for RemoveWakeSource
void RemoveWakeSource(int id);
// The soonest of all sources; kNeverDue when none has anything due. A source that throws counts as due.
double SecondsUntilWake();

// Seconds until a moment `until` on a clock that reads `now` and runs at `rate` times real time.
double SecondsUntil(double until, double now, double rate = 1.0);

}  // namespace hx
