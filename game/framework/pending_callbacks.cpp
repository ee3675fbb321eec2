#include "framework/pending_callbacks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// When an entry falls due on its clock; a due time that cannot be reckoned counts as due at once, as a pass
// would fire such an entry every time.
double DueAt(const CallBackData<>& e) {
    const double at = static_cast<double>(e.lastTime) + static_cast<double>(e.interval);
    return std::isnan(at) ? -std::numeric_limits<double>::infinity() : at;
}

}  // namespace

bool PendingCallbacks::IsDue(const CallBackData<>& e, float now) {
    return e.interval == 0 || !(now - e.lastTime < e.interval);
}

void PendingCallbacks::Add(Entry entry) {
    if (!entry || entries_.ContainsKey(entry)) return;
    Held& held = byId_[entry->id] = Held{entry, ++orders_};
    Arm(held);
    if (entry->fun) byAction_.emplace(entry->fun.Hash(), entry);
    entries_.Add(entry);
}

void PendingCallbacks::Remove(const Entry& entry) {
    if (!entry || !entries_.ContainsKey(entry)) return;
    const Entry keep = entry;  // `entry` may be one of the references erased below
    entries_.Remove(keep);
    if (auto it = byId_.find(keep->id); it != byId_.end() && it->second.entry == keep) {
        if (it->second.scheduled) ++stale_;
        byId_.erase(it);
    }
    if (keep->fun) {
        auto [first, last] = byAction_.equal_range(keep->fun.Hash());
        for (auto it = first; it != last; ++it)
            if (it->second == keep) {
                byAction_.erase(it);
                break;
            }
    }
}

void PendingCallbacks::RemoveById(int id) {
    if (auto it = byId_.find(id); it != byId_.end()) Remove(it->second.entry);
}

void PendingCallbacks::RemoveByAction(const hx::Action<>& fun) {
    if (!fun) return;  // the argument forms hold an empty plain action: an empty one matches none
    std::vector<Entry> matching;
    auto [first, last] = byAction_.equal_range(fun.Hash());
    for (auto it = first; it != last; ++it)
        if (it->second->fun == fun) matching.push_back(it->second);
    for (const Entry& entry : matching) Remove(entry);
}

void PendingCallbacks::Clear() {
    entries_.Clear();
    byId_.clear();
    byAction_.clear();
    real_.clear();
    game_.clear();
    stale_ = 0;
}

void PendingCallbacks::Arm(Held& held) {
    held.armed = ++arms_;
    held.scheduled = true;
    Schedule& schedule = held.entry->ignoreTimeScale ? real_ : game_;
    schedule.push_back(Due{DueAt(*held.entry), held.armed, held.entry->id});
    std::push_heap(schedule.begin(), schedule.end(), std::greater<>());
}

void PendingCallbacks::Rearm(const Entry& entry) {
    if (!entry) return;
    if (auto it = byId_.find(entry->id); it != byId_.end() && it->second.entry == entry) Arm(it->second);
}

// Once removed entries have left more items behind than there are entries, the schedules are made again
// from the entries held, so that timers cancelled and set again and again cost no memory.
void PendingCallbacks::Reschedule() {
    real_.clear();
    game_.clear();
    stale_ = 0;
    for (auto& [id, held] : byId_) Arm(held);
}

std::vector<PendingCallbacks::Entry> PendingCallbacks::TakeDue(float realNow, float gameNow) {
    if (stale_ > 64 && stale_ > byId_.size()) Reschedule();
    std::vector<std::pair<uint64_t, Entry>> due;
    auto take = [&](Schedule& schedule, float now) {
        // Due times are reckoned in double, a pass in float: taken a little early, then asked as a pass asks.
        const double until = now + 1e-6 * (1.0 + std::abs(now));
        std::vector<Due> notYet;
        while (!schedule.empty() && schedule.front().at <= until) {
            std::pop_heap(schedule.begin(), schedule.end(), std::greater<>());
            const Due item = schedule.back();
            schedule.pop_back();
            auto it = byId_.find(item.id);
            if (it == byId_.end() || it->second.armed != item.armed) {
                if (stale_ > 0) --stale_;
                continue;
            }
            if (IsDue(*it->second.entry, now)) {
                it->second.scheduled = false;
                due.emplace_back(it->second.order, it->second.entry);
            } else {
                notYet.push_back(item);
            }
        }
        for (const Due& item : notYet) {
            schedule.push_back(item);
            std::push_heap(schedule.begin(), schedule.end(), std::greater<>());
        }
    };
    take(real_, realNow);
    take(game_, gameNow);
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> entries;
    entries.reserve(due.size());
    for (auto& [order, entry] : due) entries.push_back(std::move(entry));
    return entries;
}

double PendingCallbacks::NextDue(bool realClock) const {
    const Schedule& schedule = realClock ? real_ : game_;
    return schedule.empty() ? std::numeric_limits<double>::infinity() : schedule.front().at;
}
