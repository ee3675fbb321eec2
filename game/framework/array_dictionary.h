// ArrayDictionary<T>: an insertion-ordered set with membership by a 32-bit key. The scheduler and the
// delayed-call queue keep their actions and entries in it: walking is in order, lookups are by key.
// An action's key folds its hash (target and method); any other element is keyed by its identity.
#pragma once
#include <algorithm>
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
    int Count() const { return static_cast<int>(ts.size()); }
    std::vector<T> ToArray() const { return ts; }
    std::vector<T>& GetList() { return ts; }
    const std::vector<T>& GetList() const { return ts; }

    bool ContainsKey(const T& t) const { return !Keys::Empty(t) && dic.contains(Keys::Key(t)); }

    // The element held under t's key (t itself or one sharing its key), or null.
    const T* Held(const T& t) const {
        if (Keys::Empty(t)) return nullptr;
        auto it = dic.find(Keys::Key(t));
        return it == dic.end() ? nullptr : &it->second;
    }

    void Add(const T& t) {
        if (Keys::Empty(t) || ContainsKey(t)) return;
        ts.push_back(t);
        dic.emplace(Keys::Key(t), t);
    }

    void Remove(const T& t) {
        if (Keys::Empty(t)) return;
        auto it = dic.find(Keys::Key(t));
        // A different element that happens to share the key is not removed: both containers stay in step.
        if (it == dic.end() || !(it->second == t)) return;
        dic.erase(it);
        auto pos = std::find(ts.begin(), ts.end(), t);
        if (pos != ts.end()) ts.erase(pos);
    }

    void RemoveAt(int i) {
        if (i < 0 || i >= Count()) return;
        auto it = dic.find(Keys::Key(ts[i]));
        if (it == dic.end()) return;
        dic.erase(it);
        ts.erase(ts.begin() + i);
    }

    void Clear() {
        ts.clear();
        dic.clear();
    }

private:
    std::vector<T> ts;
    std::unordered_map<int32_t, T> dic;
};
