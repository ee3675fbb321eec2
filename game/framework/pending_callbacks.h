// PendingCallbacks: the scheduler's delayed and repeating callbacks, in the order they were registered, with
// each found by its id and by its action in constant time, so that removing one costs the same however many
// wait (an arena's effects each cancel and set their own timer as they come and go by the hundred).
#pragma once
#include <cstddef>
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

private:
    ArrayDictionary<Entry> entries_;
    std::unordered_map<int, Entry> byId_;
    std::unordered_multimap<size_t, Entry> byAction_;  // plain entries, by their action's hash
};
