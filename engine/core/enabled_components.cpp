#include "engine/core/enabled_components.h"

#include "engine/core/component.h"

namespace hx {

void EnabledComponents::Add(Component* c) {
    List& list = lists_[std::type_index(typeid(*c))];
    if (list.places.contains(c)) return;
    if (list.holes > 16 && list.holes * 2 > list.items.size()) list.Close();
    list.places.emplace(c, list.items.size());
    list.items.push_back(c);
}

void EnabledComponents::Remove(Component* c) {
    auto it = lists_.find(std::type_index(typeid(*c)));
    if (it == lists_.end()) return;
    List& list = it->second;
    auto place = list.places.find(c);
    if (place == list.places.end()) return;
    list.items[place->second] = nullptr;
    ++list.holes;
    list.places.erase(place);
}

void EnabledComponents::List::Close() {
    if (holes == 0) return;
    size_t kept = 0;
    for (Component* c : items) {
        if (!c) continue;
        places[c] = kept;
        items[kept++] = c;
    }
    items.resize(kept);
    holes = 0;
}

}  // namespace hx
