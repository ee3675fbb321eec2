// The main loop's promises: the phases of one frame in their order, hooks and components that leave during
// their own phase, and how a stalled frame is clamped.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

using namespace hx;

namespace {

using Trace = std::vector<std::string>;

// Writes each lifecycle pass it hears to a trace, after its name; `onUpdate` runs in its first Update only.
class Recorder : public ComponentOf<Recorder> {
public:
    Trace* trace = nullptr;
    std::string name;
    std::function<void(Recorder&)> onUpdate;

protected:
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed update"); }
    void Update() override {
        Note("update");
        if (auto edit = std::exchange(onUpdate, nullptr)) edit(*this);
    }
    void LateUpdate() override { Note("late update"); }

private:
    void Note(const char* what) { trace->push_back(name.empty() ? what : name + " " + what); }
};

// Marks the moment the objects destroyed during the frame are removed.
class Goner : public ComponentOf<Goner> {
public:
    Trace* trace = nullptr;

protected:
    void OnDestroy() override { trace->push_back("removed"); }
};

Recorder* AddRecorder(Engine& engine, Trace& trace, const std::string& name = "") {
    auto* r = engine.scene().CreateObject(name.empty() ? "recorder" : name)->AddComponent<Recorder>();
    r->trace = &trace;
    r->name = name;
    return r;
}

// A hook in every phase, a recorder and a routine, each writing what runs to `trace`.
void TraceEveryPhase(Engine& engine, Trace& trace) {
    auto note = [&trace](const char* what) { return [&trace, what] { trace.push_back(what); }; };
    // Registered out of order on purpose: the phase decides, not the registration.
    engine.AddHook(Phase::EndOfFrame, note("end of frame"));
    engine.AddHook(Phase::Render, note("render"));
    engine.AddHook(Phase::Tween, note("tween"));
    engine.AddHook(Phase::FixedStep, note("fixed step"));
    engine.AddHook(Phase::Input, note("input"));
    Recorder* recorder = AddRecorder(engine, trace);
    auto routine = [](Trace* t) -> Routine {
        for (;;) {
            co_await NextFrame{};
            t->push_back("routine");
        }
    };
    recorder->StartRoutine(routine(&trace));
}

// --- One frame, in order ---

struct FrameCase {
    const char* name;
    double frameStep;  // exact clock: the fixed steps due follow from it (0.02 s each)
    int fixedSteps;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class EngineFrameOrder : public ::testing::TestWithParam<FrameCase> {};

TEST_P(EngineFrameOrder, PhasesRunInTheirDocumentedOrder) {
    const FrameCase& c = GetParam();
    Trace trace;
    Engine engine(EngineConfig{.frameStep = c.frameStep});
    TraceEveryPhase(engine, trace);
    GameObject* goner = engine.scene().CreateObject("goner");
    goner->AddComponent<Goner>()->trace = &trace;
    engine.scene().Destroy(goner);  // takes effect at the end of the frame

    engine.Step();

    Trace expected = {"input", "start"};
    for (int i = 0; i < c.fixedSteps; ++i) {
        expected.push_back("fixed update");
        expected.push_back("fixed step");
    }
    for (const char* s : {"update", "routine", "tween", "late update", "render", "removed", "end of frame"})
        expected.push_back(s);
    EXPECT_EQ(trace, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineFrameOrder,
                         ::testing::Values(FrameCase{"NoFixedStepDue", 0.01, 0}, FrameCase{"OneFixedStep", 0.02, 1},
                                           FrameCase{"TwoFixedSteps", 0.04, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineHooks, RunInOrderOfTheirOrderThenOfRegistrationAndAFailureStopsOnlyItself) {
    Trace trace;
    Engine engine;
    LogCapture log;
    const std::pair<const char*, int> hooks[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 5}, {"e", -1}};
    for (const auto& [name, order] : hooks)
        engine.AddHook(
            Phase::Tween, [&trace, name = name] { trace.push_back(name); }, order);
    engine.AddHook(
        Phase::Tween, [] { throw std::runtime_error("boom"); }, 1);
    engine.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"b", "e", "a", "c", "d", "b", "e", "a", "c", "d"}));
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"engine hook failed: boom", "engine hook failed: boom"}));
}

// --- Leaving during one's own phase ---

// Hooks a, b and c share a phase; on its first run `editor` removes `target`, or adds a hook d.
struct HookEditCase {
    const char* name;
    char editor;
    char target;  // 'd': add a new hook d instead of removing one
    Trace firstFrame, secondFrame;
};
void PrintTo(const HookEditCase& c, std::ostream* os) { *os << c.name; }

