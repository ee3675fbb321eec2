// Canvas scaling, rect transforms and where elements land on screen; the UI scene part as a file.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/automation.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "temp_folder.h"
#include "ui_fixture.h"

namespace hx {
namespace {

bool Near(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
bool Near(glm::vec4 a, glm::vec4 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Tests call this straight after a change, without a layout pass of their own, so the query has to
// reflect pending changes. When an element can't be placed, the failure names it and the test
// still goes on.
glm::vec4 ScreenRect(const GameObject& go) {
    glm::vec4 r(-1.0f);
    EXPECT_TRUE(UiScreenRect(go, r)) << go.name();
    return r;
}

using LayoutTest = test::UiTest;

// The scale is the smaller of w / 750 and h / 1334, and the canvas size is the screen divided by
// it. For 1080 × 1920 the ratios are 1.44 and about 1.4393, so the height decides and the canvas
// is 750.375 units wide, just over the reference.
TEST_F(LayoutTest, OneScaleFitsTheReferenceIntoTheScreen) {
    struct Case {
        int w, h;
        float scale;
        glm::vec2 canvas;
    };
    const Case cases[] = {
        {750, 1334, 1.0f, {750, 1334}},
        {375, 667, 0.5f, {750, 1334}},
        {1080, 1920, 1920.0f / 1334, {1080 * 1334.0f / 1920, 1334}},  // a little wider: the height is matched
        {750, 1800, 1.0f, {750, 1800}},                               // taller: the width is matched
        {1280, 720, 720.0f / 1334, {1280 * 1334.0f / 720, 1334}},     // landscape desktop
    };
    const auto* c = canvas->GetComponent<Canvas>();
    for (const Case& k : cases) {
        engine.SetScreenSize(k.w, k.h);
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-5f) << k.w << "x" << k.h;
        EXPECT_TRUE(Near(c->size(), k.canvas, 1e-2f)) << k.w << "x" << k.h;
        EXPECT_TRUE(Near(ScreenRect(*canvas), {0, 0, k.w, k.h}, 1e-2f)) << "the canvas covers the screen";
    }
}

TEST_F(LayoutTest, ACameraPointInBottomCanvasUnitsIsALocalPositionUnderTheCanvas) {
    // The camera manager's conversion: (w (sx - W/2) / W, h (sy - H/2) / H), whole-pixel halves.
    const auto toCanvas = [&](glm::vec2 pixel) {
        const glm::vec2 size = canvas->GetComponent<Canvas>()->size();
        const float W = static_cast<float>(engine.screenWidth()), H = static_cast<float>(engine.screenHeight());
        // The halves are integer divisions: for a width of 1081 this subtracts 540, not 540.5,
        // which puts the arrow half a pixel off and accounts for the wider slack below.
        return glm::vec2(size.x * (pixel.x - engine.screenWidth() / 2) / W,
                         size.y * (pixel.y - engine.screenHeight() / 2) / H);
    };
    // With no size, the arrow's rectangle shrinks to a point, so its x and y can be compared with
    // the pixel directly.
    GameObject* arrow = Box("Arrow", canvas, {0, 0}, {0, 0});
    struct Case {
        int w, h;
        glm::vec2 pixel;
    };
    for (const Case& k : {Case{750, 1334, {100, 1200}}, Case{1080, 1920, {900, 300}}, Case{1280, 720, {640, 360}},
                          Case{1081, 1921, {0, 0}}}) {
        engine.SetScreenSize(k.w, k.h);
        arrow->transform()->SetLocalPosition({toCanvas(k.pixel), 0});
        const glm::vec4 r = ScreenRect(*arrow);
        const float slack = k.w % 2 ? 0.51f : 1e-2f;  // an odd width drops its half pixel
        EXPECT_TRUE(Near(glm::vec2(r), k.pixel, slack)) << k.w << "x" << k.h << " at " << r.x << ", " << r.y;
    }
}

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
    GameObject* panel = Box("Panel", canvas, {0, 0}, {400, 200});
    auto* rt = panel->GetComponent<RectTransform>();
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        glm::vec4 screen;  // x, y, w, h in pixels (the canvas is 750 × 1334, centred at 375, 667)
    };
    // The size is the anchor span times the canvas plus sizeDelta: stretched, 750 - 20 = 730 wide.
    // The pivot sits at the anchor plus the anchored position: in the top-right case at (740,
    // 1324), and with pivot (1, 1) the rectangle extends left and down from there to (640, 1274).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}, {175, 567, 400, 200}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 730, 1294}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {640, 1274, 100, 50}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 30}, {0, 30, 750, 120}},
    };
    for (const Case& c : cases) {
        // One panel serves all the cases, so each has to set all four properties; a skipped one
        // would carry over from the case before.
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_TRUE(Near(ScreenRect(*panel), c.screen)) << c.name;
        EXPECT_TRUE(Near(rt->anchoredPosition(), c.anchored)) << c.name;
    }
}

