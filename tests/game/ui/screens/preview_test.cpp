// The preview in the HUD: the camera draws into the frame and the target figure fills it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/automation.h"
#include "legibility.h"
#include "puzzle/camera_manager.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// The preview camera draws a pale box over whatever lies beneath its frame: with no level played yet (the
// start screen, the arena) it stays off.
TEST_F(Screens, ThePreviewCameraDrawsOnlyOnceALevelIsLoaded) {
    ASSERT_TRUE(sc->yulanCamera);
    EXPECT_FALSE(sc->yulanCamera->isActiveAndEnabled());
    Enter(3);
    EXPECT_TRUE(sc->yulanCamera->isActiveAndEnabled());
}

// The preview panel covers the upper part of the screen: a figure must stay below it, and above the bottom
// buttons or the second tutorial's tip, whichever is higher.
TEST_F(Screens, TheLaidFigureStaysBetweenThePreviewAndTheButtons) {
    struct Case {
        const char* what;
        int level;
        bool tutorialDone;
        std::vector<int> moves;
        bool tip;  // the lowest free row ends at the tip
    };
    const Case cases[] = {
        {"three runs up", 5, true, {0, 0, 0}, false},
        {"the second tutorial going down", 2, false, {3, 3}, true},
    };
    for (const Case& c : cases) {
        save().SaveBool("xinshouYindao", c.tutorialDone);
        Enter(c.level);
        glm::vec4 preview, below;
        ASSERT_TRUE(hx::UiScreenRect(*ui->gameInfo.yulanFrame, preview)) << c.what;
        ASSERT_TRUE(hx::UiScreenRect(c.tip ? *ui->gameInfo.hintBgGo : *ui->gameInfo.chongzhiBtn, below)) << c.what;
        hx::Camera* camera = CameraManager::instance()->MainCamera();
        for (int code : c.moves) Move(code);
        Seconds(1);
        for (const auto& box : sc->listGo) {
            const glm::vec3 p = camera->WorldToScreenPoint(box->transform()->position());
            EXPECT_LT(p.y, preview.y) << c.what << ": a block under the preview panel";
            EXPECT_GT(p.y, below.y + below.w) << c.what << ": a block under the row beneath";
        }
    }
}

TEST_F(Screens, ThePreviewDrawsIntoItsFrameAndTheFigureFillsIt) {
    save().SaveBool("xinshouYindao", true);
    for (int level : {1, 300}) {
        SCOPED_TRACE(level);
        Enter(level);
        engine.RunFrames(2);
        hx::Camera* camera = sc->yulanCamera.get();
        glm::vec4 frame;
        ASSERT_TRUE(hx::UiScreenRect(*ui->gameInfo.yulanView, frame));
        // The picture's square corners lie under the frame's opaque rounded border, so none shows outside it.
        glm::vec4 border;
        ASSERT_TRUE(hx::UiScreenRect(*ui->gameInfo.yulanFrame, border));
        const auto* image = ui->gameInfo.yulanFrame->GetComponent<hx::UiImage>();
        for (const glm::vec2 corner :
             {glm::vec2(frame.x, frame.y), glm::vec2(frame.x + frame.z, frame.y), glm::vec2(frame.x, frame.y + frame.w),
              glm::vec2(frame.x + frame.z, frame.y + frame.w)})
            EXPECT_GT(legibility::ImageColour(*image, border, corner).w, 0.9f) << corner.x << ", " << corner.y;
        const float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
        EXPECT_NEAR(camera->rect.x * w, frame.x, 0.5f);
        EXPECT_NEAR(camera->rect.w * h, frame.w, 0.5f);
        const float aspect = frame.z / frame.w;
        float spanX = 0, spanY = 0;
        for (const auto& box : sc->yulanList) {
            const glm::vec3 p = camera->transform()->InverseTransformPoint(box->transform()->position());
            EXPECT_LT(std::abs(p.x), camera->orthographicSize * aspect);
            EXPECT_LT(std::abs(p.y), camera->orthographicSize);
            spanX = std::max(spanX, std::abs(p.x));
            spanY = std::max(spanY, std::abs(p.y));
        }
        // Centred, and one of the two directions fills most of the view (the margin counts more on a small figure).
        EXPECT_GT(std::max(spanX / (camera->orthographicSize * aspect), spanY / camera->orthographicSize), 0.6f);
    }
}

}  // namespace
}  // namespace screens_test
