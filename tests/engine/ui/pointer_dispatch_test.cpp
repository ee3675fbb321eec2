// The pointer-event system: which element a press lands on, what it hears, and what falls through to the
// handlers below the UI.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace hx {
namespace {

using Journal = std::vector<std::string>;

// Writes "<object>.<event>" for every notification it receives.
class Recorder : public ComponentOf<Recorder>,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Must be set before any notification arrives, because Note writes through it without a check;
    // Listen does this right after adding the component.
    Journal* journal = nullptr;
    bool takesDrags = true;
    // One entry per OnDrag call, in order, so a test can compare step sizes as well as the events.
    std::vector<glm::vec2> dragDeltas;

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) { journal->push_back(gameObject()->name() + "." + what); }
};

// Only clicks, so drags pass it by.
class ClickRecorder : public ComponentOf<ClickRecorder>,
                      public IPointerClickHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
public:
    Journal* journal = nullptr;
    // Makes OnPointerClick throw before it reaches Note, so a failing click leaves no entry in the
    // journal.
    bool throws = false;
    void OnPointerClick(PointerEventData&) override {
        if (throws) throw std::runtime_error("boom");
        Note("click");
    }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) { journal->push_back(gameObject()->name() + "." + what); }
};

// Gives every listener the same journal, so the order of events across different objects can be
// compared as one list.
class PointerDispatchTest : public test::UiTest {
protected:
    // Adds a click-only listener by default; name Recorder as the type when the object should take
    // drags too. The returned pointer lets a test set further fields, such as throws.
    template <class R = ClickRecorder>
    R* Listen(GameObject* go) {
        auto* r = go->AddComponent<R>();
        r->journal = &journal;
        return r;
    }
    // Hands over the events so far and leaves the journal empty, so each check sees just what
    // happened since the last one.
    Journal Take() { return std::exchange(journal, {}); }
    Journal journal;
};

TEST_F(PointerDispatchTest, TopmostActiveTargetTakesThePressByCanvasOrderThenSiblingOrderChildrenAboveParents) {
    // All the boxes overlap at the centre of the screen, so a single click point tests the whole
    // order.
    GameObject* parent = Box("P", canvas, {0, 0}, {400, 400});
    GameObject* first = Box("C1", parent, {0, 0}, {100, 100});
    GameObject* second = Box("C2", parent, {0, 0}, {100, 100});
    GameObject* top = Box("T", MakeCanvas("Top", 5), {0, 0}, {100, 100});
    GameObject* mid = Box("M", MakeCanvas("Mid", 2), {0, 0}, {100, 100});  // made after Top, drawn below it
    // Neither a non-target image nor a text label stops the press, whatever lies above.
    GameObject* glass = Box("Glass", MakeCanvas("Glass", 9), {0, 0}, {600, 600}, false);
    GameObject* label = engine.scene().CreateObject("Label", glass->transform());
    label->AddComponent<RectTransform>()->SetSizeDelta({600, 600});
    label->AddComponent<Text>()->SetText("over everything");
    // Glass and Label listen as well: if either took the press, its click would show up in the
    // journal.
    for (GameObject* go : {parent, first, second, top, mid, glass, label}) Listen(go);

    // Listed from the topmost down. Each round switches off the element that took the click, which
    // uncovers the next. P has to come last, since switching it off earlier would take C1 and C2
    // with it.
    for (GameObject* expected : {top, mid, second, first, parent}) {
        Click(Px({0, 0}));
        const Journal j = Take();
        EXPECT_NE(std::find(j.begin(), j.end(), expected->name() + ".click"), j.end()) << expected->name();
        // Exactly one click: the press on C2 must not also click its parent P, though P may get
        // hover events from it.
        EXPECT_EQ(std::count_if(j.begin(), j.end(), [](const std::string& s) { return s.ends_with(".click"); }), 1);
        expected->SetActive(false);  // inactive objects take no presses
    }
    // With the five targets off, just Glass and Label still lie under the pointer, and neither may
    // click.
    Click(Px({0, 0}));
    EXPECT_TRUE(
        std::none_of(journal.begin(), journal.end(), [](const std::string& s) { return s.ends_with(".click"); }));
}