TEST_F(LayoutTest, AnchoredElementsFollowTheirCornerWhenTheScreenChanges) {
    GameObject* corner = Box("Corner", canvas, {0, 0}, {100, 50});
    auto* rt = corner->GetComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({-10, -10});
    GameObject* centred = Box("Centred", canvas, {20, 30}, {10, 10});
    // Lays out at the first screen size, so the checks below see an update and not a first layout.
    ScreenRect(*corner);

    engine.SetScreenSize(1280, 720);
    const float s = 720.0f / 1334;
    // In canvas units the left edge is 10 + 100 = 110 from the right side of the screen and the
    // lower edge 10 + 50 = 60 from the top; both distances shrink with the scale. The centred box
    // starts at (20 - 5, 30 - 5) = (15, 25) from the middle.
    EXPECT_TRUE(Near(ScreenRect(*corner), {1280 - 110 * s, 720 - 60 * s, 100 * s, 50 * s}, 1e-2f));
    EXPECT_TRUE(Near(rt->anchoredPosition(), {-10, -10}));
    EXPECT_TRUE(Near(glm::vec2(ScreenRect(*centred)), glm::vec2(640, 360) + glm::vec2(15, 25) * s, 1e-2f));
}

TEST_F(LayoutTest, ScaleAndRotationCarryIntoScreenPlacementAndHitTests) {
    GameObject* holder = engine.scene().CreateObject("Holder", canvas->transform());  // a plain object
    holder->transform()->SetLocalPosition({100, 0, 0});
    holder->transform()->SetLocalScale({2, 2, 1});
    // The bar's centre is 100 right of the canvas centre, at (475, 667), and the holder's scale
    // makes it 200 × 40. The quarter turn swaps the sides about that centre: 475 - 20 = 455 and
    // 667 - 100 = 567.
    GameObject* bar = Box("Bar", holder, {0, 0}, {100, 20});
    EXPECT_TRUE(Near(ScreenRect(*bar), {375, 647, 200, 40}));
    holder->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(Near(ScreenRect(*bar), {455, 567, 40, 200}, 1e-2f));
    // Both points are 90 from the bar's centre, one upwards and one sideways. The turned bar
    // reaches 100 up but only 20 sideways, so testing against the unturned shape would give the
    // opposite answers.
    EXPECT_EQ(ui.Raycast(Px({100, 90})), bar);
    EXPECT_EQ(ui.Raycast(Px({190, 0})), nullptr);
}

TEST_F(LayoutTest, LayoutRecomputesOnlyWhatChanged) {
    std::vector<GameObject*> rows;
    for (int i = 0; i < 10; ++i) {
        GameObject* row = Box("Row" + std::to_string(i), canvas, {0, i * 60.0f}, {300, 50});
        Box("Icon", row, {-100, 0}, {40, 40});
        rows.push_back(row);
    }
    ui.Layout();
    // The second pass finds nothing to update, and the stats describe the latest pass only. The 21
    // elements are the canvas, ten rows and ten icons.
    ui.Layout();
    EXPECT_EQ(ui.stats().recomputed, 0u);
    EXPECT_EQ(ui.stats().elements, 21u);

    rows[3]->transform()->Translate({5, 0, 0});
    ui.Layout();
    EXPECT_EQ(ui.stats().recomputed, 2u) << "the row and its icon";

    rows[4]->GetComponent<RectTransform>()->SetSizeDelta({310, 50});
    ui.Layout();
    EXPECT_EQ(ui.stats().recomputed, 2u) << "the row's rectangle, and the icon inside it";

    engine.SetScreenSize(1080, 1920);
    ui.Layout();
    EXPECT_EQ(ui.stats().recomputed, 21u);
    rows[0]->SetActive(false);
    ui.Layout();
    EXPECT_EQ(ui.stats().elements, 19u);
}

