// The touch gestures and the virtual joystick on the engine's input routing: who gets a press, what each
// reports and when, on the exact headless clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/touch_gestures.h"
#include "engine/input/virtual_joystick.h"

namespace {

using Kind = hx::PointerEvent::Kind;

// Copies the values out of the gesture as each callback fires, so a test can check the whole
// sequence after the fact.
struct Seen {
    std::string what;
    glm::vec2 position, start;
    int64_t frame;
};

// Holds a headless engine whose four gesture callbacks append to one list, so the order between
// different callbacks can be checked as well as their content. Tests feed raw pointer events and
// step frames by hand; nothing advances between those calls.
class GestureTest : public ::testing::Test {
protected:
    // The engine member is declared before the reference, so it is constructed first and current()
    // already has an instance to return here. Swapping the two declarations would break this.
    GestureTest() : gestures(*hx::TouchGestures::current()) {
        // Builds one recording callback per name. The name is kept as a pointer, which is fine
        // because the callers pass string literals.
        auto note = [this](const char* what) {
            return hx::Action<const hx::Gesture&>::Lambda([this, what](const hx::Gesture& g) {
                seen.push_back({what, g.position, g.startPosition, engine.clock().frameCount()});
            });
        };
        gestures.onTouchStart.Add(note("start"));
        gestures.onTouchHeld.Add(note("held"));
        gestures.onTouchEnd.Add(note("end"));
        gestures.onTap.Add(note("tap"));
    }

    // Hands the event straight to the input routing. Reports caused by a press or release arrive
    // before this returns, while a resting finger is reported only when a frame is stepped.
    void Feed(Kind kind, glm::vec2 at, int id = 0) { input().FeedPointer({kind, id, at}); }
    hx::Input& input() { return *hx::Input::current(); }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const auto& s : seen) out.push_back(s.what);
        return out;
    }

    hx::Engine engine;
    hx::TouchGestures& gestures;
    std::vector<Seen> seen;
};

// A handler standing in for the UI: takes every press in the top half of the screen.
struct TopHalfControl final : hx::PointerHandler {
    std::vector<Kind> got;
    // Only the press is tested against the boundary. A move or release is accepted at any height,
    // so the recorded list shows exactly which events the routing chose to send here.
    bool OnPointer(const hx::PointerEvent& e) override {
        if (e.kind == Kind::Down && e.position.y < 667) return false;
        got.push_back(e.kind);
        return true;
    }
};

TEST_F(GestureTest, HeldReportsEveryFrameWithStartAndCurrentPositions) {
    Feed(Kind::Down, {100, 200});
    engine.Step();
    Feed(Kind::Move, {130, 240});
    engine.Step();
    engine.Step();  // the finger rests: still reported
    // Lifting where the finger already rests adds no extra held report. The stroke strayed 50
    // pixels (30 across, 40 up), too far for a tap, so the list stops at "end".
    Feed(Kind::Up, {130, 240});
    engine.Step();

    EXPECT_EQ(Kinds(), (std::vector<std::string>{"start", "held", "held", "held", "end"}));
    EXPECT_EQ(seen[1].position, glm::vec2(100, 200));
    EXPECT_EQ(seen[2].position, glm::vec2(130, 240));
    for (const auto& s : seen) EXPECT_EQ(s.start, glm::vec2(100, 200)) << s.what;
    EXPECT_FALSE(gestures.touching());
}

TEST_F(GestureTest, MovementInTheReleaseFrameIsReportedAsHeldBeforeTheEnd) {
    Feed(Kind::Down, {100, 200});
    engine.Step();
    Feed(Kind::Move, {100, 260});
    // The release lands 40 pixels beyond the last move and no frame is stepped afterwards. The
    // feed itself must therefore send a held report at y = 300 and then the end; the intermediate
    // 260 is never reported on its own.
    Feed(Kind::Up, {100, 300});
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"start", "held", "held", "end"}));
    EXPECT_EQ(seen[2].position, glm::vec2(100, 300));
    EXPECT_EQ(seen[3].position, glm::vec2(100, 300));
}

TEST_F(GestureTest, TapNeedsAShortPressThatStaysPut) {
    struct Case {
        const char* name;
        int frames;    // held for this many frames of 1/60 s
        float travel;  // farthest the finger strays, pixels
        bool tap;
    };
    // The limits sit between neighbouring rows: 10 pixels of travel still taps and 11 does not,
    // while 3 frames (0.05 s) is short enough and 30 frames (0.5 s) is not.
    const Case cases[] = {
        {"quick and still", 3, 0, true},
        {"small wobble", 3, 10, true},
        {"moved", 3, 11, false},
        {"held too long", 30, 0, false},
    };
    for (const Case& c : cases) {
        // All rows share one engine and one list, so the previous row's reports must go before the
        // next press.
        seen.clear();
        Feed(Kind::Down, {300, 300});
        Feed(Kind::Move, {300 + c.travel, 300});
        for (int i = 0; i < c.frames; ++i) engine.Step();
        // The finger returns to its starting point before lifting. The "moved" row fails to tap
        // because the farthest stray counts, not the distance between press and release.
        Feed(Kind::Up, {300, 300});
        const auto kinds = Kinds();
        // A tap comes in addition to the end and after it, which is why the last entry is checked
        // here and the single "end" is counted separately.
        EXPECT_EQ(!kinds.empty() && kinds.back() == "tap", c.tap) << c.name;
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "end"), 1) << c.name;
    }
}

