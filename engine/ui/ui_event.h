// UiEvent<Args...>: the listeners of a widget event (a button's click, a toggle's value change). Listeners
// are Actions, called in the order added; the same action may be added twice and then runs twice.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/action.h"

namespace hx {

template <class... A>
class UiEvent {
public:
    void AddListener(Action<A...> listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    // Removes every listener equal to `listener` (same target and method).
    void RemoveListener(const Action<A...>& listener) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Listeners added or removed by a listener take effect from the next call.
    void Invoke(A... args) const {
        const std::vector<Action<A...>> due = listeners_;
        for (const auto& l : due) l(args...);
    }

private:
    std::vector<Action<A...>> listeners_;
};

}  // namespace hx
