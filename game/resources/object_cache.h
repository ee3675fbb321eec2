// ObjectCache<T>: a time- and size-bounded cache of parked entries, one list per T, oldest first. Entries are
// taken out by key; every 30th frame the entries older than destroyDelay (game time) are destroyed, and
// parking beyond maxSize destroys the oldest at once. Strong entries survive the delay sweep and Clear(false)
// but not the size limit.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "engine/core/action.h"
#include "engine/core/time.h"
#include "framework/tick.h"

class ICache {
public:
    virtual ~ICache() = default;
    virtual bool isStrong() const = 0;
    virtual const std::string& key() const = 0;
    virtual void Destroy() = 0;
};

template <class T>
class ObjectCache {
public:
    ObjectCache() = delete;

    struct Node {
        std::shared_ptr<T> data;
        float time = 0;  // game time when parked
    };
    using List = std::list<Node>;

    static constexpr int kSweepEveryFrames = 30;

    static int GetSize() { return static_cast<int>(S().llist.size()); }

    static bool Has(const std::string& cacheKey) {
        for (const Node& n : S().llist)
            if (n.data && n.data->key() == cacheKey) return true;
        return false;
    }

    // The oldest entry with that key, taken out without being destroyed; null when there is none.
    static std::shared_ptr<T> Get(const std::string& cacheKey) {
        List& list = S().llist;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->data && it->data->key() == cacheKey) {
                std::shared_ptr<T> data = std::move(it->data);
                list.erase(it);
                return data;
            }
        }
        return nullptr;
    }

    static void Recycle(std::shared_ptr<T> item) {
        State& s = S();
        s.llist.push_back(Node{std::move(item), hx::Time::time()});
        while (s.llist.size() > s.maxSize) Remove(s.llist.begin());
    }

    static void Remove(typename List::iterator where) {
        std::shared_ptr<T> data = std::move(where->data);
        S().llist.erase(where);
        if (data) data->Destroy();
    }

    static void Clear(bool isClearStrong) {
        List& list = S().llist;
        for (auto it = list.begin(); it != list.end();) {
            auto next = std::next(it);
            if (isClearStrong || !it->data || !it->data->isStrong()) Remove(it);
            it = next;
        }
    }

    // The delay sweep; registered with the scheduler when the cache is first used.
    static void Update() {
        State& s = S();
        if (++s._tempCount < kSweepEveryFrames) return;
        s._tempCount %= kSweepEveryFrames;
        const float now = hx::Time::time();
        for (auto it = s.llist.begin(); it != s.llist.end();) {
            if (!(now - it->time > s.destroyDelay)) break;  // every later entry is younger
            auto next = std::next(it);
            if (!it->data || !it->data->isStrong()) Remove(it);
            it = next;
        }
    }

    static uint32_t maxSize() { return S().maxSize; }
    static void SetMaxSize(uint32_t size) { S().maxSize = size; }
    static float destroyDelay() { return S().destroyDelay; }
    static void SetDestroyDelay(float seconds) { S().destroyDelay = seconds; }
    static const List& llist() { return S().llist; }

    // Forgets every entry without destroying it, restores the defaults and registers the sweep again
    // (tests reset the scheduler between cases).
    static void ResetForTests() {
        State& s = S();
        s.llist.clear();
        s.maxSize = 200;
        s.destroyDelay = 30;
        s._tempCount = 0;
        Tick::AddUpdate(hx::Action<>::Function(&ObjectCache::Update));
    }

private:
    struct State {
        List llist;
        uint32_t maxSize = 200;
        float destroyDelay = 30;
        int _tempCount = 0;
        State() { Tick::AddUpdate(hx::Action<>::Function(&ObjectCache::Update)); }
    };
    static State& S() {
        static State state;
        return state;
    }
};