TEST_F(PointerDispatchTest, PressesOnControlsAreClaimedAndOthersReachLowerHandlers) {
    test::LowerHandler lower;
    input.AddPointerHandler(&lower, 0);
    Listen(Box("Button", canvas, {0, 0}, {100, 100}));

    // Starts on the button and ends at x = 200, well past its edge at 50. The claim is settled at
    // the press, so the moves and the release outside stay away from the lower handler too.
    Drag(Px({0, 0}), Px({200, 0}));
    EXPECT_TRUE(lower.seen.empty()) << "a press on a control is not a swipe";

    // At y = 300 the drag misses the button, which reaches up to 50, so the lower handler gets the
    // whole gesture: the press, the four moves Drag makes when given no step count, and the
    // release.
    Drag(Px({0, 300}), Px({200, 300}));
    using K = PointerEvent::Kind;
    EXPECT_EQ(lower.seen, (std::vector<K>{K::Down, K::Move, K::Move, K::Move, K::Move, K::Up}));
    // The handler is a local registered by address, so it has to be taken out before it goes out
    // of scope.
    input.RemovePointerHandler(&lower);
}

TEST_F(PointerDispatchTest, AClickNeedsThePressAndTheReleaseOnTheSameElement) {
    Listen(Box("A", canvas, {-100, 0}, {100, 100}));
    Listen(Box("B", canvas, {100, 0}, {100, 100}));
    struct Case {
        const char* name;
        std::vector<glm::vec2> moves;  // after the press on A
        glm::vec2 release;
        Journal expected;
    };
    const Case cases[] = {
        {"on A", {}, {-100, 0}, {"A.down", "A.up", "A.click"}},
        {"released on B", {}, {100, 0}, {"A.down", "A.up", "A.exit"}},
        {"released outside", {}, {0, 300}, {"A.down", "A.up", "A.exit"}},
        {"away and back", {{0, 300}, {-90, 10}}, {-90, 10}, {"A.down", "A.exit", "A.enter", "A.up", "A.click"}},
    };
    for (const Case& c : cases) {
        // Hovers A first and drops the resulting enter, so that each expected journal can start at
        // A.down.
        Move(Px({-100, 0}));
        Take();
        Down(Px({-100, 0}));
        // In "away and back" the pointer leaves A at (0, 300) and returns at (-90, 10). That is
        // far beyond the drag threshold, yet the click survives because nothing here handles
        // drags.
        for (glm::vec2 m : c.moves) Move(Px(m));
        // A release elsewhere still sends A.up, and sends it before A.exit: the pressed element
        // hears of the release first, then the hover catches up.
        Up(Px(c.release));
        Journal j = Take();
        std::erase_if(j, [](const std::string& s) { return s.starts_with("B."); });  // hover on B is not the point here
        EXPECT_EQ(j, c.expected) << c.name;
        // Parks the pointer away from both boxes and drops the exits, so no hover carries over
        // into the next case.
        Move(Px({0, 500}));
        Take();
    }
}

TEST_F(PointerDispatchTest, HoverSendsEnterAndExitInnermostFirst) {
    GameObject* outer = Box("Outer", canvas, {0, 0}, {300, 300});
    Listen(outer);
    Listen(Box("Inner", outer, {0, 0}, {100, 100}));
    Move(Px({0, 0}));
    EXPECT_EQ(Take(), (Journal{"Inner.enter", "Outer.enter"}));
    // x = 120 is outside Inner, which ends at 50, but inside Outer, which ends at 150. Outer stays
    // hovered and hears nothing.
    Move(Px({120, 0}));
    EXPECT_EQ(Take(), (Journal{"Inner.exit"}));
    Move(Px({125, 0}));
    EXPECT_EQ(Take(), Journal{});
    Move(Px({0, 400}));
    EXPECT_EQ(Take(), (Journal{"Outer.exit"}));
}

TEST_F(PointerDispatchTest, DragBeginsAtTheThresholdAndTakesOverFromAPressedChild) {
    GameObject* view = Box("View", canvas, {0, 0}, {600, 600});
    Recorder* drags = Listen<Recorder>(view);
    Listen(Box("Cell", view, {0, 0}, {100, 100}));  // clicks only: its drags go to the view

    Down(Px({0, 0}));
    // One short of the threshold of 10. The view has heard init at the press already, but no
    // begin.
    Move(Px({9, 0}));
    EXPECT_EQ(Take(), (Journal{"Cell.enter", "View.enter", "Cell.down", "View.init"})) << "below the threshold";
    Move(Px({10, 0}));
    Move(Px({40, 5}));
    Up(Px({40, 5}));
    // The view's begin comes before the cell's up, and both before the first drag. The move that
    // crosses the threshold sends begin and a drag of its own, hence two drags for two moves.
    EXPECT_EQ(Take(), (Journal{"View.begin", "Cell.up", "View.drag", "View.drag", "View.end"}))
        << "the drag releases the cell without a click";
    // The first delta is 10 - 9 = 1, counted from the previous move and not from the press; the
    // second is (40 - 10, 5 - 0).
    EXPECT_EQ(drags->dragDeltas, (std::vector<glm::vec2>{{1, 0}, {30, 5}})) << "movement since the last notification";
}

