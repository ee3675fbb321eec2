/*
 * Files each component under its dynamic type, without duplicates and in the order added.
 */
#include "engine/core/enabled_components.h"

#include <algorithm>

#include "engine/core/component.h"

namespace hx {

void EnabledComponents::Add(Component* c) {
    std::vector<Component*>& list = lists_[std::type_index(typeid(*c))];
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void EnabledComponents::Remove(Component* c) {
    // typeid sees the most derived type only until that type's destructor has finished, so removal
    // must come before then to find the right list.
    auto it = lists_.find(std::type_index(typeid(*c)));
    if (it == lists_.end()) return;
    std::vector<Component*>& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace hx
