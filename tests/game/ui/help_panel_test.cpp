// The help panel: opened from the start screen's help button, its texts in the device language with the
// game's prices, closed by its own button or by Esc.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screen_scene.h"
#include "ui/help_panel.h"
#include "ui/ui_panel_manager.h"

namespace {

// Opens the help panel as a player would, by the button on the start screen, and reads its texts
// from the panel's child objects. The fixture builds that button by hand and then adds the
// component that connects it. Whether the panel is open is asked of UIPanelManager, and the click
// sound is counted to show that a click or key was acted on. A last test opens the panel once per
// language through HelpPanel itself.
class HelpPanelTest : public ui_test::ScreenScene {
protected:
    // A start screen with its help button, as the main screen provides it, and the component that wires it.
    HelpPanelTest() {
        hx::GameObject* start = engine.scene().CreateObject("kaishiInfo", Find("UiRoot/MediumCanvas")->transform());
        start->AddComponent<hx::RectTransform>();
        hx::GameObject* button = engine.scene().CreateObject("helpBtn", start->transform());
        button->AddComponent<hx::RectTransform>()->SetSizeDelta({112, 112});
        button->AddComponent<hx::UiImage>();
        // This comes last, when the button it connects is already in the scene. The frame after it
        // lets the component start before a test clicks.
        engine.scene().CreateObject("helpUi")->AddComponent<HelpUi>();
        Frames(1);
    }
    // A panel counts as shown only if the manager lists it, it has an object, and that object is
    // active together with its parents.
    bool HelpShown() {
        HelpPanel* panel = UIPanelManager::instance()->GetOpenWindowModule<HelpPanel>();
        return panel && panel->go() && panel->go()->activeInHierarchy();
    }
    // Call this only while the panel is open, since the panel is used without a null check. A
    // child that is not found gives an empty text, which then fails the comparison.
    std::string Line(const std::string& name) {
        HelpPanel* panel = UIPanelManager::instance()->GetOpenWindowModule<HelpPanel>();
        hx::Transform* t = panel->go()->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<hx::Text>()->text() : "";
    }
    const std::string kHelpButton = "UiRoot/MediumCanvas/kaishiInfo/helpBtn";
};

TEST_F(HelpPanelTest, TheHelpButtonOpensItWithTheRulesAndPrices) {
    Click(kHelpButton);
    // Opening is given a few frames to finish before the panel is looked for.
    Frames(5);
    ASSERT_TRUE(HelpShown());
    EXPECT_EQ(Line("titleText"), "How to play");
    // For the keys a part of the line is enough. The hint and skip lines are compared in full,
    // because they carry the prices of 20 and 50 diamonds.
    EXPECT_NE(Line("body/swipeText").find("W E D S A Q"), std::string::npos);
    EXPECT_EQ(Line("body/hintText"),
              "A hint shows the way step by step. From level 4 on it costs 20 diamonds, once per level.");
    EXPECT_EQ(Line("body/skipText"), "Stuck? A skip clears the level for 50 diamonds, without stars.");
    EXPECT_EQ(Line("closeBtn/closeText"), "Close");
    EXPECT_EQ(Plays("button"), 1u);

    Click(kHelpButton);  // over the open panel: nothing more opens
    Frames(5);
    EXPECT_EQ(UIPanelManager::instance()->m_lOpenWindowModule.size(), 1u);
}

TEST_F(HelpPanelTest, ItsButtonAndEscCloseIt) {
    // The second round also shows that the panel opens again after it was closed.
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "close button");
        Click(kHelpButton);
        Frames(5);
        ASSERT_TRUE(HelpShown());
        // Opening made a button sound of its own. Clearing it leaves exactly one to expect from
        // closing.
        ClearAudio();
        const std::string closeBtn = std::string("UiRoot/MediumCanvas/HelpPanel/closeBtn");
        if (esc)
            PressKey("Escape");
        else
            Click(closeBtn);
        // No frame has run since the click or key, so closing takes effect at once. The object
        // itself is looked for only after the next frame.
        EXPECT_FALSE(HelpShown());
        EXPECT_FALSE(UIPanelManager::instance()->IsOpen<HelpPanel>());
        EXPECT_EQ(Plays("button"), 1u);
        Frames(1);
        EXPECT_FALSE(Find("UiRoot/MediumCanvas/HelpPanel"));
    }
    ClearAudio();
    PressKey("Escape");  // closed: Esc is not the help panel's
    EXPECT_EQ(Plays("button"), 0u);
}

TEST_F(HelpPanelTest, EveryLanguageFillsEveryLine) {
    // English is not in this list, because the first test already reads the English lines.
    for (const char* lang : {"zh_CN", "de", "es", "fr", "pt", "ru"}) {
        SCOPED_TRACE(lang);
        // The language is set while the panel is closed, so the texts are filled in for it at the
        // next opening.
        engine.device().SetLanguageOverride(lang);
        HelpPanel::OpenHelp();
        Frames(5);
        ASSERT_TRUE(HelpShown());
        for (const char* line : {"titleText", "body/undoText", "body/starsText", "body/hintText"}) {
            EXPECT_FALSE(Line(line).empty()) << line;
            // A brace left in the text would mean a placeholder whose value was not put in.
            EXPECT_EQ(Line(line).find('{'), std::string::npos) << line;
        }
        // The prices are written in digits, so the same search works in each of these languages.
        EXPECT_NE(Line("body/hintText").find("20"), std::string::npos);
        EXPECT_NE(Line("body/skipText").find("50"), std::string::npos);
        HelpPanel::CloseHelp();
        // The closed panel gets a frame to go away before the next language opens a new one.
        Frames(1);
    }
}

}  // namespace
