// The puzzle's part of the scene file: the preview camera frames the preview container the way the level
// records expect, and only it draws the preview layer.
#include <cmath>

#include <gtest/gtest.h>

#include "puzzle/camera_manager.h"
#include "puzzle_scene.h"

namespace {

TEST(PuzzleSceneFileTest, ThePreviewCameraMatchesTheLevelsPreviewGeometry) {
    puzzle_test::PuzzleScene scene;
    SceneController& sc = *scene.controller;
    ASSERT_TRUE(sc.yulanCamera && sc.yulanCameraGo && sc.cameraBg);
    hx::Camera& preview = *sc.yulanCamera;
    hx::Camera& main = *CameraManager::instance()->MainCamera();

    // Its own viewport at the top of the screen, 1.125 times as wide as high in pixels.
    const glm::vec4 px = preview.pixelRect();
    EXPECT_NEAR(px.z / px.w, 1.125f, 1e-3f);
    EXPECT_GT(px.y + px.w, 0.9f * 1334);
    EXPECT_TRUE(preview.orthographic);
    EXPECT_GT(preview.depth, main.depth);

    // The preview layer: drawn by the preview camera alone, which draws nothing else.
    EXPECT_EQ(sc.yulanCameraGo->layer(), 16);
    EXPECT_TRUE(preview.Draws(16));
    EXPECT_FALSE(main.Draws(16));
    for (int layer : {0, 5, 8, 15, 17}) EXPECT_FALSE(preview.Draws(layer)) << layer;
    EXPECT_TRUE(main.Draws(sc.cameraBg->gameObject()->layer()));

    // A container point (x, y, z) lies (x − z)/√2 right of and (x + 2y + z)/√6 above the point the camera's
    // local position (X, Y, 0) names, in container units; the orthographic size is half the view's height.
    const float X = 1.4f, Y = -0.7f, size = 3.5f;
    preview.transform()->SetLocalPosition({X, Y, 0});
    preview.orthographicSize = size;
    hx::Transform* container = sc.yulanCameraGo->transform();
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 0, -2), glm::vec3(-1, 0.3f, 4)}) {
        const glm::vec3 vp = preview.WorldToViewportPoint(container->TransformPoint(p));
        const float right = (p.x - p.z) / std::sqrt(2.0f) - X, up = (p.x + 2 * p.y + p.z) / std::sqrt(6.0f) - Y;
        EXPECT_NEAR(vp.x, 0.5f + right / (2 * size * 1.125f), 1e-3f) << p.x << " " << p.z;
        EXPECT_NEAR(vp.y, 0.5f + up / (2 * size), 1e-3f) << p.x << " " << p.z;
        EXPECT_GT(vp.z, preview.nearClipPlane);
        EXPECT_LT(vp.z, preview.farClipPlane);
    }

    // The background rides under the main camera, behind everything the camera sees of the field.
    EXPECT_EQ(sc.cameraBg->transform()->parent(), main.transform());
    EXPECT_LT(sc.cameraBg->transform()->localPosition().z, main.farClipPlane);
    EXPECT_GT(sc.cameraBg->transform()->localPosition().z, 100.0f);
}

}  // namespace
