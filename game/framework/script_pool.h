// The pool of reusable plain objects, kept per concrete type: ScriptPool<T>::GetIdleObject hands out an idle
// object (oldest first) or a new one, initialised with the caller's arguments; the object gives itself back
// through RecoveryScriptPool. Idle objects unused for their margin (wall clock) are dropped by a sweep that
// runs every 100 game seconds from the frame scheduler. The pool owns its objects; callers hold shared_ptrs.
#pragma once
#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Untyped arguments of a hand-out, in the order the pooled type's Init reads them.
using ScriptPoolArgs = std::vector<std::any>;

// The device's date and time. The pool's idle test is the one place that reads it; tests replace it.
class WallClock {
public:
    using time_point = std::chrono::system_clock::time_point;
    static time_point Now();
    static void SetForTests(std::function<time_point()> now);  // empty restores the system clock
};

class IScriptPool {
public:
    virtual ~IScriptPool() = default;
    virtual bool Init(const ScriptPoolArgs& obj) = 0;
    virtual void Clear() = 0;
    virtual void RecoveryScriptPool() = 0;
    virtual bool GetIsIdle() const = 0;
    virtual void SetIsIdle(bool value) = 0;
    virtual WallClock::time_point GetIdleStartTime() const = 0;
    virtual void SetIdleStartTime(WallClock::time_point value) = 0;
    virtual float GetRecoveryTimeMargin() const = 0;
    virtual void SetRecoveryTimeMargin(float value) = 0;
    virtual bool IsCanRecovery() = 0;
};

class BaseScriptPool : public IScriptPool {
public:
    static constexpr float kDefaultRecoveryTimeMargin = 200;  // seconds; a margin of 0 means "not set"

    bool GetIsIdle() const override { return IsIdle; }
    void SetIsIdle(bool value) override { IsIdle = value; }
    WallClock::time_point GetIdleStartTime() const override { return idleStartTime; }
    void SetIdleStartTime(WallClock::time_point value) override { idleStartTime = value; }
    float GetRecoveryTimeMargin() const override { return recoveryTimeMargin; }
    void SetRecoveryTimeMargin(float value) override { recoveryTimeMargin = value; }
    // Idle for longer than the margin (strictly); a margin of 0 becomes 200 and stays so.
    bool IsCanRecovery() override;
    bool Init(const ScriptPoolArgs&) override { return true; }
    void Clear() override {}
    void RecoveryScriptPool() override {}

    bool IsIdle = false;
    WallClock::time_point idleStartTime = WallClock::time_point::min();
    float recoveryTimeMargin = 0;
};

// The one registry behind every ScriptPool<T>.
class PoolData {
public:
    static constexpr float kCheckInterval = 100;  // game seconds between sweeps

    // Made on first use; making it registers CheckScript with the frame scheduler, for the rest of the run.
    static PoolData& Instance();

    void CheckScript();          // per frame: sweep when more than 100 game seconds passed since the last
    void CheckRecoveryScript();  // drop every idle object whose IsCanRecovery() holds, keeping the others' order

    float checkTimer = 0;
    // The use table: every object ever handed out, per type, by identity. Kept across recovery.
    std::unordered_map<std::type_index, std::unordered_map<const void*, std::shared_ptr<BaseScriptPool>>>
        m_dPoolUseCacheDic;
    // Idle objects per type, oldest first. May hold null entries, which hand-out skips.
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<BaseScriptPool>>> m_dPoolIdleCacheDic;
    std::recursive_mutex usingCacheLocker;

    // Empties both tables, puts checkTimer back to 0 and registers the check with the scheduler again
    // (tests reset the scheduler between cases).
    static void ResetForTests();

private:
    PoolData();
    static inline PoolData* poolData = nullptr;
};

template <class T>
class ScriptPool {
public:
    ScriptPool() = delete;

    static std::shared_ptr<T> GetIdleObject() { return GetIdleObject(typeid(T), {}); }
    static std::shared_ptr<T> GetIdleObject(const ScriptPoolArgs& objs) { return GetIdleObject(typeid(T), objs); }

    static std::shared_ptr<T> GetIdleObject(std::type_index type, const ScriptPoolArgs& objs) {
        PoolData& pool = PoolData::Instance();
        std::lock_guard lock(pool.usingCacheLocker);
        std::shared_ptr<T> t = pool.m_dPoolIdleCacheDic.count(type) ? GetIdleCahceObject(type) : CreateNewObject();
        // A refused object is dropped: neither idle again nor newly recorded as in use.
        if (!t->Init(objs)) return nullptr;
        CacheUseObject(type, t);
        t->IsIdle = false;
        return t;
    }

    // The first non-null idle object of the type (removed from the list), or a new one.
    static std::shared_ptr<T> GetIdleCahceObject(std::type_index type) {
        PoolData& pool = PoolData::Instance();
        auto it = pool.m_dPoolIdleCacheDic.find(type);
        if (it != pool.m_dPoolIdleCacheDic.end()) {
            auto& list = it->second;
            for (size_t i = 0; i < list.size(); ++i) {
                if (auto typed = std::dynamic_pointer_cast<T>(list[i])) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    return typed;
                }
            }
        }
        return CreateNewObject();
    }

    static std::shared_ptr<T> CreateNewObject() { return std::make_shared<T>(); }

    static void CacheUseObject(std::type_index type, const std::shared_ptr<T>& t) {
        PoolData::Instance().m_dPoolUseCacheDic[type][t.get()] = t;
    }

    static void CacheIdleObject(std::type_index type, const std::shared_ptr<T>& t) {
        PoolData::Instance().m_dPoolIdleCacheDic[type].push_back(t);
    }

    static void RecoveryObject(T* t) {
        if (t) RecoveryObject(typeid(T), t);
    }

    // Only an object this pool handed out, and only once until it is handed out again.
    static void RecoveryObject(std::type_index type, T* t) {
        if (!t || t->IsIdle) return;
        PoolData& pool = PoolData::Instance();
        std::lock_guard lock(pool.usingCacheLocker);
        auto use = pool.m_dPoolUseCacheDic.find(type);
        if (use == pool.m_dPoolUseCacheDic.end()) return;
        auto entry = use->second.find(static_cast<const void*>(t));
        if (entry == use->second.end()) return;
        auto typed = std::dynamic_pointer_cast<T>(entry->second);
        if (!typed) return;
        t->Clear();
        t->IsIdle = true;
        t->idleStartTime = WallClock::Now();
        CacheIdleObject(type, typed);
    }

    static void Clear() {
        PoolData& pool = PoolData::Instance();
        pool.m_dPoolIdleCacheDic.erase(typeid(T));
        pool.m_dPoolUseCacheDic.erase(typeid(T));
    }

    static void ClearAll() {
        PoolData& pool = PoolData::Instance();
        pool.m_dPoolIdleCacheDic.clear();
        pool.m_dPoolUseCacheDic.clear();
    }
};
