#include "framework/event_dispatcher.h"

#include <algorithm>

HX_REGISTER_COMPONENT(EventDispatcherComponent);

void XEventListenerList::Remove(const XEventHandler& handler) {
    auto it = std::find(eventListener.begin(), eventListener.end(), handler);
    if (it != eventListener.end()) eventListener.erase(it);
}

void XEventListenerList::Dispatch(void* sender, const std::string& eventName, const std::any& data) const {
    if (eventListener.empty()) return;
    const XEventArgs args(eventName, data);
    // A handler may add or remove handlers: walk the list as it was.
    const std::vector<XEventHandler> handlers = eventListener;
    for (const auto& handler : handlers) handler(sender, args);
}
