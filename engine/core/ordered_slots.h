// OrderedSlots<Key, T>: an insertion-ordered list of elements, each held under a key, in which adding and
// removing take constant time. A removal empties the element's place (T{}, which must test false) and the
// list closes up, in order, when it is next read, so a thousand removals between two reads cost one pass over
// the list, not a thousand. Closing up moves elements but never changes which are held or their order, so a
// read may do it on a const list.
#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hx {

template <class Key, class T>
class OrderedSlots {
public:
    size_t size() const { return places_.size(); }
    bool contains(const Key& k) const { return places_.contains(k); }
    // The element held under k, or null; good until the next change.
    const T* find(const Key& k) const {
        auto it = places_.find(k);
        return it == places_.end() ? nullptr : &items_[it->second];
    }
    // Adds t under k at the end; false (and nothing changes) when k is held already.
    bool Add(const Key& k, T t) {
        if (places_.contains(k)) return false;
        // A list that is only ever added to and removed from, never read, still stays within twice its size.
        if (holes_ > 16 && holes_ * 2 > items_.size()) Close();
        places_.emplace(k, items_.size());
        items_.push_back(std::move(t));
        keys_.push_back(k);
        return true;
    }
    bool Remove(const Key& k) {
        auto it = places_.find(k);
        if (it == places_.end()) return false;
        items_[it->second] = T{};
        ++holes_;
        places_.erase(it);
        return true;
    }
    void Clear() {
        items_.clear();
        keys_.clear();
        places_.clear();
        holes_ = 0;
    }
    // The elements in the order they were added, as if every removal had erased its element at once.
    const std::vector<T>& items() const {
        Close();
        return items_;
    }

private:
    void Close() const {
        if (holes_ == 0) return;
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            places_[keys_[i]] = kept;
            if (kept != i) {
                items_[kept] = std::move(items_[i]);
                keys_[kept] = std::move(keys_[i]);
            }
            ++kept;
        }
        items_.resize(kept);
        keys_.resize(kept);
        holes_ = 0;
    }

    mutable std::vector<T> items_;   // empty where one was removed, until the list closes up
    mutable std::vector<Key> keys_;  // each place's key, to place the elements again as the list closes up
    mutable std::unordered_map<Key, size_t> places_;
    mutable size_t holes_ = 0;
};

}  // namespace hx
