// The enabled components of one scene, one list per concrete type that asks for one (HX_LISTED_WHEN_ENABLED),
// each in the order its components were enabled. The scene keeps it as components enable, disable and are
// destroyed, so a list dies with its scene; Scene::Enabled<T>() reads one type's list as T pointers.
// Adding and removing take constant time (OrderedSlots): an arena's projectiles and effects come and go by the
// hundred a second.
#pragma once
#include <cstddef>
#include <iterator>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ordered_slots.h"

namespace hx {

class Component;

// One type's list, read as T*. It reads the list as it is, so code that enables or disables components of
// that type while walking it copies it first (ToVector); a place emptied meanwhile is stepped over.
template <class T>
class EnabledView {
public:
    using List = std::vector<Component*>;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;
        Iterator() = default;
        Iterator(List::const_iterator it, List::const_iterator end) : it_(it), end_(end) { Skip(); }
        T* operator*() const { return static_cast<T*>(*it_); }
        Iterator& operator++() {
            ++it_;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& o) const { return it_ == o.it_; }

    private:
        void Skip() {
            while (it_ != end_ && !*it_) ++it_;
        }
        List::const_iterator it_{}, end_{};
    };

    explicit EnabledView(const List* list) : list_(list) {}
    Iterator begin() const { return list_ ? Iterator(list_->begin(), list_->end()) : Iterator(); }
    Iterator end() const { return list_ ? Iterator(list_->end(), list_->end()) : Iterator(); }
    size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    T* operator[](size_t i) const { return static_cast<T*>((*list_)[i]); }
    std::vector<T*> ToVector() const { return {begin(), end()}; }

private:
    const List* list_;  // null while no component of the type has been enabled
};

class EnabledComponents {
public:
    // By the component's own (most derived) type; adding twice keeps the first place.
    void Add(Component* c);
    void Remove(Component* c);
    void Clear() { lists_.clear(); }

    template <class T>
    EnabledView<T> Of() const {
        auto it = lists_.find(std::type_index(typeid(T)));
        return EnabledView<T>(it == lists_.end() ? nullptr : &it->second.items());
    }

private:
    std::unordered_map<std::type_index, OrderedSlots<const Component*, Component*>> lists_;
};

}  // namespace hx
