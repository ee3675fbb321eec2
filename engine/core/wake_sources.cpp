/*
 * Keeps a process-wide list of callbacks and answers how long the main loop may rest.
 * SecondsUntilWake asks them in the order they were added, keeps the smallest answer and stops
 * early once one is due now.
 */
#include "engine/core/wake_sources.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace hx {
namespace {

struct Entry {
    int id;
    WakeSource source;
};

// A function-local list: sources may register during static initialisation.
std::vector<Entry>& Sources() {
    static std::vector<Entry> sources;
    return sources;
}
int g_nextId = 1;

}  // namespace

int AddWakeSource(WakeSource source) {
    const int id = g_nextId++;
    Sources().push_back({id, std::move(source)});
    return id;
}

void RemoveWakeSource(int id) {
    auto& s = Sources();
    s.erase(std::remove_if(s.begin(), s.end(), [id](const Entry& e) { return e.id == id; }), s.end());
}

double SecondsUntilWake() {
    double soonest = kNeverDue;
    // A copy: a source may remove itself while asked.
    const std::vector<Entry> sources = Sources();
    for (const Entry& e : sources) {
        try {
            // An overdue source may answer below zero; that counts as 0.
            soonest = std::min(soonest, std::max(0.0, e.source()));
        } catch (const std::exception& ex) {
            Log::Error(std::string("wake source failed: ") + ex.what());
            soonest = 0;
        }
        if (soonest <= 0) break;
    }
    return soonest;
}

// A stopped clock never reaches its moment. With until 5, now 3 and rate 2 the answer is 1 s.
double SecondsUntil(double until, double now, double rate) {
    if (rate <= 0) return kNeverDue;
    return std::max(0.0, (until - now) / rate);
}

}  // namespace hx
