// CallbackList<Args...>: the subscribers of one input event (a gesture, a joystick callback). Subscribers are
// hx::Action values, so a method subscribed twice is held once and a fresh action of the same method and
// target unsubscribes it. Invoking walks a copy, so a subscriber may add or remove others while it runs;
// a subscriber whose target component has been destroyed is skipped.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/action.h"

namespace hx {

template <class... A>
class CallbackList {
public:
    void Add(const Action<A...>& action) {
        if (!action || Contains(action)) return;
        actions_.push_back(action);
    }
    void Remove(const Action<A...>& action) {
        actions_.erase(std::remove(actions_.begin(), actions_.end(), action), actions_.end());
    }
    bool Contains(const Action<A...>& action) const {
        return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
    }
    size_t Count() const { return actions_.size(); }
    void Clear() { actions_.clear(); }

    void Invoke(A... args) const {
        const std::vector<Action<A...>> due = actions_;
        for (const auto& action : due) action(args...);
    }

private:
    std::vector<Action<A...>> actions_;
};

}  // namespace hx