TEST_F(LayoutTest, AutomationQueriesNeedAnActiveLaidOutObject) {
    GameObject* box = Box("Box", canvas, {0, 0}, {100, 100});
    glm::vec4 r;
    EXPECT_TRUE(UiScreenRect(*box, r));
    box->SetActive(false);
    EXPECT_FALSE(UiScreenRect(*box, r));
    GameObject* loose = engine.scene().CreateObject("Loose");  // under no canvas
    loose->AddComponent<RectTransform>();
    EXPECT_FALSE(UiScreenRect(*loose, r));

    nlohmann::json out = nlohmann::json::object();
    auto* text = loose->AddComponent<Text>();
    text->SetText("关卡 7");
    auto* image = loose->AddComponent<UiImage>();
    image->spritePath = "Ui/icon/play";
    loose->AddComponent<Slider>()->SetValue(0.35f);
    UiDumpFields(*loose, out);
    // 0.35f widened to double is 0.3499999940395355, so a plain 0.35 would not compare equal. The
    // object is under no canvas, so the dump must not depend on layout.
    EXPECT_EQ(out,
              nlohmann::json::parse(R"({"text": "关卡 7", "sprite": "Ui/icon/play", "value": 0.3499999940395355})"));
}

TEST(UiSceneFile, TheUiPartHasItsCameraAndThreeCanvasesInOrder) {
    Engine engine;
    InstallUi(engine);
    Assets& assets = InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
    LogCapture log;
    GameObject* root = assets.LoadTemplate("Scene/Ui");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    GameObject* ui = engine.scene().Instantiate(*root, nullptr, true);

    const Camera* camera = ui->transform()->Find("UiCamera")->gameObject()->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    // The mask holds bit 5 alone, which matches the layer checked for each canvas below; a canvas
    // on another layer would be left out by this camera.
    EXPECT_EQ(camera->cullingMask, 1 << 5);
    EXPECT_EQ(camera->clearFlags, CameraClear::Depth);
    // Starting at -1 requires the first canvas to have an order of at least 0, and each later one
    // must be strictly higher.
    int order = -1;
    for (const char* name : {"BottomCanvas", "MediumCanvas", "TopCanvas"}) {
        Transform* t = ui->transform()->Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->gameObject()->layer(), 5) << name;
        const Canvas* c = t->gameObject()->GetComponent<Canvas>();
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(c->sortingOrder, order) << name;
        order = c->sortingOrder;
    }
}

TEST(UiSceneFile, RectTransformFieldsLoadAndAnchoredPositionsSurviveTheCopy) {
    const test::TempFolder dir("hexlay-ui-layout");
    dir.Write("Ui/Panel.prefab.json", R"({"objects": [{"name": "Panel",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [{"name": "Close", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
             "sizeDelta": [80, 80], "anchoredPosition": [-20, -20]},
            {"type": "Image", "color": [1, 0, 0, 1]},
            {"type": "Button", "targetGraphic": {"ref": "Panel/Close", "component": "Image"}}]}]}]})");
    Engine engine;
    engine.SetScreenSize(1080, 1920);
    InstallUi(engine);
    Assets& assets = InstallAssets(engine, dir.root());
    LogCapture log;
    GameObject* tpl = assets.LoadTemplate("Ui/Panel");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    GameObject* canvas = engine.scene().CreateObject("MediumCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = engine.scene().Instantiate(*tpl, canvas->transform());
    GameObject* close = panel->transform()->Find("Close")->gameObject();
    glm::vec4 r;
    ASSERT_TRUE(UiScreenRect(*close, r));
    // The canvas keeps its default settings, which have to give the same 750 × 1334 reference as
    // above; at 1080 × 1920 the height decides. The button's left edge is 20 + 80 = 100 units from
    // the right side, and its lower edge as far from the top.
    const float s = 1920.0f / 1334;
    EXPECT_TRUE(Near(r, {1080 - 100 * s, 1920 - 100 * s, 80 * s, 80 * s}, 1e-2f));
}

}  // namespace
}  // namespace hx
