/*
 * Turns fed pointer, key, text and axis events into state that can be polled and into calls to
 * subscribers. A press is offered down a priority-sorted handler list until one handler takes it,
 * and the capture recorded then routes that pointer's later events. BeginFrame clears the
 * per-frame key sets, the feeds fill them and EndEvents gives the handlers their tick, so the
 * calls must come in that order. Handler and listener lists are copied before they are walked,
 * because a callback may change them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"

namespace hx {
namespace {
// A failing handler or listener is logged and the others still get the event: input arrives outside the
// engine's guarded phases, and one broken subscriber must not take the frame down.
template <class Fn>
auto Guarded(const char* what, Fn&& fn) -> decltype(fn()) {
    try {
        return fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    }
    // A value-initialised result: false for a handler that returns bool, so a press whose handler
    // threw counts as not taken and is offered to the next one.
    return decltype(fn())();
}
}  // namespace

Input* Input::current() {
    Engine* e = Engine::current();
    return e ? e->Service<Input>() : nullptr;
}

void Input::AddPointerHandler(PointerHandler* handler, int priority) {
    // Removing first turns a second registration into a change of priority instead of a duplicate
    // entry; it also drops the presses the handler holds.
    RemovePointerHandler(handler);
    HandlerEntry entry{handler, priority};
    // The comparison sorts downwards and upper_bound lands after equals, so handlers of one
    // priority keep their order of registration: adding 50 to 100, 50, 0 inserts at index 2.
    auto pos = std::upper_bound(handlers_.begin(), handlers_.end(), entry,
                                [](const HandlerEntry& a, const HandlerEntry& b) { return a.priority > b.priority; });
    handlers_.insert(pos, entry);
}

void Input::RemovePointerHandler(PointerHandler* handler) {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [&](const HandlerEntry& h) { return h.handler == handler; }),
        handlers_.end());
    // Captures go too, or a later Move or Up would be sent to a handler that may no longer exist.
    captures_.erase(
        std::remove_if(captures_.begin(), captures_.end(), [&](const auto& c) { return c.second == handler; }),
        captures_.end());
}

// Compares addresses without dereferencing, so it can be asked about a handler that is already
// destroyed.
bool Input::Registered(const PointerHandler* handler) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const HandlerEntry& h) { return h.handler == handler; });
}

PointerHandler* Input::CaptureOf(int pointer) const {
    for (const auto& [id, handler] : captures_)
        if (id == pointer) return handler;
    return nullptr;
}

void Input::ReleaseCapture(int pointer) {
    captures_.erase(
        std::remove_if(captures_.begin(), captures_.end(), [&](const auto& c) { return c.first == pointer; }),
        captures_.end());
}

// Every event may change what is drawn (a pressed button, a swipe's start): each marks the frame.
void Input::FeedPointer(const PointerEvent& e) {
    MarkFrameDirty();
    pointerPosition_ = e.position;
    if (e.kind == PointerEvent::Kind::Down) {
        down_.insert(e.id);
        pointerDown_ = true;
        // If the Up of an earlier press never came, its capture would be found first and steal
        // this press's Move and Up.
        ReleaseCapture(e.id);
        const std::vector<HandlerEntry> handlers = handlers_;
        for (const auto& h : handlers) {
            if (!Registered(h.handler)) continue;  // removed by an earlier handler of this press
            if (Guarded("pointer handler", [&] { return h.handler->OnPointer(e); })) {
                captures_.emplace_back(e.id, h.handler);
                break;
            }
        }
        return;
    }
    if (e.kind == PointerEvent::Kind::Up) {
        down_.erase(e.id);
        // With fingers 1 and 2 down, lifting 1 leaves this true until 2 lifts as well.
        pointerDown_ = !down_.empty();
    }
    if (PointerHandler* target = CaptureOf(e.id)) {
        // Released before the call, so the pointer is free again even if the handler throws.
        if (e.kind == PointerEvent::Kind::Up) ReleaseCapture(e.id);
        Guarded("pointer handler", [&] { return target->OnPointer(e); });
    } else if (e.kind == PointerEvent::Kind::Move && captures_.empty()) {
        // Hover: every handler sees moves while no press is held by a handler.
        const std::vector<HandlerEntry> handlers = handlers_;
        for (const auto& h : handlers)
            if (Registered(h.handler)) Guarded("pointer handler", [&] { return h.handler->OnPointer(e); });
    }
}

void Input::FeedKey(const std::string& key, bool down) {
    MarkFrameDirty();
    if (down) {
        // insert reports false for a key already held, so repeated downs neither set pressed_
        // again nor call the listeners.
        if (held_.insert(key).second) {
            pressed_.insert(key);
            const auto listeners = keyListeners_;
            for (const auto& entry : listeners) Guarded("key listener", [&] { entry.second(key); });
        }
    } else if (held_.erase(key)) {
        // A key tapped within one frame ends up in both pressed_ and released_, though it is no
        // longer held.
        released_.insert(key);
    }
}

void Input::FeedText(const std::string& utf8) {
    MarkFrameDirty();
    const auto listeners = textListeners_;
    for (const auto& entry : listeners) Guarded("text listener", [&] { entry.second(utf8); });
}

void Input::FeedAxis(const std::string& axis, float value) { axes_[axis] = std::clamp(value, -1.0f, 1.0f); }

// Keys and stick are added and then clamped: D with the stick at 0.5 gives 1, A with the stick at
// 0.5 gives -0.5, and A with D cancel out.
float Input::GetAxis(const std::string& axis) const {
    auto held = [&](std::initializer_list<const char*> keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return held_.count(k) > 0; });
    };
    // A value of 0.2 or less in size reads as 0; one just above it passes unscaled.
    auto stick = [&](const char* name) {
        const auto it = axes_.find(name);
        return it != axes_.end() && std::abs(it->second) > kStickDeadZone ? it->second : 0.0f;
    };
    float v = 0;
    if (axis == "Horizontal") {
        if (held({"D", "Right"})) v += 1;
        if (held({"A", "Left"})) v -= 1;
        v += stick("LeftX");
    } else if (axis == "Vertical") {
        if (held({"W", "Up"})) v += 1;
        if (held({"S", "Down"})) v -= 1;
        v += stick("LeftY");
    } else {
        const auto it = axes_.find(axis);
        // Other axes skip the dead zone, and one never fed reads 0.
        v = it != axes_.end() ? it->second : 0.0f;
    }
    return std::clamp(v, -1.0f, 1.0f);
}

// Ids come from a counter shared with the text listeners and start at 1, so an id belongs to one
// list and 0 is free to mean none.
int Input::AddKeyDownListener(KeyListener listener) {
    keyListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Input::RemoveKeyDownListener(int id) {
    keyListeners_.erase(
        std::remove_if(keyListeners_.begin(), keyListeners_.end(), [&](const auto& p) { return p.first == id; }),
        keyListeners_.end());
}

int Input::AddTextListener(TextListener listener) {
    textListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Input::RemoveTextListener(int id) {
    textListeners_.erase(
        std::remove_if(textListeners_.begin(), textListeners_.end(), [&](const auto& p) { return p.first == id; }),
        textListeners_.end());
}

// held_ and down_ are kept: they last until the matching release, not for a frame.
void Input::BeginFrame() {
    pressed_.clear();
    released_.clear();
}

void Input::EndEvents() {
    const std::vector<HandlerEntry> handlers = handlers_;
    for (const auto& h : handlers)
        if (Registered(h.handler)) Guarded("pointer handler", [&] { h.handler->OnInputFrame(); });
}

}  // namespace hx
