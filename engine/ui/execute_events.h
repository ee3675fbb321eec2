// Sending one notification to the handlers of a scene object. A handler is an active and enabled
// component implementing the interface H. Handlers that throw are logged and the dispatch goes on.
#pragma once
#include <exception>
#include <vector>

#include "engine/core/game_object.h"

namespace hx::ui_events {

void ReportHandlerFailure(const char* what);

template <class H>
bool HasHandler(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (const auto& c : go.components())
        if (c->enabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object, from `go` up through its parents, that has a handler for H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(*t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls fn(handler) on every handler for H on `go`; true when there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;  // handlers may add or destroy components while we call
    for (const auto& c : go->components())
        if (c->enabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->enabled() || !go->activeInHierarchy()) continue;
        try {
            fn(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            ReportHandlerFailure(e.what());
        } catch (...) {
            ReportHandlerFailure("unknown exception");
        }
    }
    return !targets.empty();
}

// Execute on the nearest object from `go` upwards that has a handler; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace hx::ui_events
