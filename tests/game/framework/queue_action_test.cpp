/*
 * Checks QueueAction, which spreads queued calls over frames. Each action has one entry with its
 * pending arguments and a time budget in seconds, and entries are served in the order they were
 * made. Frame() steps the engine and then runs the scheduler, whose update pass serves the queue,
 * so the first call falls in frame 1. Queue and scheduler are static state that the fixture
 * resets.
 */
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "framework_fixture.h"

namespace {

using QueueActionTest = FrameworkTest;

TEST_F(QueueActionTest, BudgetZeroMakesOneCallPerPassAndHooksIntoTheScheduler) {
    Recorder r;
    EXPECT_EQ(Tick::updateCount(), 0);
    QueueAction::AddCallback(r.i(), 1, 0);
    QueueAction::AddCallback(r.i(), 2, 0);
    QueueAction::AddCallback(r.i(), 3, 0);
    // The first call hooks the queue into the scheduler; the later ones share that hook.
    EXPECT_EQ(Tick::updateCount(), 1);
    Frames(4);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Int1", "Int2", "Int3"}));
    EXPECT_EQ(r.frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(QueueAction::Count(), 0);
}

TEST_F(QueueActionTest, EntriesAreServedOneAfterTheOther) {
    Recorder r;
    const int a = QueueAction::AddCallback(r.i(), 1, 0);
    const int b = QueueAction::AddCallback<int, std::string>({&r, &Recorder::IntText}, 9, "b", 0);
    EXPECT_EQ(QueueAction::AddCallback(r.i(), 2, 0), a);  // the existing entry
    EXPECT_NE(a, b);
    Frames(4);
    // The 2 was queued after the 9 but joined the older entry, and that entry is emptied before
    // the next one gets its turn.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Int1", "Int2", "IntText9b"}));
}

TEST_F(QueueActionTest, ALargerBudgetServesEveryPendingCallInOneFrame) {
    Recorder r;
    QueueAction::AddCallback(r.i(), 1, 0);
    QueueAction::AddCallback(r.i(), 2, 5);  // the entry's budget becomes 5 s
    Frame();
    // Had the budget stayed 0, the second call would have waited for frame 2.
    EXPECT_EQ(r.frames, (std::vector<int>{1, 1}));
}

TEST_F(QueueActionTest, ACallLongerThanTheBudgetEndsTheFramesWork) {
    std::vector<int> frames;
    auto slow = hx::Action<int>::Lambda([&](int) {
        frames.push_back(frame());
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    });
    // The budget is 1 ms and a call takes at least 3 ms. A call that has begun is never cut short;
    // the overrun only keeps the next one out of that frame.
    for (int v = 0; v < 3; ++v) QueueAction::AddCallback(slow, v, 0.001f);
    Frames(3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

TEST_F(QueueActionTest, CallsQueuedWhileServedJoinTheRun) {
    Recorder r;
    hx::Action<int> self;
    // Captured by reference, because the lambda has to queue the very action it is stored in. 1
    // queues 2, 2 queues 3, and 3 stops the run, all within one frame's budget of 1 s.
    self = hx::Action<int>::Lambda([&](int v) {
        r.Note("v" + std::to_string(v));
        if (v < 3) QueueAction::AddCallback(self, v + 1, 1);
    });
    QueueAction::AddCallback(self, 1, 1);
    Frame();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"v1", "v2", "v3"}));
}

TEST_F(QueueActionTest, RemovedEntriesLoseTheirPendingCalls) {
    Recorder r;
    const int id = QueueAction::AddCallback(r.i(), 1, 0);
    QueueAction::AddCallback(r.i(), 2, 0);
    QueueAction::AddCallback<int, int, int>({&r, &Recorder::Three}, 1, 2, 3, 0);
    // Drops the pending 1 and 2 together with the entry, which puts Three in front. The 5 queued
    // next gets a new entry behind it.
    QueueAction::RemoveCallback(id);
    const int again = QueueAction::AddCallback(r.i(), 5, 0);
    EXPECT_NE(again, id);                // a new entry, at the end of the queue
    QueueAction::RemoveCallback(r.a());  // no plain entry of that action: nothing
    Frames(3);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Three123", "Int5"}));

    // Neither of these calls runs: removal by action drops the 6 and Clear drops the 7, so the
    // record stays at two.
    QueueAction::AddCallback(r.i(), 6, 0);
    QueueAction::RemoveCallback(r.i());
    QueueAction::AddCallback(r.i(), 7, 0);
    QueueAction::Clear();
    Frames(2);
    EXPECT_EQ(r.calls.size(), 2u);
}

TEST_F(QueueActionTest, AFailingCallLeavesTheQueueLoggedAndNothingElseStops) {
    std::vector<int> attempts;
    auto flaky = hx::Action<int>::Lambda([&](int v) {
        attempts.push_back(v);
        // A failing call is not tried again: 1 is attempted once and 2 follows in the next frame.
        if (v == 1) throw std::runtime_error("first try");
    });
    Recorder r;
    QueueAction::AddCallback(flaky, 1, 0);
    QueueAction::AddCallback(flaky, 2, 0);
    // A scheduler callback beside the queue. That it runs in frames 1 and 2 shows that the
    // exception does not leave the queue's own pass.
    Tick::AddCallback(r.a(), 0, 2);
    hx::LogCapture log;
    Frames(3);
    EXPECT_EQ(attempts, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.frames, (std::vector<int>{1, 2}));
    EXPECT_EQ(QueueAction::Count(), 0);
    const std::vector<std::string> errors = log.Lines(hx::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("QueueAction: ")) << errors[0];
    EXPECT_TRUE(errors[0].ends_with(" failed: first try; the call leaves the queue")) << errors[0];
}

TEST_F(QueueActionTest, ADeadEntryIsDroppedAndANewObjectAtTheSameAddressQueuesAfresh) {
    SameAddress slot;
    Recorder r;
    QueueAction::AddCallback(r.i(), 1, 0);  // in front, so the dead entry is not the one being served
    QueueAction::AddCallback<int>({slot.get(), &Reborn::HitInt}, 1, 0);
    QueueAction::AddCallback<int>({slot.get(), &Reborn::HitInt}, 2, 0);
    // The address now belongs to another object. If entries were matched by address alone, the 3
    // would join the dead entry and fresh would be called three times instead of once.
    Reborn* fresh = slot.Renew();
    QueueAction::AddCallback<int>({fresh, &Reborn::HitInt}, 3, 0);
    Frames(3);
    EXPECT_EQ(fresh->calls, 1);  // its own call, none of the dead one's
    EXPECT_EQ(QueueAction::Count(), 0);

    QueueAction::AddCallback(r.i(), 4, 0);
    QueueAction::AddCallback<int>({fresh, &Reborn::HitInt}, 5, 0);
    slot.Renew();
    // With budget 0 this pass makes just the one call for 4, so the dead entry has to be dropped
    // without waiting for its turn.
    Frame();
    EXPECT_EQ(QueueAction::Count(), 0);  // the dead entry behind the front one is gone too
}

TEST_F(QueueActionTest, OnTTTLogsTheCounts) {
    Recorder r;
    QueueAction::AddCallback(r.i(), 1, 0);
    hx::LogCapture log;
    QueueAction::OnTTT();
    EXPECT_EQ(log.Lines(hx::LogLevel::Error), (std::vector<std::string>{"1   000000  ", "1     11111111   "}));
}

}  // namespace
