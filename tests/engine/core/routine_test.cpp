/*
 * Runs coroutines on a host component and checks when they resume. A test starts a routine and
 * steps the engine, and the routine reports through Mark, which stores a label with the real time.
 * The order and spacing of those entries, with the routine count or handle, show what ran; the
 * last test counts fixed steps instead.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace hx;

namespace {

class Host : public ComponentOf<Host> {};

class RoutineTest : public ::testing::Test {
public:
    Engine engine;  // exact clock: 1/60 s a frame
    Host* host = engine.scene().CreateObject("host")->AddComponent<Host>();
    std::vector<std::pair<std::string, float>> log;
    void Mark(const std::string& what) { log.emplace_back(what, Time::realtimeSinceStartup()); }
};

TEST_F(RoutineTest, WaitsOnBothClocksAndTimeScale) {
    // Takes the fixture as a parameter because a coroutine frame keeps its own copy of parameters,
    // while captures would stay in the lambda object.
    auto r = [](RoutineTest* t) -> Routine {
        co_await WaitForSeconds{0.5f};
        t->Mark("game");
        co_await WaitForSecondsRealtime{0.5f};
        t->Mark("real");
    };
    Time::SetTimeScale(0.5f);
    host->StartRoutine(r(this));
    // 200 frames are 3.33 s of real time, beyond the 1.5 s the two waits need together.
    engine.RunFrames(200);
    ASSERT_EQ(log.size(), 2u);
    // 0.5 s of game time at scale 0.5 is 1 s of real time; then 0.5 s of real time.
    EXPECT_NEAR(log[0].second, 1.0f, 1.0f / 60 + 1e-4f);
    EXPECT_NEAR(log[1].second - log[0].second, 0.5f, 1.0f / 60 + 1e-4f);
}

TEST_F(RoutineTest, NestedRoutineAndConditionAndStop) {
    bool flag = false;
    auto inner = [](RoutineTest* t) -> Routine {
        co_await NextFrame{};
        t->Mark("inner");
    };
    auto outer = [](RoutineTest* t, bool* f, auto innerFn) -> Routine {
        co_await innerFn(t);
        t->Mark("after-inner");
        co_await WaitUntil{[f] { return *f; }};
        t->Mark("flag");
    };
    RoutineHandle h = host->StartRoutine(outer(this, &flag, inner));
    engine.RunFrames(3);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, "inner");
    EXPECT_EQ(log[1].first, "after-inner");
    // The flag is still false, so outer is held in its WaitUntil.
    EXPECT_TRUE(engine.routines().IsRunning(h));
    flag = true;
    engine.Step();
    EXPECT_EQ(log.back().first, "flag");
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST_F(RoutineTest, DestroyedHostStopsItsRoutines) {
    auto r = [](RoutineTest* t) -> Routine {
        co_await WaitForSeconds{0.1f};
        t->Mark("late");
    };
    host->StartRoutine(r(this));
    engine.scene().Destroy(host->gameObject());
    // 20 frames are a third of a second, well past the 0.1 s wait, so a surviving routine would
    // have logged "late".
    engine.RunFrames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.routines().Count(), 0u);
}

// Sixty frames give only 50 calls, so at least ten frames run no fixed step.
TEST_F(RoutineTest, FixedStepsFollowGameTime) {
    struct Counter : ComponentOf<Counter> {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = engine.scene().CreateObject("c")->AddComponent<Counter>();
    engine.RunFrames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(c->fixed, 50);
}

}  // namespace
