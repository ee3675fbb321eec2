// The focus that lets the UI be used without a mouse: which controls it can reach, how the keys and the
// stick move it, that a press clicks, and the ring it draws.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/button.h"
#include "engine/ui/ui_focus.h"
#include "ui_fixture.h"

namespace hx {
namespace {

class FocusTest : public test::UiTest {
protected:
    FocusTest() {
        // A row of three buttons and one below the middle; the right one is greyed out.
        for (const auto& [name, at] : {std::pair{"left", glm::vec2(-200, 0)}, std::pair{"middle", glm::vec2(0, 0)},
                                       std::pair{"right", glm::vec2(200, 0)}, std::pair{"below", glm::vec2(0, -200)}}) {
            GameObject* go = Box(name, canvas, at, {120, 80});
            Button* b = go->AddComponent<Button>();
            b->onClick.AddListener(hx::Action<>::Lambda([this, n = std::string(name)] { clicks.push_back(n); }));
            buttons[name] = go;
        }
        buttons["right"]->GetComponent<Button>()->interactable = false;
        engine.Step();
    }
    void Key(const std::string& key) {
        input.FeedKey(key, true);
        input.FeedKey(key, false);
        engine.Step();
    }
    std::string Focused() {
        GameObject* go = ui.focus().focused();
        return go ? go->name() : "";
    }
    std::map<std::string, GameObject*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(FocusTest, KeysMoveAFocusBetweenTheControlsThatCanBeClickedAndReturnClicks) {
    EXPECT_EQ(Focused(), "");  // nothing shows until a key is pressed
    Key("Right");
    EXPECT_EQ(Focused(), "middle");  // the first key shows the focus nearest the centre
    Key("Right");
    EXPECT_EQ(Focused(), "middle") << "the greyed button is passed over and nothing lies beyond";
    Key("Left");
    EXPECT_EQ(Focused(), "left");
    Key("Down");
    EXPECT_EQ(Focused(), "below");
    Key("Return");
    Key("PadA");
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "below"}));
    Key("Tab");
    EXPECT_EQ(Focused(), "left") << "Tab wraps to the top row";
    input.FeedAxis("LeftX", 0.9f);
    engine.RunFrames(3);
    EXPECT_EQ(Focused(), "middle") << "the stick moves once a push";

    // A control covered by another (a dialog) cannot be reached; a pointer press hides the ring.
    Box("dialog", canvas, {0, 0}, {140, 100});
    engine.Step();
    EXPECT_NE(Focused(), "middle");
    Down(Px({300, 500}));
    Up(Px({300, 500}));
    engine.Step();
    EXPECT_EQ(Focused(), "");
}

TEST_F(FocusTest, TheRingIsDrawnLastInALightAndADarkLineAndNotWhereTheGameSwitchesItOff) {
    Key("Down");
    ASSERT_EQ(Focused(), "middle");
    const DrawList& list = ui.BuildDrawList();
    ASSERT_GE(list.quads.size(), 8u);
    bool light = false, dark = false;
    for (size_t i = list.quads.size() - 8; i < list.quads.size(); ++i) {
        EXPECT_EQ(list.quads[i].texture, nullptr);
        light = light || list.quads[i].color == glm::vec4(1.0f);
        dark = dark || glm::length(glm::vec3(list.quads[i].color)) < 0.3f;
        // Around the button, outside its rectangle.
        EXPECT_FALSE(list.quads[i].corners[0].x > Px({-60, 0}).x && list.quads[i].corners[2].x < Px({60, 0}).x &&
                     list.quads[i].corners[0].y > Px({0, -40}).y && list.quads[i].corners[2].y < Px({0, 40}).y);
    }
    EXPECT_TRUE(light && dark);
    // Where only Tab and Return are the focus's, the arrows and Return wait for Tab.
    ui.focus().tabOnly = true;
    engine.Step();
    EXPECT_EQ(Focused(), "");
    Key("Down");
    Key("Return");
    EXPECT_EQ(Focused(), "");
    Key("Tab");
    EXPECT_EQ(Focused(), "middle");
    Key("Return");
    EXPECT_EQ(clicks, std::vector<std::string>{"middle"});
    clicks.clear();

    ui.focus().enabled = false;
    engine.Step();
    EXPECT_EQ(Focused(), "");
    Key("Return");
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace hx
