#include "framework/pending_callbacks.h"

void PendingCallbacks::Add(Entry entry) {
    if (!entry || entries_.ContainsKey(entry)) return;
    byId_[entry->id] = entry;
    if (entry->fun) byAction_.emplace(entry->fun.Hash(), entry);
    entries_.Add(entry);
}

void PendingCallbacks::Remove(const Entry& entry) {
    if (!entry || !entries_.ContainsKey(entry)) return;
    const Entry keep = entry;  // `entry` may be one of the references erased below
    entries_.Remove(keep);
    if (auto it = byId_.find(keep->id); it != byId_.end() && it->second == keep) byId_.erase(it);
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
    if (auto it = byId_.find(id); it != byId_.end()) Remove(it->second);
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
}
