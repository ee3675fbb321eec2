// On-demand presentation: which changes make a windowed frame draw, and how long a resting loop may sleep.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/game_object.h"
#include "engine/core/wake_sources.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace hx;

namespace {

class Marker : public ComponentOf<Marker> {};

// A windowed engine without a window: the render phase runs only for dirty frames, and nothing rests.
struct Stage {
    Engine engine{EngineConfig{.headless = false}};
    GameObject* parent = engine.scene().CreateObject("parent");
    GameObject* child = engine.scene().CreateObject("child", parent->transform());
    Marker* marker = child->AddComponent<Marker>();
    RectTransform* rect = child->AddComponent<RectTransform>();
    Text* text = child->AddComponent<Text>();
    int drawn = 0;

    Stage() {
        engine.AddHook(Phase::Render, [this] { ++drawn; });
        text->SetText("still");
        for (int i = 0; i < 3; ++i) engine.Step();  // the first frames draw what was built
        drawn = 0;
    }
    int DrawnOver(int frames) {
        drawn = 0;
        for (int i = 0; i < frames; ++i) engine.Step();
        return drawn;
    }
};

TEST(FrameDirtyTest, ChangesThatMayAlterThePictureDrawOnceAndNothingElseDraws) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
        int drawn;  // over the three frames after the change
    };
    const Case cases[] = {
        {"nothing", [](Stage&) {}, 0},
        {"a move",
         [](Stage& t) {
             t.child->transform()->SetLocalPosition({1, 2, 3});
         },
         1},
        {"a move to where it stands",
         [](Stage& t) {
             t.child->transform()->SetLocalPosition({0, 0, 0});
         },
         0},
        {"the parent turns",
         [](Stage& t) {
             t.parent->transform()->SetLocalEulerAngles({0, 90, 0});
         },
         1},
        {"a scale",
         [](Stage& t) {
             t.child->transform()->SetLocalScale({2, 2, 2});
         },
         1},
        {"the same scale",
         [](Stage& t) {
             t.child->transform()->SetLocalScale({1, 1, 1});
         },
         0},
        {"sibling order", [](Stage& t) { t.child->transform()->SetAsFirstSibling(); }, 1},
        {"deactivated", [](Stage& t) { t.child->SetActive(false); }, 1},
        {"activated while active", [](Stage& t) { t.child->SetActive(true); }, 0},
        {"a component disabled", [](Stage& t) { t.marker->SetEnabled(false); }, 1},
        {"a new text", [](Stage& t) { t.text->SetText("moved"); }, 1},
        {"the same text", [](Stage& t) { t.text->SetText("still"); }, 0},
        {"a UI size",
         [](Stage& t) {
             t.rect->SetSizeDelta({10, 20});
         },
         1},
        {"a screen size", [](Stage& t) { t.engine.SetScreenSize(400, 300); }, 1},
        {"the same screen size",
         [](Stage& t) { t.engine.SetScreenSize(t.engine.screenWidth(), t.engine.screenHeight()); }, 0},
        {"a pointer press",
         [](Stage& t) {
             t.engine.Service<Input>()->FeedPointer({PointerEvent::Kind::Down, 0, {5, 5}});
             t.engine.Service<Input>()->FeedPointer({PointerEvent::Kind::Up, 0, {5, 5}});
         },
         1},
        // Removal happens at the end of the frame, after drawing: the next frame draws without it.
        {"destroyed", [](Stage& t) { t.engine.scene().Destroy(t.child); }, 1},
        {"an explicit mark", [](Stage&) { MarkFrameDirty(); }, 1},
    };
    for (const Case& c : cases) {
        Stage stage;  // a fresh scene per case
        c.change(stage);
        EXPECT_EQ(stage.DrawnOver(3), c.drawn) << c.what;
    }
}

