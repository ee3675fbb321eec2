#include "framework/script_pool.h"

#include "engine/core/time.h"
#include "framework/tick.h"

namespace {
std::function<WallClock::time_point()>& WallClockOverride() {
    static std::function<WallClock::time_point()> now;
    return now;
}

double Seconds(WallClock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }
}  // namespace

WallClock::time_point WallClock::Now() {
    const auto& now = WallClockOverride();
    return now ? now() : std::chrono::system_clock::now();
}

void WallClock::SetForTests(std::function<time_point()> now) { WallClockOverride() = std::move(now); }

bool BaseScriptPool::IsCanRecovery() {
    if (!IsIdle) return false;
    // In double seconds: the "never" start time must not overflow an integer duration.
    const double elapsed = Seconds(WallClock::Now()) - Seconds(idleStartTime);
    if (recoveryTimeMargin == 0) recoveryTimeMargin = kDefaultRecoveryTimeMargin;
    return elapsed > recoveryTimeMargin;
}

PoolData::PoolData() { Tick::AddUpdate(hx::Action<>(this, &PoolData::CheckScript)); }

PoolData& PoolData::Instance() {
    if (!poolData) poolData = new PoolData();  // lives for the rest of the run
    return *poolData;
}

void PoolData::CheckScript() {
    const float now = hx::Time::time();
    if (now - checkTimer > kCheckInterval) {
        checkTimer = now;
        CheckRecoveryScript();
    }
}

void PoolData::CheckRecoveryScript() {
    std::lock_guard lock(usingCacheLocker);  // released on the way out, exceptions included
    for (auto& [type, list] : m_dPoolIdleCacheDic) {
        auto& used = m_dPoolUseCacheDic[type];
        for (size_t i = 0; i < list.size();) {
            if (list[i] && list[i]->IsCanRecovery()) {
                // Dropped for good: it leaves the use table too, so that it is freed.
                used.erase(list[i].get());
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
}

void PoolData::ResetForTests() {
    PoolData& pool = Instance();
    pool.m_dPoolIdleCacheDic.clear();
    pool.m_dPoolUseCacheDic.clear();
    pool.checkTimer = 0;
    Tick::AddUpdate(hx::Action<>(&pool, &PoolData::CheckScript));
}
