#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace hx {

Input* Input::current() {
    Engine* e = Engine::current();
    return e ? e->Service<Input>() : nullptr;
}

void Input::AddPointerHandler(PointerHandler* handler, int priority) {
    RemovePointerHandler(handler);
    HandlerEntry entry{handler, priority};
    auto pos = std::upper_bound(handlers_.begin(), handlers_.end(), entry,
                                [](const HandlerEntry& a, const HandlerEntry& b) { return a.priority > b.priority; });
    handlers_.insert(pos, entry);
}

void Input::RemovePointerHandler(PointerHandler* handler) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [&](const HandlerEntry& h) { return h.handler == handler; }),
                    handlers_.end());
    if (captured_ == handler) captured_ = nullptr;
}

void Input::FeedPointer(const PointerEvent& e) {
    pointerPosition_ = e.position;
    if (e.kind == PointerEvent::Kind::Down) {
        pointerDown_ = true;
        captured_ = nullptr;
        const std::vector<HandlerEntry> handlers = handlers_;
        for (const auto& h : handlers)
            if (h.handler->OnPointer(e)) {
                captured_ = h.handler;
                break;
            }
        return;
    }
    if (e.kind == PointerEvent::Kind::Up) pointerDown_ = false;
    if (captured_) {
        PointerHandler* target = captured_;
        if (e.kind == PointerEvent::Kind::Up) captured_ = nullptr;
        target->OnPointer(e);
    } else if (e.kind == PointerEvent::Kind::Move) {
        // Hover: every handler sees moves while no press is held.
        const std::vector<HandlerEntry> handlers = handlers_;
        for (const auto& h : handlers) h.handler->OnPointer(e);
    }
}

void Input::FeedKey(const std::string& key, bool down) {
    if (down) {
        if (held_.insert(key).second) {
            pressed_.insert(key);
            const auto listeners = keyListeners_;
            for (const auto& [id, fn] : listeners) fn(key);
        }
    } else if (held_.erase(key)) {
        released_.insert(key);
    }
}

void Input::FeedText(const std::string& utf8) {
    const auto listeners = textListeners_;
    for (const auto& [id, fn] : listeners) fn(utf8);
}

float Input::GetAxis(const std::string& axis) const {
    auto held = [&](std::initializer_list<const char*> keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return held_.count(k) > 0; });
    };
    float v = 0;
    if (axis == "Horizontal") {
        if (held({"D", "Right"})) v += 1;
        if (held({"A", "Left"})) v -= 1;
    } else if (axis == "Vertical") {
        if (held({"W", "Up"})) v += 1;
        if (held({"S", "Down"})) v -= 1;
    }
    return v;
}

int Input::AddKeyDownListener(KeyListener listener) {
    keyListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Input::RemoveKeyDownListener(int id) {
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(),
                                       [&](const auto& p) { return p.first == id; }),
                        keyListeners_.end());
}

int Input::AddTextListener(TextListener listener) {
    textListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Input::RemoveTextListener(int id) {
    textListeners_.erase(std::remove_if(textListeners_.begin(), textListeners_.end(),
                                        [&](const auto& p) { return p.first == id; }),
                         textListeners_.end());
}

void Input::BeginFrame() {
    pressed_.clear();
    released_.clear();
}

void Input::EndEvents() {
    const std::vector<HandlerEntry> handlers = handlers_;
    for (const auto& h : handlers) h.handler->OnInputFrame();
}

}  // namespace hx