TEST(FrameDirtyTest, RunningTweensAndRoutinesDrawEveryFrameThenStop) {
    Stage stage;
    Transform* child = stage.child->transform();
    Marker* marker = stage.marker;
    auto DrawnOver = [&](int frames) { return stage.DrawnOver(frames); };
    Tweens::LocalMoveBy(child, {1, 0, 0}, 0.2f);
    EXPECT_EQ(DrawnOver(4), 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    DrawnOver(2);  // the tween completes
    EXPECT_EQ(DrawnOver(3), 0);

    auto r = [](Transform* t) -> Routine {
        for (int i = 0; i < 3; ++i) {
            t->Translate({0, 1, 0});
            co_await NextFrame{};
        }
    };
    marker->StartRoutine(r(child));
    EXPECT_EQ(DrawnOver(3), 3);
    DrawnOver(1);
    EXPECT_EQ(DrawnOver(3), 0);
    // A routine that only polls a condition runs every frame but draws nothing.
    bool ready = false;
    auto poll = [](bool* flag) -> Routine {
        WaitUntil until{[flag] { return *flag; }};
        co_await until;
    };
    marker->StartRoutine(poll(&ready));  // its start runs code up to the wait, which may change things
    DrawnOver(1);
    EXPECT_EQ(DrawnOver(3), 0);
    EXPECT_EQ(stage.engine.SecondsUntilDue(), 0);
}

// Headless: exact clock, so the answers are exact.
class WakeTest : public ::testing::Test {
public:
    Engine engine;
    Marker* host = engine.scene().CreateObject("host")->AddComponent<Marker>();
    void SetUp() override {
        InstallTweens(engine);
        engine.Step();
    }
};

TEST_F(WakeTest, TheLoopKnowsWhenTheNextThingIsDue) {
    EXPECT_EQ(engine.SecondsUntilDue(), kNeverDue);

    auto wait = [](float game, float real) -> Routine {
        if (game > 0) co_await WaitForSeconds{game};
        if (real > 0) co_await WaitForSecondsRealtime{real};
    };
    host->StartRoutine(wait(0, 2.0f));
    EXPECT_NEAR(engine.SecondsUntilDue(), 2.0, 1e-6);
    host->StartRoutine(wait(0.75f, 0));
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.75, 1e-6);
    Time::SetTimeScale(0.25f);  // 0.75 s of game time is now 3 s of real time
    EXPECT_NEAR(engine.SecondsUntilDue(), 2.0, 1e-6);

    Tween delayed = Tweens::LocalMoveBy(host->transform(), {1, 0, 0}, 1.0f).SetDelay(0.25f).SetUnscaled();
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.25, 1e-6);
    engine.RunFrames(15);  // the delay is out: the tween moves every frame
    EXPECT_EQ(engine.SecondsUntilDue(), 0);
    delayed.Kill();
    EXPECT_GT(engine.SecondsUntilDue(), 0);

    engine.Service<Input>()->FeedPointer({PointerEvent::Kind::Down, 0, {1, 1}});
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "a held pointer is followed every frame";
    engine.Service<Input>()->FeedPointer({PointerEvent::Kind::Up, 0, {1, 1}});
    Time::SetTimeScale(1);

    const int id = AddWakeSource([] { return 0.125; });
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.125, 1e-9);
    RemoveWakeSource(id);
    // 15 frames at scale 0.25 took 0.25 s of real time and 0.0625 s of game time from both waits.
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.75 - 0.0625, 1e-4);
}

// A windowed engine whose rest sleeps as a window's would: a scaled wait longer than the per-frame cap on
// game time is still met after one rest, and on time.
TEST(RestTest, AScheduledRoutineWakesARestingLoopInTime) {
    Engine engine{EngineConfig{.headless = false}};
    Marker* host = engine.scene().CreateObject("host")->AddComponent<Marker>();
    std::vector<double> rests;
    engine.SetRest([&](double seconds) {
        rests.push_back(seconds);
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 1.0)));
    });
    double firedAt = -1;
    auto r = [](double* at) -> Routine {
        co_await WaitForSeconds{0.6f};
        *at = Time::realtimeSinceStartup();
    };
    engine.Step();
    const double start = engine.clock().realtimeAsDouble();
    host->StartRoutine(r(&firedAt));
    for (int i = 0; i < 10 && firedAt < 0; ++i) engine.Step();
    ASSERT_GE(firedAt, 0);
    EXPECT_GE(firedAt - start, 0.6 - 1e-3);
    EXPECT_LT(firedAt - start, 0.6 + 0.2);
    ASSERT_FALSE(rests.empty());
    EXPECT_NEAR(rests.back(), 0.6, 0.05);
    EXPECT_LE(rests.size(), 3u) << "the loop slept through the wait instead of stepping";
}

}  // namespace
