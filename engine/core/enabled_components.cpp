/*
 * Files each component under its dynamic type, so adding and removing through a base pointer reach
 * the same list.
 */
#include "engine/core/enabled_components.h"

#include "engine/core/component.h"

namespace hx {

void EnabledComponents::Add(Component* c) { lists_[std::type_index(typeid(*c))].Add(c, c); }

void EnabledComponents::Remove(Component* c) {
    auto it = lists_.find(std::type_index(typeid(*c)));
    if (it != lists_.end()) it->second.Remove(c);
}

}  // namespace hx
