// The level select on the packaged scene and tables (15 themes): pages, marks and stars, the opening page,
// drags and buttons with paging stopping at both ends, the preview swap, reuse on later shows, the cell click.
#include <gtest/gtest.h>

#include <string>

#include "core/game_data.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "resources/scene_object_pool.h"
#include "screen_scene.h"
#include "ui/level_ui.h"
#include "ui/main_ui.h"
#include "ui/ui_event_pointer.h"

namespace {

// With 20 levels to a theme this gives the 300 levels used below.
constexpr int kThemes = 15;
const std::string kRoot = "UiRoot/MediumCanvas/levelUi";
const std::string kPages = kRoot + "/scrollView/uiRoot";

// Pages count from 0 and cells from 1. Level 77 gives page 76 / 20 = 3 and cell 76 % 20 + 1 = 17.
// Subtracting 1 first keeps level 20 on page 0 as cell 20, and level 21 becomes cell 1 of page 1.
std::string CellPath(int level) {
    const int page = (level - 1) / 20, j = (level - 1) % 20 + 1;
    return kPages + "/" + std::to_string(page) + "/iconModelRoot/" + std::to_string(j);
}

class LevelUiTest : public ui_test::ScreenScene {
protected:
    LevelUi* ui() { return engine.scene().Find("levelUi")->GetComponent<LevelUi>(); }
    float RootX() { return Find(kPages)->transform()->localPosition().x; }
    // The page root moves left by one page width per page, so its x is negative. Adding 0.5 before
    // the cut rounds to the nearest page: -1500 gives 2.5 and so page 2.
    int PageInView() { return static_cast<int>(-RootX() / LevelUi::kPageWidth + 0.5f); }
    // False for a path that does not exist as well as for an object hidden by itself or by a
    // parent.
    bool Shown(const std::string& path) { return Find(path) && Find(path)->activeInHierarchy(); }

