// The script pool: hand-out order, recovery, refusal, the idle margin on the wall clock and the sweep on
// game time.
#include <gtest/gtest.h>

#include "framework/script_pool.h"
#include "resources_test_support.h"

namespace hx::test {
namespace {

// Counts its Init and Clear calls, so a test can tell a reused object from a new one: a reused one
// shows two inits. The text "refuse" makes Init return false, which is how the tests reach the
// pool's refusal path.
class Pooled final : public BaseScriptPool {
public:
    bool Init(const ScriptPoolArgs& objs) override {
        ++inits;
        // The any_cast throws std::bad_any_cast if the first argument holds anything but a
        // std::string.
        arg = objs.empty() ? "" : std::any_cast<std::string>(objs[0]);
        return arg != "refuse";
    }
    void Clear() override {
        ++clears;
        arg.clear();
    }
    // Names its own type's pool, so the call works through a base pointer as well.
    void RecoveryScriptPool() override { ScriptPool<Pooled>::RecoveryObject(this); }
    int inits = 0, clears = 0;
    std::string arg;
};

class Other final : public BaseScriptPool {
public:
    void RecoveryScriptPool() override { ScriptPool<Other>::RecoveryObject(this); }
};

// Wraps the text in a std::string first; a bare const char* would be stored as that type and
// Init's cast would throw.
ScriptPoolArgs Args(const char* s) { return {std::string(s)}; }

// Lists the idle objects in pool order, with null entries kept as null. Indexing the map adds an
// empty list for a type it lacks, so check that a type is absent with count() instead.
std::vector<BaseScriptPool*> IdleList(std::type_index type) {
    std::vector<BaseScriptPool*> out;
    for (const auto& p : PoolData::Instance().m_dPoolIdleCacheDic[type]) out.push_back(p.get());
    return out;
}

// A wall clock the test moves by hand.
class FakeWallClock {
public:
    FakeWallClock() {
        // The function captures this object, so the destructor has to take it out again before the
        // object is gone.
        WallClock::SetForTests([this] { return now; });
    }
    ~FakeWallClock() { WallClock::SetForTests({}); }
    void Advance(double seconds) {
        now += std::chrono::duration_cast<WallClock::time_point::duration>(std::chrono::duration<double>(seconds));
    }
    // Starts 438,000 hours after the clock's epoch, so a time stamp left at zero cannot be
    // mistaken for now.
    WallClock::time_point now = WallClock::time_point(std::chrono::hours(24 * 365 * 50));
};

class ScriptPoolTest : public ::testing::Test {
protected:
    ResourcesWorld world;  // resets the registry
    FakeWallClock wall;
};

TEST_F(ScriptPoolTest, AGivenBackObjectIsHandedOutAgainAndInitialisedAnew) {
    auto first = ScriptPool<Pooled>::GetIdleObject(Args("one"));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsIdle);
    first->RecoveryScriptPool();
    EXPECT_TRUE(first->IsIdle);
    EXPECT_EQ(first->clears, 1);
    // Exact equality works because the fake clock moves only through Advance.
    EXPECT_EQ(first->idleStartTime, wall.now);
    auto again = ScriptPool<Pooled>::GetIdleObject(Args("two"));
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->IsIdle);
    EXPECT_EQ(again->inits, 2);
    EXPECT_EQ(again->arg, "two");
}

TEST_F(ScriptPoolTest, IdleObjectsAreReusedInTheOrderTheyCameBack) {
    auto a = ScriptPool<Pooled>::GetIdleObject();
    auto b = ScriptPool<Pooled>::GetIdleObject();
    b->RecoveryScriptPool();
    a->RecoveryScriptPool();
    // First in, first out: b came back before a and leaves before it.
    EXPECT_EQ(ScriptPool<Pooled>::GetIdleObject(), b);
    EXPECT_EQ(ScriptPool<Pooled>::GetIdleObject(), a);
    EXPECT_NE(ScriptPool<Pooled>::GetIdleObject(), a);  // a new one now
}

TEST_F(ScriptPoolTest, NullIdleEntriesAreSkippedAndStay) {
    auto a = ScriptPool<Pooled>::GetIdleObject();
    ScriptPool<Pooled>::CacheIdleObject(typeid(Pooled), nullptr);
    a->RecoveryScriptPool();
    EXPECT_EQ(ScriptPool<Pooled>::GetIdleObject(), a);
    // The idle list was null, then a. The search steps over the null without removing it, so only
    // the null is left.
    EXPECT_EQ(IdleList(typeid(Pooled)), std::vector<BaseScriptPool*>{nullptr});
}

TEST_F(ScriptPoolTest, ARefusedObjectIsDroppedForGood) {
    auto a = ScriptPool<Pooled>::GetIdleObject();
    a->RecoveryScriptPool();
    // The idle object is taken out before Init refuses it and is not put back, so the caller gets
    // null and the list ends up empty.
    EXPECT_EQ(ScriptPool<Pooled>::GetIdleObject(Args("refuse")), nullptr);
    EXPECT_TRUE(a->IsIdle);
    EXPECT_TRUE(IdleList(typeid(Pooled)).empty());
    auto next = ScriptPool<Pooled>::GetIdleObject();
    // The test still holds a, so its address cannot be reused and a different pointer proves a
    // different object.
    EXPECT_NE(next, a);
}

