// ArrayDictionary<T>: an insertion-ordered set with membership by a 32-bit key. The scheduler and the
// delayed-call queue keep their actions and entries in it: walking is in order, lookups are by key.
// An action's key folds its hash (target and method); any other element is keyed by its identity.
// Adding and removing take constant time (hx::OrderedSlots).
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/ordered_slots.h"

namespace array_dictionary_detail {

inline int32_t Fold(uint64_t h) { return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32))); }

template <class T>
struct KeyOf;

template <class... A>
struct KeyOf<hx::Action<A...>> {
    static bool Empty(const hx::Action<A...>& a) { return a.IsEmpty(); }
    static int32_t Key(const hx::Action<A...>& a) { return Fold(a.Hash()); }
};

template <class U>
struct KeyOf<std::shared_ptr<U>> {
    static bool Empty(const std::shared_ptr<U>& p) { return !p; }
    static int32_t Key(const std::shared_ptr<U>& p) { return Fold(reinterpret_cast<uintptr_t>(p.get())); }
};

template <class U>
struct KeyOf<U*> {
    static bool Empty(U* p) { return !p; }
    static int32_t Key(U* p) { return Fold(reinterpret_cast<uintptr_t>(p)); }
};

}  // namespace array_dictionary_detail

template <class T>
class ArrayDictionary {
    using Keys = array_dictionary_detail::KeyOf<T>;

public:
    int Count() const { return static_cast<int>(slots.size()); }
    std::vector<T> ToArray() const { return slots.items(); }
    const std::vector<T>& GetList() const { return slots.items(); }

    bool ContainsKey(const T& t) const { return !Keys::Empty(t) && slots.contains(Keys::Key(t)); }

    // The element held under t's key (t itself, or another sharing the key), or null.
    const T* Held(const T& t) const { return Keys::Empty(t) ? nullptr : slots.find(Keys::Key(t)); }

    void Add(const T& t) {
        if (!Keys::Empty(t)) slots.Add(Keys::Key(t), t);
    }

    void Remove(const T& t) {
        // A different element that happens to share the key is not removed.
        if (const T* held = Held(t); held && *held == t) slots.Remove(Keys::Key(t));
    }

    void RemoveAt(int i) {
        if (i >= 0 && i < Count()) slots.Remove(Keys::Key(GetList()[static_cast<size_t>(i)]));
    }

    void Clear() { slots.Clear(); }

private:
    hx::OrderedSlots<int32_t, T> slots;
};
