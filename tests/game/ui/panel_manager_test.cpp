// The panel manager on the packaged help template: opening and loading onto the medium canvas, the second
// opening, visibility and the full-screen rules, ordering, closing (also while loading) and a failed load.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/game_instance.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "screen_scene.h"
#include "ui/ui_panel_manager.h"

namespace {

// Panels of three kinds on one template; each remembers what its callbacks received.
template <bool Full, bool Over>
class TestPanel : public BaseUIPanel {
public:
    // Each instantiation is a distinct type and the manager is addressed by type, so the three
    // kinds can be open side by side although they load the same template.
    TestPanel() {
        m_sPath = "HelpPanel";
        m_bFullScreen = Full;
        m_bCanShowFullScreen = Over;
    }
};
using PlainPanel = TestPanel<false, false>;
using FullPanel = TestPanel<true, false>;
using OverPanel = TestPanel<false, true>;

class MissingPanel : public BaseUIPanel {
public:
    MissingPanel() { m_sPath = "NoSuchPanel"; }
};

class PanelManagerTest : public ui_test::ScreenScene {
protected:
    UIPanelManager* manager() { return UIPanelManager::instance(); }
    // std::any_cast<int> throws std::bad_any_cast for any other payload, so tests that pass
    // Record() must hand over plain ints as parameters.
    BaseUIPanel::Callback Record() {
        return BaseUIPanel::Callback::Lambda([this](const std::any& p) { received.push_back(std::any_cast<int>(p)); });
    }
    // Counts by name among the canvas's direct children, so it can't tell the three kinds apart.
    // Inactive copies are skipped because a closed panel's copy stays, switched off, until the
    // next frame.
    size_t CopiesOnCanvas() {
        size_t n = 0;
        for (hx::Transform* t : GameInstance::instance()->CanvasMediumTransform()->children())
            if (t->gameObject()->name() == "HelpPanel" && t->gameObject()->activeSelf()) ++n;
        return n;
    }
    // Opens without a callback, so nothing is added to received. The check can't be an ASSERT,
    // because that needs a void function; after a failed load the panel is still returned with an
    // empty go().
    template <class T>
    T* OpenLoaded() {
        T* panel = manager()->Open<T>();
        Frames(5);
        EXPECT_TRUE(panel->go());
        return panel;
    }
    // Nothing empties this during a test, so each expectation lists all values delivered so far,
    // in order.
    std::vector<int> received;
};

TEST_F(PanelManagerTest, OpenLoadsTheTemplateOntoTheMediumCanvas) {
    // Of the two parameters, the one delivered when the load completes is the second, here 2.
    PlainPanel* panel = manager()->Open<PlainPanel>(Record(), 1, 2);
    EXPECT_TRUE(manager()->IsOpen<PlainPanel>());  // while loading
    EXPECT_TRUE(panel->IsOpened());
    // Being open and being visible are separate states: the panel counts as open from the call on,
    // but has nothing to show until its copy exists.
    EXPECT_FALSE(panel->go());
    EXPECT_FALSE(panel->IsVisible());
    Frames(5);
    // Fatal on failure, since the lines below dereference go().
    ASSERT_TRUE(panel->go());
    EXPECT_EQ(panel->go()->name(), "HelpPanel");
    EXPECT_EQ(panel->go()->transform()->parent(), GameInstance::instance()->CanvasMediumTransform());
    EXPECT_EQ(panel->go()->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(panel->transform());
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(panel->IsCanUpdate());
    EXPECT_EQ(received, std::vector<int>{2});
    EXPECT_EQ(manager()->GetOpenWindowModule<PlainPanel>(), panel);
    EXPECT_EQ(manager()->GetOpenWindowModule<FullPanel>(), nullptr);
}

TEST_F(PanelManagerTest, ASecondOpenBeforeTheLoadStartsNoSecondLoad) {
    // The first call starts the load with 1 and 2. The second finds the panel already open and
    // delivers its own first parameter, 3, at once. When the load ends it delivers 2, from the
    // first call, so the 4 never arrives.
    PlainPanel* first = manager()->Open<PlainPanel>(Record(), 1, 2);
    PlainPanel* second = manager()->Open<PlainPanel>(Record(), 3, 4);
    EXPECT_EQ(first, second);
    EXPECT_EQ(received, std::vector<int>{3});  // at once, with Inparameter
    EXPECT_FALSE(first->IsVisible());          // no copy yet to show
    Frames(5);
    EXPECT_EQ(CopiesOnCanvas(), 1u);
    EXPECT_EQ(received, (std::vector<int>{3, 2}));
    EXPECT_EQ(manager()->m_lOpenWindowModule.size(), 1u);
}

TEST_F(PanelManagerTest, OpeningAHiddenPanelShowsItAndCallsBack) {
    PlainPanel* panel = OpenLoaded<PlainPanel>();
    // A hidden panel stays open with its copy kept, so the next Open has only to show it and
    // delivers its first parameter, 5, without waiting any frames.
    manager()->Visible<PlainPanel>(false);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(panel->IsCanUpdate());
    manager()->Open<PlainPanel>(Record(), 5, 6);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(received, std::vector<int>{5});
    manager()->Open<PlainPanel>(Record(), 7, 8);  // open and visible: nothing
    EXPECT_EQ(received, std::vector<int>{5});
}

TEST_F(PanelManagerTest, AVisibleFullScreenPanelKeepsOthersHidden) {
    PlainPanel* plain = OpenLoaded<PlainPanel>();
    OverPanel* over = OpenLoaded<OverPanel>();
    EXPECT_FALSE(manager()->IsHaveFullScreen());
    FullPanel* full = OpenLoaded<FullPanel>();
    EXPECT_TRUE(manager()->IsHaveOpenFullScreen());
    EXPECT_EQ(manager()->GetOpenFullScreenList(), std::vector<BaseUIPanel*>{full});

    // Hiding all keeps the panels that may show over a full-screen one.
    manager()->ShowOrHideAllWindow(false);
    EXPECT_FALSE(plain->IsVisible());
    EXPECT_TRUE(over->IsVisible());
    EXPECT_FALSE(full->IsVisible());
    // The two queries differ here: IsHaveFullScreen still counts the hidden full-screen panel,
    // while IsHaveOpenFullScreen wants a visible one.
    EXPECT_TRUE(manager()->IsHaveFullScreen());
    EXPECT_FALSE(manager()->IsHaveOpenFullScreen());

    // Showing all with a full-screen panel: only it and those that may show over it.
    manager()->ShowOrHideAllWindow(true);
    EXPECT_FALSE(plain->IsVisible());
    EXPECT_TRUE(full->IsVisible());

    // Asking for a hidden panel while it shows: refused, for Visible and for a second Open alike.
    manager()->Visible<PlainPanel>(true);
    EXPECT_FALSE(plain->IsVisible());
    manager()->Open<PlainPanel>(Record(), 1, 2);
    EXPECT_FALSE(plain->IsVisible());
    // The callback runs with 1 even though showing was refused, so a delivered value doesn't prove
    // that the panel is visible.
    EXPECT_EQ(received, std::vector<int>{1});
    manager()->Visible<OverPanel>(false);
    manager()->Visible<OverPanel>(true);
    EXPECT_TRUE(over->IsVisible());
}

TEST_F(PanelManagerTest, ClosingAFullScreenPanelShowsTheOthersAgain) {
    // Both forms of Close must behave alike. The passes share one fixture, so each ends by closing
    // its remaining panels and running a frame, which lets the old copies go before the next pass
    // opens new ones.
    for (bool byType : {false, true}) {
        SCOPED_TRACE(byType ? "Close(type)" : "Close<T>");
        PlainPanel* plain = OpenLoaded<PlainPanel>();
        OverPanel* over = OpenLoaded<OverPanel>();
        OpenLoaded<FullPanel>();
        manager()->ShowOrHideAllWindow(true);  // only the full-screen one and those that may show over it
        ASSERT_FALSE(plain->IsVisible());
        if (byType)
            manager()->Close(typeid(FullPanel));
        else
            manager()->Close<FullPanel>();
        EXPECT_FALSE(manager()->IsOpen<FullPanel>());
        // Close itself brings the hidden panel back; no ShowOrHideAllWindow call comes in between.
        EXPECT_TRUE(plain->IsVisible());
        EXPECT_TRUE(over->IsVisible());
        manager()->ShowOrHideAllWindow(false);
        manager()->ShowOrHideAllWindow(true);  // no full-screen panel left: all shown
        EXPECT_TRUE(plain->IsVisible());
        manager()->Close<PlainPanel>();
        manager()->Close<OverPanel>();
        Frames(1);
    }
}

TEST_F(PanelManagerTest, TopAndBottomReorderTheLoadedPanels) {
    PlainPanel* plain = OpenLoaded<PlainPanel>();
    OverPanel* over = OpenLoaded<OverPanel>();
    manager()->setWindowBottom<OverPanel>();
    // Index 0 means first among all children of the canvas, not merely before the other panel.
    EXPECT_EQ(over->go()->transform()->GetSiblingIndex(), 0);
    manager()->setWindowTop<OverPanel>();
    EXPECT_GT(over->go()->transform()->GetSiblingIndex(), plain->go()->transform()->GetSiblingIndex());
    manager()->setWindowTop<FullPanel>();  // not open: nothing
}

TEST_F(PanelManagerTest, ClosingDestroysTheCopyAndForgetsThePanel) {
    for (bool byType : {false, true}) {
        SCOPED_TRACE(byType ? "Close(type)" : "Close<T>");
        PlainPanel* panel = OpenLoaded<PlainPanel>();
        // The Ref turns empty once the object is destroyed, which makes the check after the frame
        // possible; a raw pointer would dangle there. Close only deactivates the copy at once, and
        // the destruction shows a frame later.
        hx::Ref<hx::GameObject> copy = panel->go();
        if (byType)
            manager()->Close(typeid(PlainPanel));
        else
            manager()->Close<PlainPanel>();
        EXPECT_FALSE(manager()->IsOpen<PlainPanel>());
        EXPECT_FALSE(copy->activeSelf());
        Frames(1);
        EXPECT_FALSE(copy);
    }
    manager()->Close<PlainPanel>();  // closing what is not open does nothing
    manager()->Close(typeid(FullPanel));
    EXPECT_TRUE(manager()->m_lOpenWindowModule.empty());
}

TEST_F(PanelManagerTest, ATemplateArrivingAfterTheCloseIsDropped) {
    // The load is still under way when the panel closes. Its late answer must neither put a copy
    // on the canvas nor run the callback, so received stays empty.
    manager()->Open<PlainPanel>(Record(), 1, 2);
    manager()->Close<PlainPanel>();
    Frames(5);
    EXPECT_EQ(CopiesOnCanvas(), 0u);
    EXPECT_TRUE(received.empty());

    // Reopened before the first load answered: one copy, from the latest opening.
    manager()->Open<PlainPanel>();
    manager()->Close<PlainPanel>();
    PlainPanel* again = manager()->Open<PlainPanel>();
    Frames(5);
    EXPECT_EQ(CopiesOnCanvas(), 1u);
    EXPECT_TRUE(again->go());
}

// A failed load doesn't close the panel: it stays in the open set, without a copy, until Close is
// called. Showing, raising and updating it must therefore cope with an empty go().
TEST_F(PanelManagerTest, AFailedLoadLeavesThePanelOpeningWithoutACopy) {
    MissingPanel* panel = manager()->Open<MissingPanel>(Record(), 1, 2);
    Frames(5);
    // Matched as literal text, so rewording the logged message breaks this test.
    EXPECT_TRUE(log.Contains("资源 NoSuchPanel 加载失败，获取对象为null！"));
    EXPECT_TRUE(manager()->IsOpen<MissingPanel>());
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_FALSE(panel->go());
    manager()->Visible<MissingPanel>(true);
    manager()->setWindowTop<MissingPanel>();
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(panel->OnUpdate());
    EXPECT_TRUE(received.empty());
    manager()->Close<MissingPanel>();
    EXPECT_FALSE(manager()->IsOpen<MissingPanel>());
}

}  // namespace