TEST_F(GestureTest, APressTakenByAHigherHandlerIsNotAGesture) {
    TopHalfControl control;
    // The higher number is asked first, so this handler gets the press before the gestures do.
    input().AddPointerHandler(&control, 100);
    Feed(Kind::Down, {375, 1000});
    engine.Step();
    Feed(Kind::Up, {375, 1000});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(control.got, (std::vector<Kind>{Kind::Down, Kind::Up}));
    // The handler is a local and the engine belongs to the fixture, which outlives it. Unregister
    // it before it goes out of scope.
    input().RemovePointerHandler(&control);
}

TEST_F(GestureTest, EachFingerKeepsTheHandlerThatTookIt) {
    TopHalfControl control;
    input().AddPointerHandler(&control, 100);
    Feed(Kind::Down, {375, 200}, 1);   // play field: the gestures
    Feed(Kind::Down, {375, 1000}, 2);  // a control
    Feed(Kind::Down, {375, 300}, 3);   // a second finger on the field: left alone
    engine.Step();
    Feed(Kind::Up, {375, 1000}, 2);
    // The control would accept any move it is offered, so its unchanged list shows that finger 3,
    // which nobody took at the press, is not offered again to other handlers.
    Feed(Kind::Move, {375, 300}, 3);
    // Finger 1 has moved from y = 200 to 250 by the time it lifts, hence the second "held" just
    // before "end".
    Feed(Kind::Up, {375, 250}, 1);

    EXPECT_EQ(Kinds(), (std::vector<std::string>{"start", "held", "held", "end"}));
    EXPECT_EQ(seen.back().position, glm::vec2(375, 250));
    EXPECT_EQ(control.got, (std::vector<Kind>{Kind::Down, Kind::Up}));
    input().RemovePointerHandler(&control);
}

// ---- Virtual joystick ----

class JoystickTest : public GestureTest {
protected:
    // Adds a joystick to the same engine, so its own log and the inherited gesture log together
    // show who received a press. The scene owns the component; the fixture keeps a plain pointer
    // to it.
    JoystickTest() {
        hx::GameObject* go = engine.scene().CreateObject("Joystick");
        stick = go->AddComponent<hx::VirtualJoystick>();
        // A round radius makes the expected axis easy to work out: the offset in pixels divided by
        // 100.
        stick->radius = 100;
        stick->onMoveStart.Add(hx::Action<>::Lambda([this] { moves.push_back("start"); }));
        stick->onMove.Add(hx::Action<glm::vec2>::Lambda([this](glm::vec2 a) {
            moves.push_back("move");
            axes.push_back(a);
        }));
        stick->onMoveEnd.Add(hx::Action<>::Lambda([this] { moves.push_back("end"); }));
    }
    hx::VirtualJoystick* stick;
    std::vector<std::string> moves;
    std::vector<glm::vec2> axes;
};

TEST_F(JoystickTest, PressInItsAreaMovesTheStickAndNotTheGestures) {
    // The press point becomes the stick's centre, and pressing alone sends a start without a move.
    // Offsets are measured from (200, 300).
    Feed(Kind::Down, {200, 300});
    engine.Step();
    Feed(Kind::Move, {230, 340});  // half way: (30, 40) of a radius of 100
    // The offset is (300, 0), three times the radius, so the axis is cut back to (1, 0). Both
    // moves are reported although no frame passes between them.
    Feed(Kind::Move, {500, 300});  // beyond the rim: clamped to length 1
    Feed(Kind::Up, {500, 300});

    EXPECT_EQ(moves, (std::vector<std::string>{"start", "move", "move", "end"}));
    EXPECT_FLOAT_EQ(axes[0].x, 0.3f);
    EXPECT_FLOAT_EQ(axes[0].y, 0.4f);
    EXPECT_FLOAT_EQ(axes[1].x, 1.0f);
    EXPECT_FLOAT_EQ(axes[1].y, 0.0f);
    EXPECT_EQ(stick->axis(), glm::vec2(0.0f));
    EXPECT_TRUE(seen.empty());
}

TEST_F(JoystickTest, PressOutsideItsAreaIsLeftToTheGestures) {
    Feed(Kind::Down, {200, 900});  // upper half
    Feed(Kind::Up, {200, 900});
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(Kinds().front(), "start");
}

