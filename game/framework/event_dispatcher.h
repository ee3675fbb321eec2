// String-named event dispatchers with an XEventArgs payload: EventDispatcherComponent sits on a scene object,
// TEventDispatcher is a plain object. Handlers receive the dispatcher as sender and the shared payload.
#pragma once
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/component_registry.h"

class XEventArgs {
public:
    XEventArgs() = default;
    XEventArgs(std::string name, std::any data) : name(std::move(name)), data(std::move(data)) {}
    std::string name;
    std::any data;
};

using XEventHandler = hx::Action<void* /*sender*/, const XEventArgs&>;

// The one body of both dispatchers: the handler list and its dispatch, with the dispatcher itself (Self) as
// the sender handlers see.
template <class Self>
class XEventDispatcher {
public:
    void AddEventListener(const XEventHandler& handler) { eventListener_.push_back(handler); }
    // The first equal handler leaves.
    void RemoveEventListener(const XEventHandler& handler) {
        auto it = std::find(eventListener_.begin(), eventListener_.end(), handler);
        if (it != eventListener_.end()) eventListener_.erase(it);
    }
    void dispatchEvent(const std::string& eventName, const std::any& data = {}) {
        if (eventListener_.empty()) return;
        void* sender = static_cast<Self*>(this);
        const XEventArgs args(eventName, data);
        // A handler may add or remove handlers: walk the list as it was.
        const std::vector<XEventHandler> handlers = eventListener_;
        for (const auto& handler : handlers) handler(sender, args);
    }
    const std::vector<XEventHandler>& eventListener() const { return eventListener_; }

private:
    std::vector<XEventHandler> eventListener_;
};

class EventDispatcherComponent : public hx::ComponentOf<EventDispatcherComponent>,
                                 public XEventDispatcher<EventDispatcherComponent> {
public:
    HX_COMPONENT_TYPE;
};

class TEventDispatcher : public XEventDispatcher<TEventDispatcher> {
public:
    static inline const std::string EVENTTYPE_COMPLETE = "EVENTTYPE_COMPLETE";
};