    // Shows the screen with this progress and lets the loads and the preview settle.
    void ShowWith(int currentLevel) {
        // Saved before Show, which reads the progress to mark the cells. The screen is not hidden
        // first, so calling this again also tests a show on top of an open screen.
        save().SaveInt("currentLevel", currentLevel);
        ui()->Show();
        Settle();
    }
    // Forty frames outlast the page move and the shrink and grow of the preview, so what is read
    // afterwards is the resting state.
    void Settle() { Frames(40); }
    // A negative dx drags the content to the left and so leads to the next page.
    void Swipe(int dx) { Drag(CentreOf(kRoot + "/scrollView"), {static_cast<float>(dx), 0.0f}); }
    // ModelRoot is named after the picture it shows.
    std::string PreviewPath() { return ui()->ModelRoot->name(); }
};

TEST_F(LevelUiTest, ShowBuildsOnePageOfTwentyCellsPerThemeAndMarksThem) {
    ShowWith(23);
    hx::GameObject* pages = Find(kPages);
    ASSERT_EQ(pages->transform()->childCount(), static_cast<size_t>(kThemes));
    EXPECT_FLOAT_EQ(pages->GetComponent<hx::RectTransform>()->rect().size.x, kThemes * 750.0f);
    // Level 23 lies on page 22 / 20 = 1, one page width of 750 to the left.
    EXPECT_FLOAT_EQ(RootX(), -750.0f);
    for (int p = 0; p < kThemes; ++p)
        EXPECT_EQ(Find(kPages + "/" + std::to_string(p) + "/iconModelRoot")->transform()->childCount(), 20u) << p;
    EXPECT_EQ(Find(kPages + "/0/nameText")->GetComponent<hx::Text>()->text(), "Meadow");
    EXPECT_EQ(Find(kPages + "/14/nameText")->GetComponent<hx::Text>()->text(), "Royal Gold");

    // With level 23 as the current one, sou is shown on the levels above it, tongguan on level 23
    // itself and dangqian on the levels below it. Each cell shows just one of the three, and the
    // cells with sou are the ones that cannot be clicked.
    struct Mark {
        int level;
        bool sou, tongguan, dangqian, clickable;
    };
    const Mark marks[] = {
        {1, false, false, true, true},    {20, false, false, true, true},  {22, false, false, true, true},
        {23, false, true, false, true},   {24, true, false, false, false}, {40, true, false, false, false},
        {300, true, false, false, false},
    };
    for (const Mark& m : marks) {
        SCOPED_TRACE("level " + std::to_string(m.level));
        const std::string cell = CellPath(m.level);
        EXPECT_EQ(Find(cell + "/idText")->GetComponent<hx::Text>()->text(), std::to_string(m.level));
        EXPECT_EQ(Find(cell + "/sou_Image")->activeSelf(), m.sou);
        EXPECT_EQ(Find(cell + "/tongguan_Image")->activeSelf(), m.tongguan);
        EXPECT_EQ(Find(cell + "/dangqian_Image")->activeSelf(), m.dangqian);
        auto* pointer = Find(cell)->GetComponent<UIEventPointer>();
        // A locked cell may lack the pointer component or have one without a handler; both count
        // as not clickable.
        EXPECT_EQ(pointer && pointer->onClick, m.clickable);
    }
}

TEST_F(LevelUiTest, StarsShowTheSavedCount) {
    // Maps a level to its star count. Level 5 has no entry, so its whole group must stay hidden,
    // and the 7 for level 4 lights all three stars.
    save().SaveIntMap("xingxing", {{1, 1}, {2, 2}, {3, 3}, {4, 7}});
    ShowWith(10);
    struct Case {
        int level;
        bool group, first, second, third;
    };
    const Case cases[] = {
        {1, true, true, false, false},   {2, true, true, true, false},
        {3, true, true, true, true},     {4, true, true, true, true},  // any other count keeps three
        {5, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string group = CellPath(c.level) + "/3xing_Image";
        EXPECT_EQ(Find(group)->activeSelf(), c.group);
        // The single stars inside a hidden group cannot be seen, so their state is left unchecked.
        if (!c.group) continue;
        EXPECT_EQ(Find(group + "/xing_Image_liang_1")->activeSelf(), c.first);
        EXPECT_EQ(Find(group + "/xing_Image_liang_2")->activeSelf(), c.second);
        EXPECT_EQ(Find(group + "/xing_Image_liang_3")->activeSelf(), c.third);
    }
    // Stars lost from the save (a new map) hide the group on the next show.
    save().SaveIntMap("xingxing", {});
    // Shown again without a Hide: the stars must be read afresh from the save, since the reused
    // cells still carry those of the last show.
    ui()->Show();
    EXPECT_FALSE(Find(CellPath(3) + "/3xing_Image")->activeSelf());
}

TEST_F(LevelUiTest, OpeningPageFollowsTheCurrentLevelAndStopsAtTheLastTheme) {
    // The page is (current - 1) / 20: 40 gives 1 and 41 gives 2. For 301 that would be page 15,
    // one past the end, so it is held at 14.
    const struct { int current, page; } cases[] = {{1, 0}, {20, 0}, {21, 1}, {40, 1}, {41, 2}, {300, 14}, {301, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE("currentLevel " + std::to_string(c.current));
        ShowWith(c.current);
        EXPECT_EQ(PageInView(), c.page);
        // Pictures and the page text count from 1 while pages count from 0, so page 2 shows
        // picture 3 and "3 / 15".
        EXPECT_EQ(PreviewPath(), "Ui/zhuti/" + std::to_string(c.page + 1));
        EXPECT_EQ(ui()->pageText->text(), std::to_string(c.page + 1) + " / 15");
    }
}

TEST_F(LevelUiTest, LaterShowsReuseThePagesAndCells) {
    ShowWith(5);
    // Object addresses are kept so that the second show can be proved to use the same page and
    // cell, not equal new ones. Level 77 lies on page 3, as does level 66, which is current in the
    // second show.
    hx::GameObject* page3 = Find(kPages + "/3");
    hx::GameObject* cell = Find(CellPath(77));
    ui()->Hide();
    ShowWith(66);
    EXPECT_EQ(Find(kPages)->transform()->childCount(), static_cast<size_t>(kThemes));
    EXPECT_EQ(Find(kPages + "/3"), page3);
    EXPECT_EQ(Find(CellPath(77)), cell);
    EXPECT_EQ(Find(kPages + "/3/iconModelRoot")->transform()->childCount(), 20u);
    EXPECT_TRUE(Find(CellPath(66) + "/tongguan_Image")->activeSelf());
    EXPECT_EQ(SceneObjectPoolMangger::instance()->sceneObjectListCache.count("levelUiModel"), 1u);
}

TEST_F(LevelUiTest, DragsSettleOnAPageAndStopAtBothEnds) {
    // Level 41 opens on page 2, so a long drag leads to 3 or 1. The limit between returning and
    // paging lies somewhere from 30 to 80. At the ends even a long drag returns to the same page.
    const struct {
        int fromLevel, dx, page;
    } cases[] = {
        {41, -30, 2},   {41, -80, 3},    {41, 30, 2}, {41, 80, 1},  // short drags return, long ones page
        {1, 80, 0},     {1, -80, 1},                                // the first page
        {300, -80, 14}, {300, -400, 14},                            // never past the last theme's page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.fromLevel) + " drag " + std::to_string(c.dx));
        ShowWith(c.fromLevel);
        Swipe(c.dx);
        Settle();
        EXPECT_FLOAT_EQ(RootX(), -750.0f * c.page);
        EXPECT_EQ(PreviewPath(), "Ui/zhuti/" + std::to_string(c.page + 1));
        // The sum of the drag has to be back at 0, or the next drag would start with a head start.
        EXPECT_FLOAT_EQ(ui()->DragFloat(), 0.0f);
    }
}

// The sound belongs to the press and not to the page turn, so it also plays at the two ends, where
// the page stays. Level 61 opens on page 3 and goes back to 2; level 281 opens on 14 and goes back
// to 13.
TEST_F(LevelUiTest, ButtonsPageWithTheSoundAndStopAtBothEnds) {
    const struct {
        int fromLevel;
        const char* button;
        int page;
    } cases[] = {
        {1, "leftBtn", 0}, {1, "rightBtn", 1}, {61, "leftBtn", 2}, {300, "rightBtn", 14}, {281, "leftBtn", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromLevel) + " " + c.button);
        ShowWith(c.fromLevel);
        ClearAudio();
        Click(kRoot + "/" + c.button);
        Settle();
        EXPECT_FLOAT_EQ(RootX(), -750.0f * c.page);
        EXPECT_EQ(Plays("button"), 1u);
    }
}

TEST_F(LevelUiTest, PressesWhileAPageMovesDoNothing) {
    ShowWith(1);
    ClearAudio();
    Click(kRoot + "/rightBtn");  // the move takes 0.2 s; the next presses come within it
    ASSERT_TRUE(ui()->IsPageMoving());
    // Presses during the move are dropped and not queued: after settling the root is just one page
    // along, and one sound was played.
    Click(kRoot + "/rightBtn");
    Click(kRoot + "/leftBtn");
    ASSERT_TRUE(ui()->IsPageMoving());
    // The handler is called directly, so the result does not depend on where the sliding cell is.
    // No level may start while the page moves.
    ui()->OnMenuClickBtn(Find(CellPath(1)), nullptr, 1);
    Settle();
    EXPECT_FLOAT_EQ(RootX(), -750.0f);
    EXPECT_EQ(Plays("button"), 1u);
    EXPECT_EQ(GameData::instance()->sceneId, 0);

    // A drag that ends while a page moves leaves its sum for the next drag.
    Click(kRoot + "/leftBtn");
    hx::PointerEventData moved;
    moved.delta = {-40.0f, 0.0f};
    // The click above has started another move and no frames are run to finish it, so the end of
    // the drag is ignored and the -40 stays in the sum instead of being cleared.
    ui()->OnDragBtn(nullptr, &moved, {});
    ui()->OnEndDragBtn(nullptr, &moved, {});
    EXPECT_FLOAT_EQ(ui()->DragFloat(), -40.0f);
}

TEST_F(LevelUiTest, ThePreviewSwapsWithAShrinkAndGrowAndSetsAtOnceAfterHide) {
    ShowWith(23);  // two loads in flight: theme 1's picture and the page in view (theme 2)
    hx::Transform* model = ui()->ModelRoot->transform();
    EXPECT_EQ(PreviewPath(), "Ui/zhuti/2");
    EXPECT_FLOAT_EQ(model->localScale().x, 1.0f);
    hx::UiImage* image = ui()->ModelImage.get();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture->name, "2");

    // Paging to theme 3 shrinks the old picture away before the new one grows in.
    Click(kRoot + "/rightBtn");
    // The shrink can be seen only during the animation, as the scale is 1 both before and after
    // it. The loop therefore looks at every frame and keeps the smallest value.
    float smallest = 1.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        smallest = std::min(smallest, model->localScale().x);
    }
    EXPECT_LT(smallest, 0.1f);
    EXPECT_FLOAT_EQ(model->localScale().x, 1.0f);
    EXPECT_EQ(PreviewPath(), "Ui/zhuti/3");
    EXPECT_EQ(image->sprite->texture->name, "3");