TEST_F(JoystickTest, DisablingWhileHeldEndsTheMoveAndFreesTheScreen) {
    Feed(Kind::Down, {200, 300});
    Feed(Kind::Move, {220, 300});
    // The end must be sent from inside this call, since the list is compared before any release is
    // fed or frame stepped.
    stick->SetEnabled(false);
    EXPECT_EQ(moves, (std::vector<std::string>{"start", "move", "end"}));
    // This release belongs to the press the joystick had taken. It must reach neither the gestures
    // as a stray "end" nor the disabled stick; the new press below then goes to the gestures.
    Feed(Kind::Up, {220, 300});
    Feed(Kind::Down, {200, 300});
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"start"}));
}

TEST_F(JoystickTest, DestroyedJoystickIsNoLongerCalled) {
    // The fixture's stick pointer is dangling from here on, so the rest of the test looks only at
    // the recorded lists.
    engine.scene().DestroyImmediate(stick->gameObject());
    Feed(Kind::Down, {200, 300});
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"start"}));
}

}  // namespace

// ---- Keys and a controller's stick on the virtual joystick ----

struct KeyStickCase {
    const char* name;
    std::vector<std::string> keys;
    glm::vec2 stick;  // the controller's left stick
    glm::vec2 axis;   // what the joystick reports
};

// Each row gets a fresh engine and joystick, so keys or axes held by one row cannot leak into
// another.
class KeyStick : public JoystickTest, public ::testing::WithParamInterface<KeyStickCase> {};

TEST_P(KeyStick, HeldKeysAndTheStickMoveTheJoystick) {
    const KeyStickCase& c = GetParam();
    stick->keys = true;
    for (const std::string& k : c.keys) input().FeedKey(k, true);
    input().FeedAxis("LeftX", c.stick.x);
    input().FeedAxis("LeftY", c.stick.y);
    // Keys and axes are read once a frame, unlike a finger's moves, so nothing is reported until
    // frames run. Three frames with unchanged input must still give a single move.
    engine.RunFrames(3);  // reported once while it stays where it is
    EXPECT_EQ(moves, (std::vector<std::string>{"start", "move"})) << c.name;
    EXPECT_NEAR(axes.at(0).x, c.axis.x, 1e-5f) << c.name;
    EXPECT_NEAR(axes.at(0).y, c.axis.y, 1e-5f) << c.name;
    for (const std::string& k : c.keys) input().FeedKey(k, false);
    input().FeedAxis("LeftX", 0);
    input().FeedAxis("LeftY", 0);
    engine.Step();
    // Letting go of all keys and centring the stick ends the move on the very next frame.
    EXPECT_EQ(moves.back(), "end") << c.name;
    EXPECT_FALSE(stick->isMoving());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyStick,
    ::testing::Values(KeyStickCase{"W_is_up", {"W"}, {0, 0}, {0, 1}}, KeyStickCase{"D_is_right", {"D"}, {0, 0}, {1, 0}},
                      KeyStickCase{"arrows", {"Left", "Down"}, {0, 0}, {-0.70710677f, -0.70710677f}},
                      KeyStickCase{"diagonal_is_unit", {"W", "D"}, {0, 0}, {0.70710677f, 0.70710677f}},
                      KeyStickCase{"controller", {}, {0.6f, -0.8f}, {0.6f, -0.8f}},
                      KeyStickCase{"controller_and_keys_clamped", {"D"}, {0.5f, 0}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, KeysDoNothingUnlessAskedAndAFingerComesFirst) {
    input().FeedKey("W", true);
    input().FeedAxis("LeftX", 0.1f);  // inside the dead zone: not a move
    engine.RunFrames(2);
    EXPECT_TRUE(moves.empty());
    stick->keys = true;
    // W is released before another frame runs, so the joystick never sees it with keys turned on.
    // What remains is the 0.1 on the stick.
    input().FeedKey("W", false);
    engine.RunFrames(2);
    EXPECT_TRUE(moves.empty()) << "the stick's dead zone";
    Feed(Kind::Down, {200, 300});
    input().FeedKey("D", true);
    engine.RunFrames(2);
    EXPECT_EQ(moves, std::vector<std::string>{"start"}) << "the finger holds the stick";
    // D is still down when the finger lifts. The finger's move ends first, and the next frame
    // starts a new one from the keys.
    Feed(Kind::Up, {200, 300});
    engine.RunFrames(1);
    EXPECT_EQ(moves, (std::vector<std::string>{"start", "end", "start", "move"}));
    // The 0.1 is still on the axis but cannot show: D alone gives 1, and a sum of 1.1 would be cut
    // to 1.
    EXPECT_EQ(axes.back(), glm::vec2(1, 0));
}
