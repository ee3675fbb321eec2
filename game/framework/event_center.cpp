/*
 * Keeps the event table behind the templates of EventCenter: it checks signatures, drops empty
 * chains and reports errors. The templates call OnListenerAdding or OnListenerRemoving first, and
 * change the typed list only if no exception came back. The signature check matters because the
 * lists are stored as untyped pointers and cast back to their type.
 */
#include "framework/event_center.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/c_event.h"

namespace {
std::string Quoted(EGameEvent e) { return "\"" + EGameEventName(e) + "\""; }
}  // namespace

// Creates the chain if the event has none. A mismatch can only be thrown for a chain that already
// has listeners, so a refused add leaves no empty entry behind.
EventCenter::Chain& EventCenter::OnListenerAdding(EGameEvent eventType, const std::type_info& signature,
                                                  const std::string& name) {
    Chain& chain = mEventTable[eventType];
    if (chain.count > 0 && *chain.signature != signature)
        throw ListenerException("Attempting to add listener with inconsistent signature for event type " +
                                EGameEventName(eventType) + ". Current listeners have type " + chain.signatureName +
                                " and listener being added has type " + name);
    if (chain.count == 0) {
        // A fresh chain takes the signature of its first listener.
        chain.signature = &signature;
        chain.signatureName = name;
        chain.listeners.reset();
    }
    return chain;
}

// All three checks throw before anything is changed. A handler that is merely absent from a
// matching chain passes them, and RemoveListener then leaves the list as it was.
EventCenter::Chain& EventCenter::OnListenerRemoving(EGameEvent eventType, const std::type_info& signature,
                                                    const std::string& name) {
    auto it = mEventTable.find(eventType);
    if (it == mEventTable.end())
        throw ListenerException("Attempting to remove listener for type " + Quoted(eventType) +
                                " but Messenger doesn't know about this event type.");
    Chain& chain = it->second;
    if (chain.count == 0)
        throw ListenerException("Attempting to remove listener with for event type " + Quoted(eventType) +
                                " but current listener is null.");
    if (*chain.signature != signature)
        throw ListenerException("Attempting to remove listener with inconsistent signature for event type " +
                                EGameEventName(eventType) + ". Current listeners have type " + chain.signatureName +
                                " and listener being removed has type " + name);
    return chain;
}

// Erasing the empty chain makes HasEntry false and lets a later Broadcast return quietly; an entry
// with a count of 0 would make it throw. It also frees the event for a different signature.
void EventCenter::OnListenerRemoved(EGameEvent eventType) {
    auto it = mEventTable.find(eventType);
    if (it != mEventTable.end() && it->second.count == 0) mEventTable.erase(it);
}

void EventCenter::ThrowBroadcastMismatch(EGameEvent eventType) {
    throw BroadcastException("Broadcasting message " + Quoted(eventType) +
                             " but listeners have a different signature than the broadcaster.");
}

// The call is synchronous and passes the address of the caller's event, so parameters added by a
// listener are visible to the sender afterwards. A listener must not keep the pointer beyond the
// event's lifetime.
void EventCenter::SendEvent(CEvent& evt) { Broadcast<CEvent*>(evt.GetEventId(), &evt); }

// With nothing marked permanent this empties the table. A broadcast already under way still
// reaches its remaining listeners, because it holds its own reference to the list.
void EventCenter::Cleanup() {
    std::erase_if(mEventTable, [](const auto& entry) {
        return std::find(mPermanentMessages.begin(), mPermanentMessages.end(), entry.first) == mPermanentMessages.end();
    });
}

void EventCenter::PrEGameEventEventTable() {
    hx::Log::Info("\t\t\t=== MESSENGER PrEGameEventEventTable ===");
    for (const auto& [eventType, chain] : mEventTable)
        hx::Log::Info("\t\t\t" + EGameEventName(eventType) + "\t\t" + (chain.count ? chain.signatureName : "null"));
    hx::Log::Info("\n");
}

// An event without an entry counts as 0, and the lookup does not create one.
size_t EventCenter::ListenerCount(EGameEvent eventType) {
    auto it = mEventTable.find(eventType);
    return it == mEventTable.end() ? 0 : it->second.count;
}

void EventCenter::ResetForTests() {
    mEventTable.clear();
    mPermanentMessages.clear();
}