    // A failed load leaves it as it is.
    ui()->LoadModel("Ui/zhuti/9", ResLoadedObject(), {});
    Settle();
    EXPECT_EQ(PreviewPath(), "Ui/zhuti/3");

    // Hide clears the picture; the next show sets its first picture without the animation.
    ui()->Hide();
    // With no old picture left there is nothing to shrink, so the next show can set its picture at
    // once.
    EXPECT_FALSE(image->sprite);
    save().SaveInt("currentLevel", 1);
    ui()->Show();
    // Enough frames for the load to answer; the absence of a tween right after it shows that the
    // picture was set directly.
    Frames(3);
    EXPECT_FALSE(hx::Tweens::IsTweening(model));
    EXPECT_EQ(PreviewPath(), "Ui/zhuti/1");
}

TEST_F(LevelUiTest, ACellClickStartsItsLevelAndLocksDoNothing) {
    ASSERT_EQ(ui()->mainUi.get(), MainUi::current());

    ShowWith(7);
    ClearAudio();
    // Level 9 is above the current 7, so the click must leave the screen open, start no level and
    // make no sound.
    Click(CellPath(9));  // locked
    EXPECT_TRUE(Shown(kRoot));
    EXPECT_EQ(GameData::instance()->sceneId, 0);
    EXPECT_EQ(Plays("button"), 0u);

    Click(CellPath(5));  // cleared
    EXPECT_FALSE(Shown(kRoot));
    EXPECT_EQ(GameData::instance()->sceneId, 5);
    EXPECT_EQ(ui()->LastClickId(), 5);
    EXPECT_EQ(Plays("button"), 1u);

    // The level clicked last picks the opening page from then on.
    save().SaveInt("currentLevel", 50);
    ui()->Show();
    Settle();
    // The save alone would open page 49 / 20 = 2, but level 5 was clicked last, so the screen
    // opens on page 0. Two swipes are needed to get from there to page 2.
    Swipe(-80);
    Settle();
    Swipe(-80);
    Settle();
    ASSERT_EQ(PageInView(), 2);
    // Level 47 is on page 46 / 20 = 2, so it becomes the last clicked level and the next show
    // opens there.
    Click(CellPath(47));
    EXPECT_EQ(GameData::instance()->sceneId, 47);
    ShowWith(50);
    EXPECT_EQ(PageInView(), 2);
    ShowWith(50);
    Click(CellPath(50));  // current
    EXPECT_EQ(GameData::instance()->sceneId, 50);
}

// Level 10 is cleared on the first show and gets a click handler. Cells are reused, so the second
// show, with level 3 as current, has to lock that same cell again; otherwise the old handler would
// start the level.
TEST_F(LevelUiTest, ACellBoundEarlierIsLockedWhenProgressGoesBack) {
    ShowWith(30);
    ui()->Hide();
    ShowWith(3);
    Click(CellPath(10));
    EXPECT_TRUE(Shown(kRoot));
    EXPECT_EQ(GameData::instance()->sceneId, 0);
}

TEST_F(LevelUiTest, BackButtonAndEscLeaveWithTheSound) {
    // Both ways out must have the same effect: the screen closes, the preview picture is cleared
    // and the button sound plays once.
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "back button");
        ShowWith(1);
        ClearAudio();
        if (esc)
            PressKey("Escape");
        else
            Click(kRoot + "/fanhuiBtn");
        EXPECT_FALSE(Shown(kRoot));
        EXPECT_FALSE(ui()->ModelImage->sprite);
        EXPECT_EQ(Plays("button"), 1u);
    }
    // Hidden, Esc is not the level select's.
    ClearAudio();
    PressKey("Escape");
    EXPECT_EQ(Plays("button"), 0u);
}

}  // namespace
