// The UI event components of the game's screens: the factory, the pointer component's long-press rules, the
// typed click and the drag component's forwarding to a scroll view.
#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "framework/tick.h"
#include "ui/ui_event_drag.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_event_pointer.h"
#include "ui/ui_event_pointer_t.h"
#include "ui_fixture.h"

namespace hx {
namespace {

using Journal = std::vector<std::string>;

// Frames of a quarter second, so that times are exact.
class UiEventComponentsTest : public test::UiTest {
protected:
    // A quarter is exact in binary, so four frames add up to exactly 1 s and the margin can be
    // tested for equality.
    UiEventComponentsTest() : UiTest(EngineConfig{.frameStep = 0.25}) {}

    // Makes a callback that logs the receiving object's name and the given word, such as
    // "Long.up". The word is captured by value because the callback outlives this call; the
    // journal belongs to the fixture, so entries from several elements keep their common order.
    UIEventListener::VoidDelegate1 Note(const std::string& what) {
        return UIEventListener::VoidDelegate1::Lambda([this, what](GameObject* go, PointerEventData*, const std::any&) {
            journal.push_back(go->name() + "." + what);
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    Journal journal;
};

TEST_F(UiEventComponentsTest, TheFactoryReusesOneComponentAndTheLatestParameterWins) {
    GameObject* button = Box("Button", canvas, {0, 0}, {100, 100});
    UIEventPointer* first = UIEventListener::GetPointer(button, 1);
    UIEventPointer* second = UIEventListener::GetPointer(button, 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(button->GetComponents<UIEventPointer>().size(), 1u);
    std::vector<int> clicked;
    // The cast to int throws if the parameter has another type, so the callback also checks that
    // the int arrives as it was given.
    second->onClick = UIEventListener::VoidDelegate1::Lambda(
        [&](GameObject*, PointerEventData*, const std::any& p) { clicked.push_back(std::any_cast<int>(p)); });
    Click(Px({0, 0}));
    EXPECT_EQ(clicked, std::vector<int>{2});

    EXPECT_EQ(UIEventListener::GetDrag(button, 3), UIEventListener::GetDrag(button, 4));
    EXPECT_FALSE(UIEventListener::GetDrag(button)->parameter.has_value()) << "a call without a parameter clears it";
    // The long-press getter shares the pointer component with the plain getter and only sets its
    // margin as well, so the two can be mixed on one object.
    EXPECT_EQ(UIEventListener::GetLongPointer(button, 5, 2.5f), first);
    EXPECT_FLOAT_EQ(first->longPressTimeMargin, 2.5f);

    // The casts select the overload, as a bare nullptr would fit both the object and the typed
    // one. A null target yields null and adds no component.
    EXPECT_EQ(UIEventListener::GetPointer(static_cast<GameObject*>(nullptr), 1), nullptr);
    EXPECT_EQ(UIEventListener::GetPointer(static_cast<Toggle*>(nullptr), 1), nullptr);
    EXPECT_EQ(UIEventListener::GetDrag(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(UIEventListener::GetDrag(static_cast<ScrollRect*>(nullptr)), nullptr);
    EXPECT_EQ(UIEventListener::GetPointerT<int>(nullptr, 1), nullptr);
}

TEST_F(UiEventComponentsTest, ToggleBindingsAddOneSubscriptionPerCall) {
    GameObject* go = Box("Sound", canvas, {0, 0}, {100, 100});
    auto* toggle = go->AddComponent<Toggle>();
    // Each call subscribes to the toggle again although the component is shared, so after these
    // two calls a single click is reported twice.
    UIEventListener::GetPointer(toggle, std::string("a"));
    UIEventPointer* p = UIEventListener::GetPointer(toggle, std::string("b"));
    EXPECT_EQ(p->toggle.get(), toggle);
    std::vector<std::string> seen;
    p->onToggleValueChanged = UIEventListener::VoidDelegate3::Lambda([&](Toggle* t, bool on, const std::any& param) {
        seen.push_back((t == toggle ? "toggle " : "? ") + std::string(on ? "on " : "off ") +
                       std::any_cast<std::string>(param));
    });
    Click(Px({0, 0}));
    // The toggle starts on, so one click turns it off. Both reports carry "b" because the
    // parameter is read from the shared component when the event fires, not stored with each
    // subscription.
    EXPECT_EQ(seen, (std::vector<std::string>{"toggle off b", "toggle off b"}));
}

TEST_F(UiEventComponentsTest, TheTypedClickPassesParamTAndTheOthersTheParameter) {
    GameObject* cell = Box("Cell", canvas, {0, 0}, {100, 100});
    auto* typed = UIEventListener::GetPointerT<int>(cell, 7);
    // Unlike the drag getter, a call without a parameter leaves the typed value alone: the click
    // below still delivers 7.
    EXPECT_EQ(UIEventListener::GetPointerT<int>(cell), typed);
    // The untyped parameter is a separate field, so setting it does not disturb the typed one; the
    // down callback receives this one.
    typed->parameter = std::string("untyped");
    std::vector<std::string> seen;
    typed->onClick = UIEventListener::VoidDelegate4<int>::Lambda(
        [&](GameObject*, PointerEventData*, int t) { seen.push_back("click " + std::to_string(t)); });
    typed->onDown = UIEventListener::VoidDelegate1::Lambda([&](GameObject*, PointerEventData*, const std::any& p) {
        seen.push_back("down " + std::any_cast<std::string>(p));
    });
    Click(Px({0, 0}));
    EXPECT_EQ(seen, (std::vector<std::string>{"down untyped", "click 7"}));
}

TEST_F(UiEventComponentsTest, LongPressNeedsStrictlyMoreThanTheMarginAndAClickStrictlyLess) {
    struct Case {
        const char* name;
        bool longPressBound;
        int heldFrames;  // a quarter second each; the margin is 1 s
        bool click, longPress;
    };
    // Held times are frames times 0.25 s: 2 frames make 0.5 s, a click; 4 make exactly 1 s, which
    // is neither; 5 make 1.25 s, a long press. Without a long-press callback the margin does not
    // matter, and 2 s still clicks.
    const Case cases[] = {
        {"short press", true, 2, true, false},
        {"exactly the margin", true, 4, false, false},
        {"beyond the margin", true, 5, false, true},
        {"no long press bound", false, 8, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        GameObject* go = Box("Button" + std::to_string(n++), canvas, {0, 0}, {100, 100});
        UIEventPointer* p = UIEventListener::GetPointer(go);
        p->onClick = Note("click");
        if (c.longPressBound) p->onLongPreseeEvent = Note("long");
        Down(Px({0, 0}));
        Frames(c.heldFrames);
        // The check is called by hand, before the release, because the hold has to be judged while
        // the pointer is still down.
        p->CheckLongPress(nullptr);
        Up(Px({0, 0}));
        const Journal expected = [&] {
            Journal j;
            if (c.longPress) j.push_back(go->name() + ".long");
            if (c.click) j.push_back(go->name() + ".click");
            return j;
        }();
        EXPECT_EQ(journal, expected) << c.name;
        journal.clear();
        // The next box is built on the same spot, so this one is taken out of the pointer's way
        // first.
        go->SetActive(false);
    }
}

TEST_F(UiEventComponentsTest, LeavingALongPressElementCountsAsReleasingIt) {
    GameObject* longOne = Box("Long", canvas, {-150, 0}, {100, 100});
    UIEventPointer* p = UIEventListener::GetPointer(longOne);
    p->onLongPreseeEvent = Note("long");
    p->onUp = Note("up");
    p->onExit = Note("exit");
    GameObject* plain = Box("Plain", canvas, {150, 0}, {100, 100});
    UIEventPointer* q = UIEventListener::GetPointer(plain);
    q->onUp = Note("up");
    q->onExit = Note("exit");
    // The boxes cover x from -200 to -100 and from 100 to 200, so x = 0 lies on neither and each
    // visit ends with an exit. No press is fed at any point: the long-press element reports an up
    // merely for being left, and before its exit, while the plain one reports only the exit.
    for (glm::vec2 at : {glm::vec2(-150, 0), glm::vec2(0, 0), glm::vec2(150, 0), glm::vec2(0, 0)}) Move(Px(at));
    EXPECT_EQ(journal, (Journal{"Long.up", "Long.exit", "Plain.exit"}));
}

TEST_F(UiEventComponentsTest, AutomaticLongPressFiresOnceWhileHeldAndSwallowsTheClick) {
    // The UI fixture does not drive the scheduler, so a hook runs its update pass each frame for
    // the automatic check.
    engine.AddHook(Phase::Input, [] { Tick::Update(); });
    GameObject* go = Box("Hold", canvas, {0, 0}, {100, 100});
    UIEventPointer* p = UIEventListener::GetLongPointer(go, {}, 1.0f);
    p->autoCheckLongPress = true;
    p->onClick = Note("click");
    p->onLongPreseeEvent = Note("long");
    Down(Px({0, 0}));
    // Twelve frames are 3 s, three times the margin, yet only one long press may be logged.
    Frames(12);
    Up(Px({0, 0}));
    // Further frames after the release would bring out a late click or a second long press.
    Frames(2);
    EXPECT_EQ(journal, Journal{"Hold.long"});
}

TEST_F(UiEventComponentsTest, DraggingAcrossAPointerOnlyElementCallsNoneOfItsCallbacks) {
    GameObject* handle = Box("Handle", canvas, {-200, 0}, {100, 100});
    UIEventDrag* drag = UIEventListener::GetDrag(handle);
    drag->onDrag = Note("drag");
    UIEventPointer* p = UIEventListener::GetPointer(Box("Passed", canvas, {0, 0}, {100, 100}));
    // The fields share one callback type, so a loop over their addresses can bind them all, the
    // drag ones included.
    for (auto* field : {&p->onClick, &p->onDown, &p->onUp, &p->onEnter, &p->onExit, &p->onDrag, &p->onEndDrag})
        *field = Note("any");
    // Eight steps of 50 pixels: the pointer stands at x = -50, 0 and 50 on its way, so it does
    // cross the element in the middle.
    Drag(Px({-200, 0}), Px({200, 0}), 8);
    EXPECT_TRUE(
        std::none_of(journal.begin(), journal.end(), [](const std::string& s) { return s.starts_with("Passed."); }));
    // Without this the check above would also pass if the drag had never started, since an empty
    // journal holds no unwanted entry.
    EXPECT_FALSE(journal.empty());
}

TEST_F(UiEventComponentsTest, ADragComponentBoundToAScrollViewMovesItsContentOnceAndStillReports) {
    GameObject* view = Box("View", canvas, {0, 0}, {750, 400});
    // The content is 3000 wide in a view of 750, which leaves 1125 units of travel to each side,
    // so the 400 moved below never reach an edge. It is no raycast target, so a press beside the
    // cell lands on the view.
    auto* content = Box("Content", view, {0, 0}, {3000, 400}, false)->GetComponent<RectTransform>();
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = content;
    sr->vertical = false;
    GameObject* cell = Box("Cell", content->gameObject(), {0, 0}, {200, 200});
    // Binding through the scroll view puts the component on the view's own object, which is why
    // its callback receives the view.
    UIEventDrag* cellDrag = UIEventListener::GetDrag(sr, 42);
    UIEventDrag* forwarded = UIEventListener::GetDrag(cell, 0);
    forwarded->sr = sr;  // the cell takes the drags itself and hands them on
    EXPECT_EQ(cellDrag->sr.get(), sr);
    std::vector<float> dx;
    cellDrag->onDrag =
        UIEventListener::VoidDelegate1::Lambda([&](GameObject* go, PointerEventData* e, const std::any& p) {
            EXPECT_EQ(go, view);
            EXPECT_EQ(std::any_cast<int>(p), 42);
            dx.push_back(e->delta.x);
        });
    forwarded->onEndDrag = Note("end");

    const float start = content->transform()->localPosition().x;
    Drag(Px({0, 0}), Px({-300, 0}), 3);
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, start - 300) << "moved once, not once per handler";
    EXPECT_EQ(journal, Journal{"Cell.end"});
    EXPECT_TRUE(dx.empty()) << "the cell's drag handler is nearer than the view's";

    // At y = 150 the pointer is above the cell, which ends at 100, but inside the view, which ends
    // at 200. Two steps of -50 give the two deltas, and the content's total becomes 300 + 100 =
    // 400.
    Drag(Px({0, 150}), Px({-100, 150}), 2);  // beside the cell: the view's own component
    EXPECT_EQ(dx, (std::vector<float>{-50, -50}));
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, start - 400);
}

}  // namespace
}  // namespace hx
