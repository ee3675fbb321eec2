// The controls: buttons, toggles, sliders, scroll views, input fields and the widget animation.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/tween_animation.h"
#include "engine/core/text.h"
#include "ui_fixture.h"

namespace hx {
namespace {

class WidgetsTest : public test::UiTest {
protected:
    // The content's pivot is on its left edge, so this is where that edge lies relative to the
    // view's centre: -375 at the start, half of the view's 750.
    float ContentX() const { return content->transform()->localPosition().x; }

    // A view as wide as the screen holding content 2000 wide, its left edge at the view's left.
    ScrollRect* MakeScrollView() {
        GameObject* view = Box("View", canvas, {0, 0}, {750, 400});
        // Not a raycast target, so presses land on the view itself.
        content = Box("Content", view, {0, 0}, {2000, 400}, false)->GetComponent<RectTransform>();
        // Anchor and pivot both sit at the middle of the left side, which makes an anchored
        // position of zero line up the two left edges.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        auto* sr = view->AddComponent<ScrollRect>();
        sr->content = content;
        sr->vertical = false;
        return sr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    // Null until MakeScrollView has run; ContentX needs it set.
    RectTransform* content = nullptr;
};

TEST_F(WidgetsTest, ButtonsClickOnlyWhileInteractableButAlwaysTakeThePress) {
    test::LowerHandler lower;
    input.AddPointerHandler(&lower, 0);
    auto* button = Box("Button", canvas, {0, 0}, {200, 80})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener(Action<>::Lambda([&] { ++clicks; }));
    Click(Px({0, 0}));
    button->interactable = false;
    // The disabled button does not count this click, but it still claims the press, so the lower
    // handler stays empty.
    Click(Px({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(lower.seen.empty());
    input.RemovePointerHandler(&lower);
}

TEST_F(WidgetsTest, TogglesFlipOnClickAndReportEachChange) {
    GameObject* box = Box("Toggle", canvas, {0, 0}, {80, 80});
    auto* mark = Box("Check", box, {0, 0}, {60, 60}, false)->GetComponent<UiImage>();
    auto* toggle = box->AddComponent<Toggle>();
    toggle->graphic = mark;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener(Action<bool>::Lambda([&](bool on) { changes.push_back(on); }));
    // The toggle starts out on, so the first click reports false and the second true.
    Click(Px({0, 0}));
    Click(Px({0, 0}));
    toggle->SetIsOn(true);  // already on: nothing to report
    // The second argument suppresses the report but not the change: the list stays at two entries
    // while the check mark still goes away.
    toggle->SetIsOn(false, false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(mark->enabled()) << "the check mark shows only while on";
}

TEST_F(WidgetsTest, SlidersTakeTheirValueFromThePointerAndShowItWithTheFill) {
    GameObject* bar = Box("Slider", canvas, {0, 0}, {400, 40});
    GameObject* area = Box("Fill Area", bar, {0, 0}, {400, 40}, false);
    // With a size of zero the fill takes its extent from its anchors alone, which is how the
    // slider can show a value by moving anchorMax.
    auto* fill = Box("Fill", area, {0, 0}, {0, 0}, false)->GetComponent<RectTransform>();
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> reported;
    slider->onValueChanged.AddListener(Action<float>::Lambda([&](float v) { reported.push_back(v); }));

    // The bar runs from -200 to 200, so the value is (-100 + 200) / 400 = 0.25; at x = -98 it is
    // 102 / 400 = 0.255.
    Down(Px({-100, 0}));  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Move(Px({-98, 0}));  // sliders follow the pointer without waiting for the drag threshold
    EXPECT_FLOAT_EQ(slider->value(), 0.255f);
    Move(Px({500, 0}));
    Up(Px({500, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "clamped at the end";
    // One report for the press and one for each move; the release at the same place changes
    // nothing and adds none.
    EXPECT_EQ(reported.size(), 3u);

    slider->SetValue(0.35f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.35f);
    // 0.35 of the fill area's width of 400.
    EXPECT_FLOAT_EQ(fill->rect().size.x, 140.0f);
    slider->wholeNumbers = true;
    // The range has to be widened before the value is set, as 6.6 would otherwise be clamped to
    // the old maximum of 1.
    slider->maxValue = 10;
    slider->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
}

TEST_F(WidgetsTest, ScrollViewsFollowTheDragAndStopAtTheEnds) {
    MakeScrollView();
    const float start = ContentX();  // the content's left edge on the view's left edge
    Drag(Px({0, 0}), Px({-300, 0}));
    EXPECT_FLOAT_EQ(ContentX(), start - 300) << "content follows the pointer from where it was pressed";
    // Content 2000 wide in a view of 750 can travel 1250. From -300 this drag asks for -2300 and
    // is held at -1250.
    Drag(Px({0, 0}), Px({-2000, 0}));
    EXPECT_FLOAT_EQ(ContentX(), start - 1250) << "the right end stops at the view's right edge";
    // Each drag moves the content 600 to the right, so it takes three: from -1250 to -650, to -50,
    // and then against the stop at 0.
    Drag(Px({-300, 0}), Px({300, 0}));
    Drag(Px({-300, 0}), Px({300, 0}));
    Drag(Px({-300, 0}), Px({300, 0}));
    EXPECT_FLOAT_EQ(ContentX(), start) << "the left end stops at the view's left edge";

    // This is 1000 beyond the furthest point a drag can reach, and the frames that follow must not
    // pull the content back.
    content->transform()->SetLocalPosition({start - 2250, 0, 0});  // code may page past the end
    Frames(3);
    EXPECT_FLOAT_EQ(ContentX(), start - 2250);
}

TEST_F(WidgetsTest, ScrollViewsGlideOnAfterAFlingAndSlowDown) {
    ScrollRect* sr = MakeScrollView();
    Down(Px({0, 0}));
    // A frame runs after each move, so the view sees the pointer travel over time and has a speed
    // to glide on with.
    for (int i = 1; i <= 4; ++i) {
        Move(Px({-20.0f * i, 0}));
        Frames(1);
    }
    Up(Px({-80, 0}));
    const float released = ContentX();
    Frames(1);
    // Moving left lowers x, so subtracting the later position gives a positive distance for one
    // frame.
    const float speed1 = released - ContentX();
    Frames(10);
    const float before = ContentX();
    Frames(1);
    const float speed2 = before - ContentX();
    EXPECT_GT(speed1, 0) << "it glides on to the left";
    EXPECT_LT(speed2, speed1) << "and slows down";
    Frames(600);
    // Compared exactly: the glide has to come to a full stop and not just become very slow.
    EXPECT_EQ(sr->velocity(), glm::vec2(0.0f));
    EXPECT_GE(ContentX(), -375 - 1250);

    // A new press stops the glide at once.
    Drag(Px({0, 0}), Px({-200, 0}));
    Frames(1);
    // The velocity is checked with no frame in between, so the press itself has to clear it.
    Down(Px({0, 0}));
    EXPECT_EQ(sr->velocity(), glm::vec2(0.0f));
    Up(Px({0, 0}));
}

TEST_F(WidgetsTest, InputFieldsTakeFocusFilterTypingAndLetGo) {
    GameObject* go = Box("Field", canvas, {0, 0}, {300, 60});
    auto* label = Box("Text", go, {0, 0}, {280, 50}, false)->AddComponent<Text>();
    auto* hint = Box("Placeholder", go, {0, 0}, {280, 50}, false)->AddComponent<Text>();
    auto* field = go->AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener(Action<const std::string&>::Lambda([&](const std::string& s) { ended.push_back(s); }));

    input.FeedText("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Click(Px({0, 0}));
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(ui.WantsKeyboard());

    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed;
        std::string expected;
    };
    // A limit of 0 means no limit, as the first case shows. "Größe über" is 10 characters but 13
    // bytes, so it passes a limit of 10 only if characters are counted.
    const Case cases[] = {
        {InputField::ContentType::DigitsOnly, 0, "12a-3 4", "1234"},
        {InputField::ContentType::Standard, 5, "关卡一二三四", "关卡一二三"},  // characters, not bytes
        {InputField::ContentType::Standard, 10, "Größe über", "Größe über"},
        {InputField::ContentType::DigitsOnly, 2, "98765", "98"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left behind. The field keeps its focus through this, so
        // the typing below still reaches it.
        field->SetText("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        // Feeds one character at a time, as a keyboard would, so the filter and the limit are
        // applied on every step.
        for (char32_t cp : utf8::Decode(c.typed)) {
            std::string one;
            utf8::Append(one, cp);
            input.FeedText(one);
        }
        EXPECT_EQ(field->text(), c.expected) << c.typed;
        EXPECT_EQ(label->text(), c.expected);
    }
    // The field still holds "98" from the last case, so two presses empty it.
    input.FeedKey("Backspace", true);
    input.FeedKey("Backspace", false);
    EXPECT_EQ(field->text(), "9");
    EXPECT_FALSE(hint->enabled());
    input.FeedKey("Backspace", true);
    input.FeedKey("Backspace", false);
    EXPECT_TRUE(hint->enabled()) << "the placeholder shows while the text is empty";

    // The last case left the field taking digits only, with a limit of 2. The type is put back
    // first; the two characters of the new text still fit the limit.
    field->contentType = InputField::ContentType::Standard;
    field->SetText("关卡");
    input.FeedKey("Backspace", true);
    input.FeedKey("Backspace", false);
    EXPECT_EQ(field->text(), "关") << "a whole character goes";

    Click(Px({0, 400}));  // elsewhere
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(ui.WantsKeyboard());
    // A single entry, although the text was replaced several times: the edit is reported when
    // focus is lost, not on each change.
    EXPECT_EQ(ended, (std::vector<std::string>{"关"}));
    input.FeedText("x");
    EXPECT_EQ(field->text(), "关");

    Click(Px({0, 0}));
    input.FeedKey("Return", true);
    EXPECT_FALSE(field->isFocused()) << "Return ends the edit";
    // The second edit is reported too, even though it left the text as it was.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(WidgetsTest, WidgetAnimationsTweenScaleAndPlayAgainOnRestart) {
    GameObject* counter = Box("Counter", canvas, {0, 0}, {100, 40});
    auto* anim = counter->AddComponent<UiTweenAnimation>();
    anim->from = glm::vec3(1.0f);
    anim->to = glm::vec3(2.0f);
    anim->duration = 0.5f;
    // Linear, so that half the time means half the way and the scales below can be worked out by
    // hand.
    anim->ease = UiTweenAnimation::Ease::Linear;
    int completed = 0;
    anim->onComplete.AddListener(Action<>::Lambda([&] { ++completed; }));
    anim->Restart();
    // A frame lasts 1/60 s, so 15 frames are 0.25 s, half of the duration, and the scale is
    // halfway from 1 to 2.
    Frames(15);
    EXPECT_NEAR(counter->transform()->localScale().x, 1.5f, 1e-3f);
    // 35 frames in all, past the 30 the animation needs, so it must rest exactly on its end value.
    Frames(20);
    EXPECT_EQ(counter->transform()->localScale(), glm::vec3(2.0f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(anim->isPlaying());

    anim->loops = 2;
    anim->loopType = UiTweenAnimation::LoopType::Yoyo;
    anim->Restart();
    // Restart applies the starting scale at once, before any frame has run.
    EXPECT_EQ(counter->transform()->localScale(), glm::vec3(1.0f));
    // Two loops of 30 frames each: after 45, the second is halfway through its return, at 1.5
    // again.
    Frames(45);
    EXPECT_NEAR(counter->transform()->localScale().x, 1.5f, 1e-3f) << "on its way back";
    Frames(30);
    EXPECT_EQ(counter->transform()->localScale(), glm::vec3(1.0f));
    // One more than before: completion is reported once for the whole run and not for each loop.
    EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace hx