class EngineHookEdits : public ::testing::TestWithParam<HookEditCase> {};

TEST_P(EngineHookEdits, TheOthersRunOnceAndARemovedHookNeverAgain) {
    const HookEditCase& c = GetParam();
    for (Phase phase : {Phase::Input, Phase::FixedStep, Phase::Tween, Phase::Render, Phase::EndOfFrame}) {
        SCOPED_TRACE("phase " + std::to_string(static_cast<int>(phase)));
        Trace trace;
        Engine engine(EngineConfig{.frameStep = 0.02});  // one fixed step a frame
        std::map<char, int> ids;
        bool edited = false;
        for (char name : {'a', 'b', 'c'}) {
            ids[name] = engine.AddHook(phase, [&, name, phase] {
                trace.push_back(std::string(1, name));
                if (name != c.editor || std::exchange(edited, true)) return;
                if (c.target == 'd')
                    engine.AddHook(phase, [&trace] { trace.push_back("d"); });
                else
                    engine.RemoveHook(ids.at(c.target));
            });
        }
        engine.Step();
        EXPECT_EQ(trace, c.firstFrame);
        trace.clear();
        engine.Step();
        EXPECT_EQ(trace, c.secondFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineHookEdits,
                         ::testing::Values(HookEditCase{"RemovesItself", 'b', 'b', {"a", "b", "c"}, {"a", "c"}},
                                           HookEditCase{"RemovesALaterOne", 'a', 'c', {"a", "b"}, {"a", "b"}},
                                           HookEditCase{"RemovesAnEarlierOne", 'c', 'a', {"a", "b", "c"}, {"b", "c"}},
                                           HookEditCase{"AddsOne", 'b', 'd', {"a", "b", "c"}, {"a", "b", "c", "d"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Components a, b and c on objects of their own; in its first Update, b does `edit`.
struct ComponentEditCase {
    const char* name;
    std::function<void(Recorder& b, Recorder& a, Recorder& c)> edit;
    Trace firstFrame, secondFrame;
};
void PrintTo(const ComponentEditCase& c, std::ostream* os) { *os << c.name; }

// One frame's trace from who hears each pass: Passes("abc", "abc", "ac").
Trace Passes(std::string_view fixed, std::string_view update, std::string_view late) {
    Trace t;
    for (const auto& [who, pass] : {std::pair{fixed, "fixed update"}, {update, "update"}, {late, "late update"}})
        for (char name : who) t.push_back(std::string(1, name) + " " + pass);
    return t;
}

class EngineComponentEdits : public ::testing::TestWithParam<ComponentEditCase> {};

TEST_P(EngineComponentEdits, TheOthersRunOnceAndALeaverNeverAgain) {
    const ComponentEditCase& c = GetParam();
    Trace trace;
    Engine engine(EngineConfig{.frameStep = 0.02});  // one fixed step a frame
    Recorder* a = AddRecorder(engine, trace, "a");
    Recorder* b = AddRecorder(engine, trace, "b");
    Recorder* cc = AddRecorder(engine, trace, "c");
    engine.Step();  // every Start has run
    b->onUpdate = [&](Recorder& self) { c.edit(self, *a, *cc); };
    trace.clear();
    engine.Step();
    EXPECT_EQ(trace, c.firstFrame);
    trace.clear();
    engine.Step();
    EXPECT_EQ(trace, c.secondFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineComponentEdits,
    ::testing::Values(
        ComponentEditCase{"DisablesItself", [](Recorder& b, Recorder&, Recorder&) { b.SetEnabled(false); },
                          Passes("abc", "abc", "ac"), Passes("ac", "ac", "ac")},
        ComponentEditCase{"DestroysItselfNow",
                          [](Recorder& b, Recorder&, Recorder&) { b.scene()->DestroyImmediate(&b); },
                          Passes("abc", "abc", "ac"), Passes("ac", "ac", "ac")},
        ComponentEditCase{"DestroysItselfAtTheEndOfTheFrame",
                          [](Recorder& b, Recorder&, Recorder&) { b.scene()->Destroy(&b); },
                          Passes("abc", "abc", "abc"), Passes("ac", "ac", "ac")},
        ComponentEditCase{"DeactivatesALaterObject",
                          [](Recorder&, Recorder&, Recorder& c) { c.gameObject()->SetActive(false); },
                          Passes("abc", "ab", "ab"), Passes("ab", "ab", "ab")},
        ComponentEditCase{"DestroysAnEarlierOneNow",
                          [](Recorder& b, Recorder& a, Recorder&) { b.scene()->DestroyImmediate(a.gameObject()); },
                          Passes("abc", "abc", "bc"), Passes("bc", "bc", "bc")}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A stalled frame ---

// One frame whose real gap is `realDelta`, of which the loop rested `excusedIdle` on purpose, then an ordinary
// frame of 0.02 s.
struct StallCase {
    const char* name;
    double realDelta, excusedIdle;
    float timeScale;
    double gameDelta;    // scaled time the frame advances
    int fixedSteps;      // fixed steps the frame runs
    int nextFixedSteps;  // fixed steps of the ordinary frame after it: no backlog is made up
};
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

class EngineStall : public ::testing::TestWithParam<StallCase> {};

TEST_P(EngineStall, ClampsGameTimeAndBoundsTheFixedSteps) {
    const StallCase& c = GetParam();
    Engine engine(EngineConfig{.frameStep = 0.02});
    int fixedSteps = 0;
    engine.AddHook(Phase::FixedStep, [&] { ++fixedSteps; });
    Clock& clock = engine.clock();
    clock.SetTimeScale(c.timeScale);
    clock.SetExactFrameStep(c.realDelta);
    clock.ExcuseIdle(c.excusedIdle);

    engine.Step();
    EXPECT_NEAR(clock.unscaledDeltaTime(), c.realDelta, 1e-6) << "the real gap is reported as it was";
    EXPECT_NEAR(clock.deltaTime(), c.gameDelta, 1e-6);
    EXPECT_NEAR(clock.time(), c.gameDelta, 1e-6);
    EXPECT_EQ(fixedSteps, c.fixedSteps);

    fixedSteps = 0;
    clock.SetExactFrameStep(0.02);
    engine.Step();
    EXPECT_EQ(fixedSteps, c.nextFixedSteps);
    // Fixed time is never more than one step behind game time, nor ahead of it.
    EXPECT_GE(clock.time() - clock.fixedTime(), -1e-5f);
    EXPECT_LT(clock.time() - clock.fixedTime(), clock.fixedDeltaTime() + 1e-5f);
}

constexpr double kStallClamp = 1.0 / 3.0;  // the most game time one stalled frame may advance
constexpr int kFixedStepCap = 8;           // the most fixed steps one frame may run

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineStall,
    ::testing::Values(StallCase{"AnOrdinaryFrame", 0.02, 0, 1, 0.02, 1, 1},
                      StallCase{"AShortStallUnderTheClamp", 0.1, 0, 1, 0.1, 5, 1},
                      StallCase{"AStallOfFiveSeconds", 5.0, 0, 1, kStallClamp, kFixedStepCap, 1},
                      StallCase{"AStallAtDoubleSpeed", 5.0, 0, 2, 2 * kStallClamp, kFixedStepCap, 2},
                      StallCase{"ARestTheLoopChose", 5.0, 4.5, 1, 4.5 + kStallClamp, kFixedStepCap, 1},
                      StallCase{"ARestLongerThanTheGap", 0.5, 2.0, 1, 0.5, kFixedStepCap, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// --- Pause ---

TEST(EnginePause, APausedFrameTakesInputAndDrawsButNothingElseMovesUntilAStep) {
    Trace trace;
    Engine engine(EngineConfig{.frameStep = 0.02});
    TraceEveryPhase(engine, trace);
    engine.Step();
    const float time = engine.clock().time(), realtime = engine.clock().realtimeSinceStartup();

    engine.SetPaused(true);
    trace.clear();
    engine.Step();
    engine.Step();
    EXPECT_EQ(trace, (Trace{"input", "render", "end of frame", "input", "render", "end of frame"}));
    EXPECT_EQ(engine.clock().time(), time);
    EXPECT_EQ(engine.clock().realtimeSinceStartup(), realtime);
    EXPECT_EQ(engine.clock().deltaTime(), 0);

    trace.clear();
    engine.StepOnce();
    engine.Step();
    EXPECT_EQ(trace, (Trace{"input", "fixed update", "fixed step", "update", "routine", "tween", "late update",
                            "render", "end of frame"}));
    EXPECT_NEAR(engine.clock().time(), time + 0.02f, 1e-6f);
    EXPECT_NEAR(engine.clock().realtimeSinceStartup(), realtime + 0.02f, 1e-6f);
    trace.clear();
    engine.Step();
    EXPECT_EQ(trace, (Trace{"input", "render", "end of frame"})) << "paused again after the one step";

    engine.SetPaused(false);
    trace.clear();
    engine.Step();
    EXPECT_EQ(trace.size(), 9u);
    EXPECT_NEAR(engine.clock().time(), time + 0.04f, 1e-6f);
}

}  // namespace
