// Corla::SafeTimer on real time.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/safe_timer.h"
#include "resources_test_support.h"

namespace hx::test {
namespace {

class SafeTimerTest : public ::testing::Test {
protected:
    // Turns seconds into frames at 60 per second; adding 0.5 rounds to the nearest whole frame
    // instead of cutting off.
    void Seconds(float s) { world.Frames(static_cast<int>(s * 60 + 0.5f)); }
    ResourcesWorld world;
    std::shared_ptr<Corla::SafeTimer> timer = ScriptPool<Corla::SafeTimer>::GetIdleObject();
};

TEST_F(SafeTimerTest, StartCountsDownOnRealTime) {
    timer->Start(2);
    Seconds(1);
    EXPECT_FALSE(timer->IsOK());
    EXPECT_NEAR(timer->Percent(), 0.5f, 1e-4f);
    EXPECT_NEAR(timer->SurplusTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(timer->SurplusTimePercentage(), 0.5f, 1e-4f);
    Seconds(1);
    EXPECT_TRUE(timer->IsOK());
    Seconds(1);
    // A second past the end, both fractions stay at their limits, while SurplusTime goes on below
    // zero.
    EXPECT_EQ(timer->Percent(), 1.0f);
    EXPECT_EQ(timer->SurplusTimePercentage(), 0.0f);
    EXPECT_LT(timer->SurplusTime(), 0.0f);
}

TEST_F(SafeTimerTest, TheTimeScaleDoesNotTouchIt) {
    Time::SetTimeScale(0.25f);
    timer->Start(1);
    Seconds(1);
    EXPECT_TRUE(timer->IsOK());
    // The scale is static, so it is put back for later tests. The check above is an EXPECT, which
    // lets a failing run still get here.
    Time::SetTimeScale(1);
}

TEST_F(SafeTimerTest, StartingPartWayAndInitForms) {
    // The second argument is time already spent: 10 - 4 leaves 6.
    timer->Start(10, 4);
    EXPECT_NEAR(timer->SurplusTime(), 6.0f, 1e-4f);
    timer->Start(10, -3);  // no negative head start
    EXPECT_NEAR(timer->SurplusTime(), 10.0f, 1e-4f);

    timer->Init(5, 2);
    EXPECT_NEAR(timer->SurplusTime(), 3.0f, 1e-4f);
    // A zero duration completes the timer but does not overwrite the stored 5.
    timer->Init(0, 0);
    EXPECT_TRUE(timer->IsOK());
    EXPECT_EQ(timer->m_fDurSec, 5.0f);  // left as it was
}

TEST_F(SafeTimerTest, StoppedTimersReportNothing) {
    timer->Start(1);
    timer->Stop();
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_FALSE(timer->IsOK());
    // A fixed value for a stopped timer. An overdue one is negative too, so use IsRunning to tell
    // them apart.
    EXPECT_EQ(timer->SurplusTime(), -1.0f);
    EXPECT_EQ(timer->SurplusTimePercentage(), 0.0f);
}

TEST_F(SafeTimerTest, OnceUpItStaysUpUntilRestarted) {
    timer->Start(1);
    Seconds(1);
    ASSERT_TRUE(timer->IsOK());
    // Completion is remembered once IsOK has seen it: the elapsed time is now about -4 s, yet the
    // timer stays up until Reset.
    timer->OnResetStartTime(-5);  // start moved later
    EXPECT_TRUE(timer->IsOK());
    timer->Reset();
    EXPECT_FALSE(timer->IsOK());
    timer->OnResetStartTime(1);  // moved forward by a second
    EXPECT_TRUE(timer->IsOK());
}

TEST_F(SafeTimerTest, ZeroDurationIsAlwaysComplete) {
    // Not started yet, with duration 0: the fraction is defined as 1 rather than 0 divided by 0.
    EXPECT_EQ(timer->Percent(), 1.0f);
    timer->SetTimeOK();
    EXPECT_TRUE(timer->IsOK());
    EXPECT_EQ(timer->m_fStartSec, 0.0f);
}

TEST_F(SafeTimerTest, ShowTimeInfoWritesStartAndDuration) {
    timer->Start(2.5f);
    // Sets the start to 0, which gives the logged line a fixed first number instead of the current
    // time.
    timer->SetTimeOK();
    LogCapture log;
    timer->ShowTimeInfo();
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"0    开始时间  持续时间 2.5"});
}

TEST_F(SafeTimerTest, GivenBackItIsClearedAndHandedOutAgain) {
    timer->Start(3);
    // Kept to recognise the object: the pool must clear it and then hand out this same one again.
    Corla::SafeTimer* raw = timer.get();
    timer->RecoveryScriptPool();
    EXPECT_TRUE(raw->IsIdle);
    EXPECT_FALSE(raw->IsRunning());
    EXPECT_EQ(raw->m_fDurSec, 0.0f);
    EXPECT_EQ(ScriptPool<Corla::SafeTimer>::GetIdleObject().get(), raw);
}

}  // namespace
}  // namespace hx::test
