/*
 * Keeps each entry in two places, an ordered list that decides who is served next and a multimap
 * from action hash to entry for quick lookup, so additions and removals must change both. Update
 * first drops entries with dead targets, then gives the front entry one turn and drops it once
 * nothing is pending.
 */
#include "framework/queue_action.h"

#include <string>

#include "engine/core/log.h"
#include "framework/tick.h"

void QueueAction::Hook() {
    if (hooked_) return;
    hooked_ = true;
    Tick::AddUpdate(hx::Action<>::Function(&QueueAction::Update));
}

void QueueAction::Drop(const Entry& entry) {
    const Entry keep = entry;  // `entry` may refer into the queue being changed
    // If this entry is being served right now, Serve's loop finds nothing pending and ends instead
    // of making removed calls.
    keep->ClearPending();
    _cbdTree.Remove(keep);
    auto [first, last] = _action.equal_range(keep->ActionKey());
    for (auto it = first; it != last; ++it)
        if (it->second == keep) {
            // Different actions may share a hash, so the match is by pointer; erasing invalidates
            // `it`, hence the break.
            _action.erase(it);
            break;
        }
}

void QueueAction::RemoveCallback(int entryId) {
    Hook();
    const auto& list = _cbdTree.GetList();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[i]->id == entryId) {
            Drop(list[i]);
            return;
        }
}

void QueueAction::Clear() {
    Hook();
    for (const Entry& entry : _cbdTree.GetList()) entry->ClearPending();
    _cbdTree.Clear();
    _action.clear();
}

void QueueAction::CallBackData<>::LogFailure(const std::string& what) const {
    hx::Log::Error("QueueAction: " + Name() + " failed: " + what + "; the call leaves the queue");
}

void QueueAction::Update() {
    // Entries whose target is gone are dropped wherever they stand, so they never block or pile up.
    const auto& list = _cbdTree.GetList();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (!list[i]->IsAlive()) Drop(list[i]);
    if (_cbdTree.Count() == 0) return;
    cbd = _cbdTree.GetList().front();
    // This local copy keeps the entry alive if one of its own calls removes it from the queue.
    const Entry serving = cbd;
    if (serving->Execute()) {
        Drop(serving);
        if (cbd == serving) cbd.reset();
    }
}

void QueueAction::OnTTT() {
    hx::Log::Error(std::to_string(_cbdTree.Count()) + "   000000  ");
    hx::Log::Error(std::to_string(_action.size()) + "     11111111   ");
}

void QueueAction::ResetForTests() {
    for (const Entry& entry : _cbdTree.GetList()) entry->ClearPending();
    _cbdTree.Clear();
    _action.clear();
    cbd.reset();
    hooked_ = false;
    CallBackData<>::ID = 0;
}