TEST_F(PointerDispatchTest, NoHoverNotificationsWhileDragging) {
    Listen<Recorder>(Box("Handle", canvas, {-200, 0}, {100, 100}));
    Listen(Box("Passed", canvas, {0, 0}, {100, 100}));
    // The path from x = -200 to 200 runs straight across Passed, which spans -50 to 50 and would
    // journal an enter if hover were still followed.
    Drag(Px({-200, 0}), Px({200, 0}), 8);
    const Journal j = Take();
    EXPECT_TRUE(std::none_of(j.begin(), j.end(), [](const std::string& s) { return s.starts_with("Passed."); }));
}

TEST_F(PointerDispatchTest, MasksClipWhatCanBePressed) {
    GameObject* window = Box("Window", canvas, {0, 0}, {200, 200}, false);
    window->AddComponent<RectMask>();
    Listen(Box("Inside", window, {0, 0}, {100, 100}));
    Listen(Box("Overhang", window, {150, 0}, {200, 100}));  // from x = 50 to 250, masked beyond 100
    // x = 80 is past the edge of Inside at 50, but within both Overhang and the window, so
    // Overhang takes the click.
    Click(Px({80, 0}));
    // Still inside Overhang's own rectangle but outside the window, which ends at 100. The pointer
    // counts as having left, so all this click adds is Overhang.exit.
    Click(Px({200, 0}));
    EXPECT_EQ(Take(), (Journal{"Overhang.enter", "Overhang.down", "Overhang.up", "Overhang.click", "Overhang.exit"}));
}

TEST_F(PointerDispatchTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GameObject* box = Box("Box", canvas, {0, 0}, {100, 100});
    // Two listeners sit on the same object and the first one throws. The single Box.click counted
    // below therefore comes from the second.
    Listen(box)->throws = true;
    Listen(box);
    Click(Px({0, 0}));
    EXPECT_TRUE(log.HasLine("UI event handler failed: boom"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Box.click"), 1);
}

// Destroys an object at once from inside a notification.
class Destroyer : public ComponentOf<Destroyer>, public IPointerDownHandler, public IPointerClickHandler {
public:
    // Each target is used at most once, since Go clears the field as it fires.
    GameObject* onDown = nullptr;
    GameObject* onClick = nullptr;
    void OnPointerDown(PointerEventData&) override { Go(onDown); }
    void OnPointerClick(PointerEventData&) override { Go(onClick); }

private:
    // Takes the field by reference so it can be nulled before the destruction starts. The target
    // may be this component's own object or a parent of it, so nothing here may touch a member
    // once DestroyImmediate has run.
    void Go(GameObject*& target) {
        if (target) scene()->DestroyImmediate(std::exchange(target, nullptr));
    }
};

TEST_F(PointerDispatchTest, HandlersMayDestroyWhatTheyAreNotifiedAbout) {
    GameObject* panel = Box("Panel", canvas, {0, 0}, {300, 300});
    GameObject* first = Box("First", panel, {0, 0}, {100, 100});
    // First destroys itself on the press, so the rest of the drag and its release arrive with the
    // pressed element already gone.
    first->AddComponent<Destroyer>()->onDown = first;
    Move(Px({0, 0}));
    Drag(Px({0, 0}), Px({50, 0}));
    EXPECT_EQ(ui.Raycast(Px({0, 0})), panel);

    GameObject* second = Box("Second", panel, {0, 0}, {100, 100});
    second->AddComponent<Destroyer>()->onClick = panel;  // the whole hovered chain goes
    Move(Px({0, 0}));
    Click(Px({0, 0}));
    // The elements hovered a moment ago no longer exist; this move has to update the hover without
    // notifying them.
    Move(Px({10, 0}));
    EXPECT_EQ(ui.Raycast(Px({0, 0})), nullptr);
}

}  // namespace
}  // namespace hx
