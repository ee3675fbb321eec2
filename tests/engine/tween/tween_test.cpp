/*
 * Runs tweens on an engine whose clock moves exactly 1/60 s per frame, so durations turn into
 * frame counts and results can be checked at a chosen frame. The ease curves are tested on their
 * own, without an engine. The other tests share a fixture that installs the tween system, then
 * start tweens, step the engine and compare transforms, callback flags and the number of live
 * tweens. Callbacks capture test locals by reference, so those locals have to outlive the frames
 * that can call them.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

using namespace hx;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
public:
    TweenTest() { InstallTweens(engine); }
    Engine engine;  // exact clock: 1/60 s a frame
    Transform* Make(const char* name) { return engine.scene().CreateObject(name)->transform(); }
};

// A tolerance of 0 accepts only equal values; the tests use it where a tween must land on its end
// value or must not move at all.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The expected values follow from the usual formulas: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375,
// OutSine at 1/3 is sin(30°) = 0.5, and InExpo at 0.5 is 2^-5 = 1/32.
TEST(EaseTest, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3, 0.5f}, {Ease::InExpo, 0.5f, 1.0f / 32},  {Ease::OutBounce, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the curves being numbered from 0 without gaps; a
    // curve added after OutBounce needs a new bound here.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 2.0f), 1.0f) << e;  // clamped
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots on the way
}

// 0.1 s is six frames. After three, t is 0.5 and OutQuad gives 0.75, so x is 1 + 4 * 0.75 = 4. The
// end is compared without tolerance, because the last advance has to write the exact target.
TEST_F(TweenTest, RelativeMoveFollowsTheDefaultEaseAndEndsExactlyOnTime) {
    Transform* head = Make("head");
    head->SetLocalPosition({1, 0.01f, 2});
    int completions = 0;
    Tween tw = Tweens::LocalMoveBy(head, {4, 0, 0}, 0.1f).OnComplete([&] { ++completions; });
    engine.RunFrames(3);  // half way: 0.05 s of 0.1 s
    ExpectVec(head->localPosition(), {1 + 4 * 0.75f, 0.01f, 2});
    EXPECT_TRUE(tw.IsPlaying());
    engine.RunFrames(2);
    EXPECT_EQ(completions, 0);
    engine.Step();  // the sixth frame of 1/60 s reaches 0.1 s
    EXPECT_EQ(completions, 1);
    ExpectVec(head->localPosition(), {5, 0.01f, 2}, 0);
    EXPECT_FALSE(tw.IsPlaying());
    engine.RunFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, StartValuesAreTakenWhenTheTweenStarts) {
    Transform* box = Make("box");
    box->SetLocalScale(glm::vec3(1));
    Tweens::Scale(box, 1.0f, 0.15f);
    box->SetLocalScale(glm::vec3(0));  // set after creating, before the first advance: grows from zero
    engine.Step();
    EXPECT_GT(box->localScale().x, 0.0f);
    EXPECT_LT(box->localScale().x, 1.0f);

    Transform* late = Make("late");
    // The delay is 30 frames and the move 6, so after 15 + 15 + 3 frames the move is half done:
    // from 5 towards 10 gives 7.5. A start value taken at creation would give 5.
    Tweens::LocalMove(late, {10, 0, 0}, 0.1f).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.RunFrames(15);
    late->SetLocalPosition({5, 0, 0});  // moved during the delay: the tween starts from here
    engine.RunFrames(15 + 3);
    ExpectVec(late->localPosition(), {7.5f, 0, 0}, 1e-4f);
}

TEST_F(TweenTest, BlendableMovesAddUpAndPlainMovesLetTheLaterWin) {
    Transform* a = Make("a");
    // Each of these has to add its own increment to the position it finds; writing start plus
    // offset would wipe out the other move and the Translate below.
    Tweens::BlendableLocalMoveBy(a, {2, 0, 0}, 0.2f);
    Tweens::BlendableLocalMoveBy(a, {0, 0, 3}, 0.1f).SetEase(Ease::Linear);
    engine.RunFrames(6);
    EXPECT_NEAR(a->localPosition().z, 3.0f, 1e-5f);
    a->Translate({0, 1, 0});  // outside changes are kept
    engine.RunFrames(6);
    ExpectVec(a->localPosition(), {2, 1, 3});

    Transform* b = Make("b");
    // Both moves write x as well. The later one has the last word in each frame, so the 2 from the
    // first is lost.
    Tweens::LocalMoveBy(b, {2, 0, 0}, 0.5f);
    Tweens::LocalMove(b, {0, 1.2f, 0}, 0.5f);
    engine.RunFrames(40);
    ExpectVec(b->localPosition(), {0, 1.2f, 0});
}

TEST_F(TweenTest, KillByTargetStopsWhereItIsWithoutCompletion) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    bool aDone = false, bDone = false;
    Tweens::LocalMoveBy(a, {1, 0, 0}, 0.5f).OnComplete([&] { aDone = true; });
    Tweens::Scale(a, 3.0f, 0.5f).OnComplete([&] { aDone = true; });
    Tweens::LocalMoveBy(b, {1, 0, 0}, 0.5f).OnComplete([&] { bDone = true; });
    engine.RunFrames(6);
    const glm::vec3 where = a->localPosition();
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Six frames of thirty leave both tweens unfinished. Kill returns how many it ended, here the
    // move and the scale, and must not jump to the end values.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    engine.RunFrames(60);
    ExpectVec(a->localPosition(), where, 0);
    EXPECT_FALSE(aDone);
    EXPECT_TRUE(bDone);
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, TweensOfADestroyedTargetEndSilently) {
    GameObject* go = engine.scene().CreateObject("doomed");
    Transform* child = engine.scene().CreateObject("child", go->transform())->transform();
    bool completed = false, updated = false;
    Tweens::Scale(go->transform(), 2.0f, 0.5f).OnComplete([&] { completed = true; });
    Tweens::LocalMoveBy(child, {1, 1, 1}, 0.5f).OnComplete([&] { completed = true; });
    Tweens::Float(
        0, 1, 0.5f, [&](float) { updated = true; }, go)
        .OnComplete([&] { completed = true; });
    engine.RunFrames(2);
    EXPECT_EQ(Tweens::Count(), 3u);
    engine.scene().Destroy(go);
    engine.RunFrames(2);  // destroyed at the end of the first of these frames
    // The Float set this flag before the destruction, so it is cleared to catch only calls made
    // afterwards.
    updated = false;
    engine.RunFrames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updated);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, PhysicsStepTweensAdvanceByTheFixedStepOnScaledTime) {
    Transform* box = Make("box");
    box->SetLocalScale(glm::vec3(0));
    float doneAt = -1;
    Tweens::Scale(box, 1.0f, 0.1f).SetPhysicsStep().OnComplete([&] { doneAt = Time::time(); });
    engine.Step();  // 1/60 s: no fixed step is due yet
    EXPECT_EQ(box->localScale().x, 0.0f);
    engine.RunFrames(30);
    // Five steps of 0.02 s; the fifth is due at game time 0.1.
    EXPECT_NEAR(doneAt, 0.1f, kFrame + 1e-4f);
    ExpectVec(box->localScale(), glm::vec3(1), 0);

    // At half speed the same tween takes its five fixed steps over about twice the real time.
    Time::SetTimeScale(0.5f);
    Transform* slow = Make("slow");
    const float slowStart = Time::realtimeSinceStartup();
    float slowDone = -1;
    int steps = 0;
    Tweens::Scale(slow, 2.0f, 0.1f).SetPhysicsStep().OnUpdate([&] { ++steps; }).OnComplete([&] {
        slowDone = Time::realtimeSinceStartup();
    });
    engine.RunFrames(30);
    EXPECT_EQ(steps, 5);
    // At half speed a 0.02 s step takes 0.04 s of real time, so five take 0.2 s. Time already
    // accumulated towards the next step can bring the first one forward, which shortens the total
    // to about 0.16 s at the least.
    EXPECT_GT(slowDone - slowStart, 0.16f);
    EXPECT_LT(slowDone - slowStart, 0.21f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScaleAndDelaysCountToo) {
    // At this scale 0.1 s of game time takes 0.4 s of real time. The checks compare absolute
    // times, so the real-time clock has to stand at zero when the test begins.
    Time::SetTimeScale(0.25f);
    float scaledDone = -1, unscaledDone = -1, delayDone = -1;
    Tweens::Delay(0.1f).OnComplete([&] { scaledDone = Time::realtimeSinceStartup(); });
    Tweens::Delay(0.1f).SetUnscaled().OnComplete([&] { unscaledDone = Time::realtimeSinceStartup(); });
    Tweens::Float(0, 1, 0.1f, nullptr).SetDelay(0.1f).SetUnscaled().OnComplete([&] {
        delayDone = Time::realtimeSinceStartup();
    });
    engine.RunFrames(60);
    EXPECT_NEAR(unscaledDone, 0.1f, 1e-4f);
    EXPECT_NEAR(delayDone, 0.2f, 1e-4f);
    EXPECT_NEAR(scaledDone, 0.4f, 1e-4f);
}

TEST_F(TweenTest, FloatValuesWithLinearEaseAndCallbacksThatStartAndKillTweens) {
    std::vector<float> values;
    Tweens::Float(10, 0, 0.05f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    engine.RunFrames(5);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 10 - 10.0f / 3, 1e-4f);
    EXPECT_NEAR(values[1], 10 - 20.0f / 3, 1e-4f);
    EXPECT_EQ(values[2], 0.0f);

    // A completion that starts the next step of a chain; the new tween first advances in the next frame.
    Transform* arrow = Make("arrow");
    int laps = 0;
    // The function captures itself by reference so that a completion can call it again, and it has
    // to stay alive until the last lap ends. Three laps of three frames fit into the 20 run below.
    std::function<void()> lap = [&] {
        arrow->SetLocalPosition({0, 0, 0});
        Tweens::LocalMove(arrow, {20, 0, 0}, 0.05f).OnComplete([&] {
            if (++laps < 3) lap();
        });
    };
    lap();
    engine.RunFrames(20);
    EXPECT_EQ(laps, 3);

    // An update callback that kills its own target's tweens, and a handle used after the end.
    Transform* self = Make("self");
    bool completed = false;
    int updates = 0;
    Tween tw = Tweens::LocalMoveBy(self, {1, 0, 0}, 0.5f);
    tw.OnUpdate([&] {
          ++updates;
          Tweens::Kill(self);
      }).OnComplete([&] { completed = true; });
    engine.RunFrames(10);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tw.IsPlaying());
    // A handle whose tween has ended must accept the whole chain without reviving the tween or
    // firing the new callback.
    tw.SetDelay(1).OnComplete([&] { completed = true; }).Kill();  // ignored
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, CallbackFailuresAreLoggedAndTheRestAdvance) {
    LogCapture log;
    Transform* a = Make("a");
    Transform* b = Make("b");
    // Both tweens finish in the third frame. The exception must not keep b from its end value, and
    // the tween that threw must still be removed.
    Tweens::LocalMoveBy(a, {1, 0, 0}, 0.05f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::LocalMoveBy(b, {1, 0, 0}, 0.05f);
    engine.RunFrames(5);
    EXPECT_TRUE(log.Contains("boom"));
    ExpectVec(b->localPosition(), {1, 0, 0}, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, CameraSizeLookAtAndWorldMove) {
    GameObject* camGo = engine.scene().CreateObject("cam");
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = 9.5f;
    Tweens::OrthoSize(camera, 20.0f, 0.5f);
    Tween second = Tweens::OrthoSize(camera, 12.0f, 0.5f);  // started later: decides the size
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
    EXPECT_FALSE(second.IsPlaying());

    Transform* gun = Make("gun");
    gun->SetPosition({1, 0, 1});
    Tweens::LookAt(gun, {1, 0, 11}, 0.1f);  // already facing +z: no turn
    Tweens::LookAt(gun, {11, 0, 1}, 0.1f);
    engine.RunFrames(10);
    ExpectVec(gun->forward(), {1, 0, 0}, 1e-5f);

    Transform* parent = Make("parent");
    parent->SetLocalScale(glm::vec3(0.5f));
    Transform* child = engine.scene().CreateObject("child", parent)->transform();
    // The target is in world space, so under a parent scaled by 0.5 the local position has to
    // become 2 / 0.5 = 4.
    Tweens::Move(child, {2, 2, 2}, 0.1f);
    engine.RunFrames(10);
    ExpectVec(child->position(), {2, 2, 2});
    ExpectVec(child->localPosition(), {4, 4, 4});
}

}  // namespace
