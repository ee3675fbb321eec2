// PendingCallbacks: the scheduler's delayed and repeating callbacks, in the order they were registered, with
// each found by its id and by its action in constant time, so that removing one costs the same however many
// wait (an arena's effects each cancel and set their own timer as they come and go by the hundred). Each
// clock's callbacks are also kept by when they fall due, so that a pass looks only at those due, not at
// every one waiting.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/action.h"
#include "framework/array_dictionary.h"
#include "framework/callback_data.h"

class PendingCallbacks {
public:
    using Entry = std::shared_ptr<CallBackData<>>;

    int Count() const { return entries_.Count(); }
    bool ContainsKey(const Entry& entry) const { return entries_.ContainsKey(entry); }
    const std::vector<Entry>& GetList() const { return entries_.GetList(); }
    std::vector<Entry> ToArray() const { return entries_.ToArray(); }

    void Add(Entry entry);
    // Each does nothing for what is not held: an entry removed already, an id no entry has.
    void Remove(const Entry& entry);
    void RemoveById(int id);
    void RemoveByAction(const hx::Action<>& fun);  // every entry whose plain action equals `fun`
    void Clear();

    // The entries due at these times of the real and the scaled clock (at least `interval` since `lastTime`
    // on their own clock), in the order they were registered. Each is no longer due until Rearm: a pass rearms
    // what stays after firing, or removes it.
    std::vector<Entry> TakeDue(float realNow, float gameNow);
    // Due again `interval` after its `lastTime`; nothing for an entry no longer held.
    void Rearm(const Entry& entry);
    // When the soonest entry of a clock falls due on it (perhaps one removed since), or infinity.
    double NextDue(bool realClock) const;
    // Whether a pass at `now` of the entry's own clock fires it (in the clock's float arithmetic).
    static bool IsDue(const CallBackData<>& entry, float now);

private:
    struct Held {
        Entry entry;
        uint64_t order;          // registration
        uint64_t armed = 0;      // the latest arming, to tell the current due time from earlier ones
        bool scheduled = false;  // its latest arming is in a schedule, not yet taken
    };
    struct Due {
        double at;
        uint64_t armed;
        int id;
        bool operator>(const Due& o) const { return at > o.at; }
    };
    using Schedule = std::vector<Due>;  // a min-heap by `at`

    void Arm(Held& held);
    void Reschedule();

    ArrayDictionary<Entry> entries_;
    std::unordered_map<int, Held> byId_;
    std::unordered_multimap<size_t, Entry> byAction_;  // plain entries, by their action's hash
    Schedule real_, game_;
    uint64_t orders_ = 0, arms_ = 0;
    size_t stale_ = 0;  // schedule items left by removed entries
};
