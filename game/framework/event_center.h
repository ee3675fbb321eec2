// EventCenter: the game-wide typed event bus. Each EGameEvent has one chain of listeners sharing one
// signature (Callback<> to Callback<T, U, V, X>); adding, removing and broadcasting check that signature and
// throw on a mismatch. A broadcast calls the chain as it was when the broadcast began.
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/action.h"
#include "engine/core/type_name.h"
#include "framework/game_event.h"

class CEvent;

template <class... A>
using Callback = hx::Action<A...>;

namespace event_center_detail {

template <class T>
struct ArgName {
    static std::string Get() { return hx::TypeNameOf<T>(); }
};
template <>
struct ArgName<bool> {
    static std::string Get() { return "bool"; }
};
template <>
struct ArgName<int> {
    static std::string Get() { return "int"; }
};
template <>
struct ArgName<float> {
    static std::string Get() { return "float"; }
};
template <>
struct ArgName<std::string> {
    static std::string Get() { return "string"; }
};
template <>
struct ArgName<glm::vec2> {
    static std::string Get() { return "Vector2"; }
};
template <>
struct ArgName<glm::vec3> {
    static std::string Get() { return "Vector3"; }
};
template <>
struct ArgName<CEvent*> {
    static std::string Get() { return "CEvent"; }
};

// "Callback", "Callback<int>", "Callback<int, Vector2>".
template <class... A>
std::string SignatureName() {
    if constexpr (sizeof...(A) == 0) {
        return "Callback";
    } else {
        std::string out = "Callback<";
        bool first = true;
        ((out += (first ? "" : ", ") + ArgName<A>::Get(), first = false), ...);
        return out + ">";
    }
}

}  // namespace event_center_detail

class EventCenter {
public:
    EventCenter() = delete;

    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <class... A>
    static void AddListener(EGameEvent eventType, const Callback<A...>& handler) {
        static_assert(sizeof...(A) <= 4, "listeners take at most four arguments");
        Chain& chain = OnListenerAdding(eventType, typeid(Callback<A...>), event_center_detail::SignatureName<A...>());
        Mutable<A...>(chain).push_back(handler);
        chain.count += 1;
    }

    template <class... A>
    static void RemoveListener(EGameEvent eventType, const Callback<A...>& handler) {
        Chain& chain =
            OnListenerRemoving(eventType, typeid(Callback<A...>), event_center_detail::SignatureName<A...>());
        auto& list = Mutable<A...>(chain);
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it == handler) {
                list.erase(std::next(it).base());
                break;
            }
        chain.count = list.size();
        OnListenerRemoved(eventType);
    }

    // Adds the handler once, whether or not it was listening already (a second Init keeps one listener).
    template <class... A>
    static void Rebind(EGameEvent eventType, const Callback<A...>& handler) {
        if (HasEntry(eventType)) RemoveListener(eventType, handler);
        AddListener(eventType, handler);
    }

    template <class... A>
    static void Broadcast(EGameEvent eventType, A... args) {
        static_assert(sizeof...(A) <= 4, "events carry at most four arguments");
        auto it = mEventTable.find(eventType);
        if (it == mEventTable.end()) return;
        const Chain& chain = it->second;
        if (chain.count == 0 || *chain.signature != typeid(Callback<A...>)) ThrowBroadcastMismatch(eventType);
        // Holding the list keeps it alive and unchanged: adds and removes made by listeners copy it.
        const std::shared_ptr<void> snapshot = chain.listeners;
        for (const auto& listener : *static_cast<const std::vector<Callback<A...>>*>(snapshot.get())) listener(args...);
    }

    // Broadcasts evt.eventId with the event object itself as the one argument (Callback<CEvent*>).
    static void SendEvent(CEvent& evt);

    static void MarkAsPermanent(EGameEvent eventType) { mPermanentMessages.push_back(eventType); }
    static void Cleanup();  // drops every event that was not marked permanent
    static void PrEGameEventEventTable();

    static bool HasEntry(EGameEvent eventType) { return mEventTable.contains(eventType); }
    static size_t ListenerCount(EGameEvent eventType);

    // Back to the state of a fresh run: no listeners, nothing permanent.
    static void ResetForTests();

private:
    struct Chain {
        const std::type_info* signature = nullptr;
        std::string signatureName;
        std::shared_ptr<void> listeners;  // std::vector<Callback<A...>> of the signature
        size_t count = 0;
    };

    static Chain& OnListenerAdding(EGameEvent eventType, const std::type_info& signature, const std::string& name);
    static Chain& OnListenerRemoving(EGameEvent eventType, const std::type_info& signature, const std::string& name);
    static void OnListenerRemoved(EGameEvent eventType);
    [[noreturn]] static void ThrowBroadcastMismatch(EGameEvent eventType);

    // The chain's list, ready to change: copied first when a broadcast still holds it.
    template <class... A>
    static std::vector<Callback<A...>>& Mutable(Chain& chain) {
        using List = std::vector<Callback<A...>>;
        if (!chain.listeners)
            chain.listeners = std::make_shared<List>();
        else if (chain.listeners.use_count() > 1)
            chain.listeners = std::make_shared<List>(*static_cast<const List*>(chain.listeners.get()));
        return *static_cast<List*>(chain.listeners.get());
    }

    static inline std::map<EGameEvent, Chain> mEventTable;
    static inline std::vector<EGameEvent> mPermanentMessages;
};
