// String-named event dispatchers with an XEventArgs payload: EventDispatcherComponent sits on a scene object,
// TEventDispatcher is a plain object. Handlers receive the dispatcher as sender and the shared payload.
#pragma once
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

// The handler list both dispatchers share.
class XEventListenerList {
public:
    void Add(const XEventHandler& handler) { eventListener.push_back(handler); }
    void Remove(const XEventHandler& handler);  // the first equal handler
    void Dispatch(void* sender, const std::string& eventName, const std::any& data) const;
    std::vector<XEventHandler> eventListener;
};

class EventDispatcherComponent : public hx::ComponentOf<EventDispatcherComponent> {
public:
    HX_COMPONENT_TYPE;
    void AddEventListener(const XEventHandler& handler) { listeners_.Add(handler); }
    void RemoveEventListener(const XEventHandler& handler) { listeners_.Remove(handler); }
    void dispatchEvent(const std::string& eventName, const std::any& data = {}) {
        listeners_.Dispatch(this, eventName, data);
    }
    const std::vector<XEventHandler>& eventListener() const { return listeners_.eventListener; }

private:
    XEventListenerList listeners_;
};

class TEventDispatcher {
public:
    static inline const std::string EVENTTYPE_COMPLETE = "EVENTTYPE_COMPLETE";

    void AddEventListener(const XEventHandler& handler) { listeners_.Add(handler); }
    void RemoveEventListener(const XEventHandler& handler) { listeners_.Remove(handler); }
    void dispatchEvent(const std::string& eventName, const std::any& data = {}) {
        listeners_.Dispatch(this, eventName, data);
    }
    const std::vector<XEventHandler>& eventListener() const { return listeners_.eventListener; }

private:
    XEventListenerList listeners_;
};