TEST_F(ScriptPoolTest, OnlyObjectsInUseFromThisPoolAreTakenBack) {
    auto a = ScriptPool<Pooled>::GetIdleObject();
    a->RecoveryScriptPool();
    a->RecoveryScriptPool();  // already idle
    EXPECT_EQ(IdleList(typeid(Pooled)).size(), 1u);
    EXPECT_EQ(a->clears, 1);

    // Made on the stack and never handed out by the pool. Taking it in would leave the pool owning
    // an object that it must not delete.
    Pooled stranger;
    stranger.RecoveryScriptPool();
    ScriptPool<Pooled>::RecoveryObject(nullptr);
    EXPECT_FALSE(stranger.IsIdle);
    EXPECT_EQ(stranger.clears, 0);
    EXPECT_EQ(IdleList(typeid(Pooled)).size(), 1u);
}

TEST_F(ScriptPoolTest, TheIdleMarginIsWallClockAndDefaultsTo200) {
    auto a = ScriptPool<Pooled>::GetIdleObject();
    EXPECT_FALSE(a->IsCanRecovery());  // in use
    a->RecoveryScriptPool();
    wall.Advance(199);
    EXPECT_FALSE(a->IsCanRecovery());
    EXPECT_EQ(a->recoveryTimeMargin, 200);
    wall.Advance(2);
    EXPECT_TRUE(a->IsCanRecovery());

    auto b = ScriptPool<Pooled>::GetIdleObject();
    // The margin belongs to the single object and can be changed after it was handed out.
    b->recoveryTimeMargin = 5;
    b->RecoveryScriptPool();
    wall.Advance(5);
    EXPECT_FALSE(b->IsCanRecovery());  // strictly greater
    wall.Advance(0.01);
    EXPECT_TRUE(b->IsCanRecovery());
}

TEST_F(ScriptPoolTest, TheSweepComesOnceGameTimePasses100SecondsAndDropsStaleIdleObjects) {
    auto stale = ScriptPool<Pooled>::GetIdleObject();
    auto fresh1 = ScriptPool<Pooled>::GetIdleObject();
    auto fresh2 = ScriptPool<Pooled>::GetIdleObject();
    auto busy = ScriptPool<Pooled>::GetIdleObject();
    stale->RecoveryScriptPool();
    // Moves only the wall clock. Idle time is measured on this clock, while the moment of the
    // sweep depends on game time, so the test drives the two apart.
    wall.Advance(150);
    fresh1->RecoveryScriptPool();
    fresh2->RecoveryScriptPool();
    wall.Advance(60);  // stale is 210 s idle, the others 60 s

    PoolData& pool = PoolData::Instance();
    // Tops up to frame 6000 whatever has already run; at 60 frames a second that is 100 s. The
    // sweep needs more than 100 s, so nothing may happen yet.
    world.Frames(6000 - static_cast<int>(Time::frameCount()));  // game time 100.0 s exactly
    EXPECT_FLOAT_EQ(Time::time(), 100.0f);
    EXPECT_EQ(pool.checkTimer, 0.0f);
    EXPECT_EQ(IdleList(typeid(Pooled)).size(), 3u);

    world.Frames(1);
    EXPECT_EQ(pool.checkTimer, Time::time());
    // Only the object idle for 150 + 60 = 210 s is past the 200 s margin. The two at 60 s stay in
    // their order.
    EXPECT_EQ(IdleList(typeid(Pooled)), (std::vector<BaseScriptPool*>{fresh1.get(), fresh2.get()}));
    EXPECT_EQ(pool.m_dPoolUseCacheDic[typeid(Pooled)].count(stale.get()), 0u);
    EXPECT_EQ(pool.m_dPoolUseCacheDic[typeid(Pooled)].count(busy.get()), 1u);
}

TEST_F(ScriptPoolTest, ClearingOneTypeLeavesTheOthers) {
    auto p = ScriptPool<Pooled>::GetIdleObject();
    auto o = ScriptPool<Other>::GetIdleObject();
    auto o2 = ScriptPool<Other>::GetIdleObject();
    p->RecoveryScriptPool();
    o->RecoveryScriptPool();
    ScriptPool<Pooled>::Clear();
    PoolData& pool = PoolData::Instance();
    EXPECT_EQ(pool.m_dPoolIdleCacheDic.count(typeid(Pooled)), 0u);
    EXPECT_EQ(pool.m_dPoolUseCacheDic.count(typeid(Pooled)), 0u);
    EXPECT_EQ(IdleList(typeid(Other)), std::vector<BaseScriptPool*>{o.get()});
    // The use cache lists idle objects too: o is idle and o2 is handed out, and both are counted.
    EXPECT_EQ(pool.m_dPoolUseCacheDic[typeid(Other)].size(), 2u);
    ScriptPool<Other>::ClearAll();
    // The maps themselves must be empty, with no type left behind holding an empty list.
    EXPECT_TRUE(pool.m_dPoolIdleCacheDic.empty());
    EXPECT_TRUE(pool.m_dPoolUseCacheDic.empty());
}

}  // namespace
}  // namespace hx::test
