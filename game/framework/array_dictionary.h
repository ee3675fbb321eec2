// ArrayDictionary<T>: an insertion-ordered set with membership by a 32-bit key. The scheduler and the
// delayed-call queue keep their actions and entries in it: walking is in order, lookups are by key.
// An action's key folds its hash (target and method); any other element is keyed by its identity.
// Removal takes constant time: the element's place is left empty and the list closes up when it is next
// read, so a thousand removals between two walks cost one pass over the list, not a thousand.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/action.h"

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
    int Count() const { return static_cast<int>(dic.size()); }
    std::vector<T> ToArray() const {
        Close();
        return ts;
    }
    std::vector<T>& GetList() {
        Close();
        return ts;
    }
    const std::vector<T>& GetList() const {
        Close();
        return ts;
    }

    bool ContainsKey(const T& t) const { return !Keys::Empty(t) && dic.contains(Keys::Key(t)); }

    // The element held under t's key (t itself or one sharing its key), or null.
    const T* Held(const T& t) const {
        if (Keys::Empty(t)) return nullptr;
        auto it = dic.find(Keys::Key(t));
        return it == dic.end() ? nullptr : &it->second.element;
    }

    void Add(const T& t) {
        if (Keys::Empty(t) || ContainsKey(t)) return;
        // A list that is only ever added to and removed from, never read, still stays within twice its size.
        if (holes > 16 && holes * 2 > ts.size()) Close();
        dic.emplace(Keys::Key(t), Slot{t, ts.size()});
        ts.push_back(t);
    }

    void Remove(const T& t) {
        if (Keys::Empty(t)) return;
        auto it = dic.find(Keys::Key(t));
        // A different element that happens to share the key is not removed: both containers stay in step.
        if (it == dic.end() || !(it->second.element == t)) return;
        Vacate(it);
    }

    void RemoveAt(int i) {
        Close();
        if (i < 0 || i >= Count()) return;
        auto it = dic.find(Keys::Key(ts[static_cast<size_t>(i)]));
        if (it == dic.end()) return;
        Vacate(it);
    }

    void Clear() {
        ts.clear();
        dic.clear();
        holes = 0;
    }

private:
    struct Slot {
        T element;
        size_t place;  // in ts, until the list next closes up
    };

    void Vacate(typename std::unordered_map<int32_t, Slot>::iterator it) {
        ts[it->second.place] = T{};
        ++holes;
        dic.erase(it);
    }

    // Closes up the places removals left empty, keeping the order. Reading the list calls it, so the list is
    // read as it would be had every removal erased its element at once.
    void Close() const {
        if (holes == 0) return;
        size_t kept = 0;
        for (T& t : ts) {
            if (Keys::Empty(t)) continue;
            dic.find(Keys::Key(t))->second.place = kept;
            if (&ts[kept] != &t) ts[kept] = std::move(t);
            ++kept;
        }
        ts.resize(kept);
        holes = 0;
    }

    // Mutable: closing up changes where elements stand, never which are held or their order.
    mutable std::vector<T> ts;
    mutable std::unordered_map<int32_t, Slot> dic;
    mutable size_t holes = 0;
};
