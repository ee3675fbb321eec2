// The scripted input queue on the engine's input phase: when its events enter, in what order, and that they
// take the player's path (pointer handlers, touch gestures, key state and listeners).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/touch_gestures.h"

namespace {

using Kind = hx::PointerEvent::Kind;

// Drops any fraction, which is enough for the whole-number positions and deltas used here.
std::string At(glm::vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// Stands in for the UI: takes every press and notes what it gets, with the frame.
struct Recorder final : hx::PointerHandler {
    // Keeps a reference to the caller's list, so pointer events, listeners and hooks can all write
    // to one place and their order within a frame is visible.
    explicit Recorder(std::vector<std::string>& seen) : seen(seen) {}
    bool OnPointer(const hx::PointerEvent& e) override {
        const char* kind = e.kind == Kind::Down ? "down " : e.kind == Kind::Move ? "move " : "up ";
        seen.push_back(Frame() + kind + At(e.position));
        return true;
    }
    // Static, so that listeners and hooks can stamp their lines the same way without having a
    // recorder.
    static std::string Frame() { return "f" + std::to_string(hx::Engine::current()->clock().frameCount()) + " "; }
    std::vector<std::string>& seen;
};

// The engine is declared first because the two references below it are looked up through current()
// during construction.
class ScriptedInputTest : public ::testing::Test {
protected:
    ScriptedInputTest() : engine(Config()), scripted(*hx::ScriptedInput::current()), input(*hx::Input::current()) {}
    // Static because it runs before any member exists. The fixed 400 by 800 screen puts the centre
    // at (200, 400), which the swipe test relies on.
    static hx::EngineConfig Config() {
        hx::EngineConfig config;
        config.screenWidth = 400;
        config.screenHeight = 800;
        return config;
    }
    int64_t frame() { return engine.clock().frameCount(); }

    hx::Engine engine;
    hx::ScriptedInput& scripted;
    hx::Input& input;
    std::vector<std::string> seen;
};

TEST_F(ScriptedInputTest, EventsEnterOneAFrameInOrderFromTheNextInputPhaseAheadOfItsHooks) {
    Recorder recorder(seen);
    input.AddPointerHandler(&recorder, 100);
    input.AddKeyDownListener([&](const std::string& key) { seen.push_back(Recorder::Frame() + "key " + key); });
    input.AddTextListener([&](const std::string& text) { seen.push_back(Recorder::Frame() + "text " + text); });
    bool queued = false;
    // Queued from inside an input phase: none of it may enter that phase.
    engine.AddHook(hx::Phase::Input, [&] {
        // Queues once only. Refilling on every input phase would add six events for each one taken
        // out, and Flush would never reach an empty queue.
        if (queued) return;
        queued = true;
        scripted.Press({10, 20});
        scripted.KeyDown("W");
        scripted.Text("é");
        scripted.KeyUp("W");
        scripted.Move({30, 40});
        // No position is given, so the release uses the last one, (30, 40), as the final expected
        // line shows.
        scripted.Release();  // where the pointer is
    });
    // A hook of the phase, as the window's pump is, already sees what the queue fed.
    engine.AddHook(hx::Phase::Input, [&] {
        if (input.GetKeyUp("W")) seen.push_back(Recorder::Frame() + "W up");
        // On the release frame this hook stays silent: the queue has already lifted the pointer by
        // the time hooks run, so f(7) has no "held" line.
        if (input.pointerDown()) seen.push_back(Recorder::Frame() + "held in hook");
    });

    const int64_t first = frame();
    // This frame is first + 1. Its hook fills the queue after the queue's turn has passed, so
    // nothing has been recorded and all six events remain.
    engine.Step();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(scripted.size(), 6u);
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "queued events must not wait for a rest";
    // Steps frames until the queue is empty. Six events at one a frame take frames first + 2 to
    // first + 7.
    scripted.Flush();
    EXPECT_TRUE(scripted.empty());
    EXPECT_EQ(frame(), first + 7);
    auto f = [&](int64_t n) { return "f" + std::to_string(first + n) + " "; };
    EXPECT_EQ(seen, (std::vector<std::string>{f(2) + "down 10,20", f(2) + "held in hook", f(3) + "key W",
                                              f(3) + "held in hook", f(4) + "text é", f(4) + "held in hook",
                                              f(5) + "W up", f(5) + "held in hook", f(6) + "move 30,40",
                                              f(6) + "held in hook", f(7) + "up 30,40"}));
    input.RemovePointerHandler(&recorder);
}

TEST_F(ScriptedInputTest, ASwipeIsAGestureOfTheAskedDeltaFromTheScreenCentreOverEightFrames) {
    hx::TouchGestures& gestures = *hx::TouchGestures::current();
    std::vector<hx::Gesture> ended;
    int held = 0;
    gestures.onTouchHeld.Add(hx::Action<const hx::Gesture&>::Lambda([&](const hx::Gesture&) { ++held; }));
    gestures.onTouchEnd.Add(hx::Action<const hx::Gesture&>::Lambda([&](const hx::Gesture& g) { ended.push_back(g); }));
    const glm::vec2 centre(200, 400);
    const glm::vec2 deltas[] = {{0, 150}, {130, -75}, {-90, -90}, {-150, 0}};
    for (const glm::vec2 delta : deltas) {
        // The engine and both callbacks are shared by all four deltas, so the record and the
        // counter start afresh for each.
        ended.clear();
        held = 0;
        scripted.Swipe(delta);
        EXPECT_EQ(scripted.size(), 8u) << At(delta);
        const int64_t before = frame();
        scripted.Flush();
        EXPECT_EQ(frame() - before, 8) << At(delta);
        // Stops the test on a wrong count, because the lines below index the first element.
        ASSERT_EQ(ended.size(), 1u) << At(delta);
        EXPECT_EQ(ended[0].startPosition, centre) << At(delta);
        // The swipe is fed in steps, so the final point may carry a rounding error. For (130, -75)
        // it runs from (200, 400) to about (330, 325).
        EXPECT_NEAR(ended[0].delta().x, delta.x, 1e-3f) << At(delta);
        EXPECT_NEAR(ended[0].delta().y, delta.y, 1e-3f) << At(delta);
        // The eighth frame holds the release. It adds no held report because the last move has
        // already brought the pointer to the end point.
        EXPECT_EQ(held, 7) << At(delta);  // every frame from the press to the last move
        EXPECT_FALSE(input.pointerDown());
    }
}

TEST_F(ScriptedInputTest, AKeyIsDownForOneFrameThenUp) {
    std::vector<std::string> pressed;
    input.AddKeyDownListener([&](const std::string& key) { pressed.push_back(key); });
    std::vector<std::string> states;
    // Samples the key in a later phase of the same frame, after the input phase has fed the queue,
    // as game code would see it.
    engine.AddHook(hx::Phase::Tween, [&] {
        states.push_back(std::string(input.GetKeyDown("Escape") ? "pressed" : "") +
                         (input.GetKey("Escape") ? "held" : "") + (input.GetKeyUp("Escape") ? "released" : ""));
    });
    scripted.Key("Escape");
    scripted.Flush();
    // Flush covers the press and release frames. One more frame shows that the released state
    // lasts for a single frame.
    engine.Step();
    // On its first frame a key counts as both pressed and held, which gives the joined
    // "pressedheld". On its release frame it is no longer held.
    EXPECT_EQ(states, (std::vector<std::string>{"pressedheld", "released", ""}));
    EXPECT_EQ(pressed, std::vector<std::string>{"Escape"});
}

TEST_F(ScriptedInputTest, ATapIsAPressAndAReleaseAtOnePoint) {
    Recorder recorder(seen);
    input.AddPointerHandler(&recorder, 100);
    scripted.Tap({120, 340});
    // Queueing runs no frames, so reading the counter after Tap still gives the frame before the
    // press.
    const int64_t first = frame();
    scripted.Flush();
    const std::string f1 = "f" + std::to_string(first + 1) + " ", f2 = "f" + std::to_string(first + 2) + " ";
    EXPECT_EQ(seen, (std::vector<std::string>{f1 + "down 120,340", f2 + "up 120,340"}));
    input.RemovePointerHandler(&recorder);
}

}  // namespace
