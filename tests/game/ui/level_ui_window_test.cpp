// The level select drawn in a real window (Xvfb in the test command): the cleared, current and locked cells
// show their own sprites, the preview its theme picture, and the lit stars their gold.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/image.h"
#include "engine/ui/automation.h"
#include "engine/ui/image.h"
#include "screen_scene.h"
#include "ui/level_ui.h"

namespace {

class LevelUiWindowTest : public ui_test::ScreenScene {
protected:
    LevelUiWindowTest() : ScreenScene(true) {}
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no display";
    }
    // The colour (red, green, blue, alpha) at a point of a shown object, as a share of its rectangle from the
    // bottom-left corner.
    glm::ivec4 ColourIn(const hx::Image& frame, const std::string& path, glm::vec2 at) {
        return ColourIn(frame, Find(path), at);
    }
    glm::ivec4 ColourIn(const hx::Image& frame, const hx::GameObject* go, glm::vec2 at) {
        glm::vec4 rect{0.0f};
        EXPECT_TRUE(go && hx::UiScreenRect(*go, rect));
        return glm::ivec4(frame.At(static_cast<int>(rect.x + rect.z * at.x), static_cast<int>(rect.y + rect.w * at.y)));
    }
};

TEST_F(LevelUiWindowTest, CellsAndStarsShowTheirSprites) {
    save().SaveInt("currentLevel", 2);
    save().SaveIntMap("xingxing", {{1, 1}});
    LevelUi* ui = engine.scene().Find("levelUi")->GetComponent<LevelUi>();
    ui->Show();
    Frames(40);
    const hx::Image frame = window->CaptureFrame();
    const std::string cells = "UiRoot/MediumCanvas/levelUi/scrollView/uiRoot/0/iconModelRoot/";
    // Beside the number, inside the hexagon.
    const glm::vec2 face{0.78f, 0.55f};
    const glm::ivec4 cleared = ColourIn(frame, cells + "1", face);
    const glm::ivec4 current = ColourIn(frame, cells + "2", face);
    const glm::ivec4 locked = ColourIn(frame, cells + "3", face);
    EXPECT_GT(cleared.y, cleared.x + 40) << "green";
    EXPECT_GT(current.x, current.z + 100) << "orange";
    EXPECT_LT(std::abs(locked.x - locked.z), 40) << "grey";
    EXPECT_GT(locked.x, 120);
    const glm::ivec4 lit = ColourIn(frame, cells + "1/3xing_Image/xing_Image_liang_1", {0.5f, 0.4f});
    EXPECT_GT(lit.x, 200);
    EXPECT_LT(lit.z, 120);
    const glm::ivec4 unlit = ColourIn(frame, cells + "1/3xing_Image/xing_bg_3", {0.5f, 0.5f});
    EXPECT_LT(std::abs(unlit.x - unlit.z), 50);
    // The preview is theme 1's picture, not the white of an empty image.
    const glm::ivec4 picture = ColourIn(frame, ui->ModelImage->gameObject(), {0.1f, 0.1f});
    EXPECT_LT(picture.x, 250);
    EXPECT_GT(picture.y, picture.x);
}

}  // namespace
