// CameraManager on the scene's camera rig (Resources/Scene/Camera): binding by name, the isometric view's
// screen directions, the conversion to bottom-canvas units, and the rig's anchor and view input.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_instance.h"
#include "core/game_utils.h"
#include "app/test_state.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "puzzle/camera_manager.h"
#include "puzzle/input_manager.h"

namespace {

// Each test drives the CameraManager singleton against an engine of its own. The manager outlives
// a test, so shared state is reset on both sides of it. Members are built before the constructor
// body runs and destroyed after the destructor body, so both resets happen while the engine
// exists.
class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() { ResetGameStateForTests(); }
    ~CameraManagerTest() override { ResetGameStateForTests(); }

    // The order matters: assets must be current before the scene is loaded through them, the rig
    // must be in the scene before Init binds it, and one frame then runs before a test reads
    // positions. A failed ASSERT returns from this helper but not from the calling test, which
    // carries on without a bound rig.
    void LoadRig() {
        hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
        ASSERT_TRUE(hx::Assets::current()->LoadSceneInto(engine.scene(), "Scene/Camera"));
        manager().Init();
        engine.Step();
    }
    CameraManager& manager() { return *CameraManager::instance(); }

    hx::Engine engine;
    hx::LogCapture log;
};

TEST(ScreenToCanvas, CentreIsZeroAndEdgesAreHalfTheCanvas) {
    struct Case {
        glm::vec2 pixel;
        int w, h;
        glm::vec2 canvas, expected;
    };
    // Half the screen is subtracted, then the rest is scaled by canvas size over screen size. The
    // half is an integer, so at width 1081 the right edge lies 541 pixels from the centre and
    // gives about 540.5 units, not 540.
    const Case cases[] = {
        {{540, 960}, 1080, 1920, {1080, 1920}, {0, 0}},
        {{1080, 1920}, 1080, 1920, {1080, 1920}, {540, 960}},
        {{0, 0}, 1080, 1920, {1080, 1920}, {-540, -960}},
        {{540, 960}, 1081, 1920, {1080, 1920}, {0, 0}},  // odd width: the half is 540
        {{1081, 960}, 1081, 1920, {1080, 1920}, {1080.0f * 541 / 1081, 0}},
        {{750, 1334}, 750, 1334, {750, 1334}, {375, 667}},
    };
    for (const Case& c : cases) {
        const glm::vec2 got = CameraManager::ScreenToCanvas(c.pixel, c.w, c.h, c.canvas);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.w << "x" << c.h << " at " << c.pixel.x << "," << c.pixel.y;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.w << "x" << c.h << " at " << c.pixel.x << "," << c.pixel.y;
    }
}

TEST_F(CameraManagerTest, BindsTheSceneCameraRigAndInputSource) {
    LoadRig();
    hx::Camera* camera = manager().MainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(manager().IsMainCameraExist());
    EXPECT_EQ(manager().MainCameraTran(), camera->transform());
    EXPECT_EQ(hx::Camera::main(), camera);
    ASSERT_TRUE(manager().cameraController);
    EXPECT_EQ(manager().cameraControllerTran.get(), camera->transform()->parent());
    ASSERT_TRUE(manager().inputSource);
    EXPECT_EQ(manager().cameraController->inputSource, manager().inputSource);

    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.5f);
    EXPECT_EQ(camera->transform()->localPosition(), glm::vec3(0, 1.2f, 0));
    // Everything but the UI and the preview's own layer.
    EXPECT_EQ(camera->cullingMask, -65569);
    // -65569 is the complement of 65568, which is 65536 + 32, so bits 16 and 5 are clear and the
    // other layers are drawn.
    for (int layer : {0, 1, 2, 4, 8, 12, 13, 15, 28}) EXPECT_TRUE(camera->Draws(layer)) << layer;
    for (int layer : {5, 16}) EXPECT_FALSE(camera->Draws(layer)) << layer;
}

TEST_F(CameraManagerTest, TheSixStepDirectionsAreSixtyDegreesApartClockwiseFromUp) {
    engine.SetScreenSize(1080, 1920);
    LoadRig();
    // World steps in code order. With the rig turned 45 degrees and pitched 35.264, depth along
    // the ground shrinks by sin(35.264), about 0.577. Step (1, 0, 0) then goes 0.707 right and
    // 0.408 up, which is 60 degrees from up, and (1, 0, 1) goes straight up by 0.816.
    const glm::vec3 steps[] = {{1, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
    const glm::vec2 origin = manager().WorldToScreenPoint(glm::vec3(0.0f));
    for (int code = 0; code < 6; ++code) {
        const glm::vec2 onScreen = manager().WorldToScreenPoint(steps[code]) - origin;
        const float angle = GameUtils::GetAngle(onScreen);
        float expected = 60.0f * code;
        if (expected > 180) expected -= 360;
        // The remainder folds full turns away: for code 3 a measured -180 against an expected 180
        // differs by 360 and counts as 0.
        EXPECT_NEAR(std::remainder(angle - expected, 360.0f), 0.0f, 0.05f) << code;
        EXPECT_EQ(InputManager::DirectionOf(angle), code);
    }
}

TEST_F(CameraManagerTest, APointOnTheViewAxisIsAtTheCanvasCentre) {
    engine.SetScreenSize(1080, 1920);
    LoadRig();
    const hx::Transform* eye = manager().MainCameraTran();
    // Distance along the axis does not move the projected point, so 12 is arbitrary. The same
    // point is 0 in canvas units but 0.5 in viewport units, whose origin is a corner.
    const glm::vec2 centre = manager().WorldToScreenPoint(eye->position() + eye->forward() * 12.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    const glm::vec3 viewport = manager().WorldToViewportPoint(eye->position() + eye->forward() * 12.0f);
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-5f);
    const hx::Ray ray = manager().ScreenPointToRay({540, 960, 0});
    EXPECT_NEAR(glm::dot(ray.direction, eye->forward()), 1.0f, 1e-5f);
}

TEST_F(CameraManagerTest, PointsAreInUnitsOfTheBottomCanvas) {
    engine.SetScreenSize(1080, 1920);
    LoadRig();
    // The canvas appears after Init has run, so the manager has to find it later. At 1080 x 1920
    // one unit is one pixel, and pixel (0, 480) becomes (-540, -480).
    hx::GameObject* bottom = engine.scene().CreateObject("BottomCanvas");
    bottom->AddComponent<hx::Canvas>()->referenceResolution = {1080, 1920};
    const hx::Camera* camera = manager().MainCamera();
    struct Case {
        glm::vec2 pixel, expected;
    };
    for (const Case& c : {Case{{540, 960}, {0, 0}}, Case{{1080, 1920}, {540, 960}}, Case{{0, 480}, {-540, -480}}}) {
        const glm::vec3 world = camera->ScreenToWorldPoint({c.pixel.x, c.pixel.y, 10});
        const glm::vec2 got = manager().WorldToScreenPoint(world);
        EXPECT_NEAR(got.x, c.expected.x, 1e-2f) << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-2f) << c.pixel.x << "," << c.pixel.y;
    }
    // The reference canvas on this screen matches the height: 1334 units tall.
    bottom->GetComponent<hx::Canvas>()->referenceResolution = {750, 1334};
    // No Init or frame comes between the change of resolution and this call, so the size must be
    // read afresh. The width follows from the height: 1334 * 1080 / 1920 = 750.375, so the corner
    // is at 375.19 and not at 375.
    const glm::vec2 corner = manager().WorldToScreenPoint(camera->ScreenToWorldPoint({1080, 1920, 10}));
    EXPECT_NEAR(corner.y, 667.0f, 1e-2f);
    EXPECT_NEAR(corner.x, 1334.0f * 1080 / 1920 / 2, 1e-2f);
}

TEST_F(CameraManagerTest, WithoutACameraEveryOperationHasItsFallback) {
    // Init finds no camera in the empty scene. World points then pass through unconverted, and the
    // ray and camera position are zero. The calls without an expectation have only to return.
    manager().Init();
    EXPECT_FALSE(manager().IsMainCameraExist());
    EXPECT_EQ(manager().WorldToScreenPoint({3, 4, 5}), glm::vec2(3, 4));
    EXPECT_EQ(manager().WorldToViewportPoint({3, 4, 5}), glm::vec3(3, 4, 5));
    const hx::Ray ray = manager().ScreenPointToRay({10, 10, 0});
    EXPECT_EQ(ray.origin, glm::vec3(0.0f));
    EXPECT_EQ(ray.direction, glm::vec3(0.0f));
    EXPECT_EQ(manager().MainCameraPos(), glm::vec3(0.0f));
    hx::GameObject* anchor = engine.scene().CreateObject("anchor");
    manager().SetTarget(anchor);
    EXPECT_EQ(manager().target.get(), anchor->transform());
    manager().SetIsInputEnabled(false);
    manager().OnSetMainCameraEnable(false);
    manager().InputYaw(10);
    manager().InputPitch(10);
}

TEST_F(CameraManagerTest, InitTwiceKeepsTheFirstBinding) {
    LoadRig();
    hx::Camera* first = manager().MainCamera();
    // After the renaming, a fresh search by name would find the second camera, so the last check
    // can tell a kept binding from a new one.
    first->gameObject()->SetName("Old Camera");
    engine.scene().CreateObject("Main Camera")->AddComponent<hx::Camera>();
    manager().Init();
    EXPECT_EQ(manager().MainCamera(), first);
}

TEST_F(CameraManagerTest, DestroyedCameraNoLongerExists) {
    LoadRig();
    engine.scene().Destroy(manager().MainCamera()->gameObject());
    // The frame lets the destruction take effect. The manager must then notice that its bound
    // camera is gone and use the same fallback as if none had been bound.
    engine.Step();
    EXPECT_FALSE(manager().IsMainCameraExist());
    EXPECT_EQ(manager().WorldToScreenPoint({3, 4, 5}), glm::vec2(3, 4));
}

TEST_F(CameraManagerTest, TheRigFollowsItsTargetAndTurnsByTheViewInput) {
    LoadRig();
    hx::Transform* rig = manager().cameraControllerTran.get();
    const glm::vec3 resting = rig->position();
    engine.Step();
    EXPECT_EQ(rig->position(), resting);  // no anchor, no input: the rig stands still

    hx::GameObject* anchor = engine.scene().CreateObject("anchor");
    anchor->transform()->SetPosition({2, 0, 3});
    manager().SetTarget(anchor->transform());
    engine.Step();
    // The rig sits 30 units behind the anchor along its own view direction. After the yaw from 45
    // to 75 degrees the same formula must hold with the new direction, so the rig orbits the
    // anchor instead of turning on the spot.
    const glm::vec3 expected = glm::vec3(2, 0, 3) - rig->forward() * 30.0f;
    EXPECT_NEAR(glm::distance(rig->position(), expected), 0.0f, 1e-4f);

    manager().InputYaw(30);
    engine.Step();
    EXPECT_NEAR(rig->eulerAngles().y, 75.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(rig->position(), glm::vec3(2, 0, 3) - rig->forward() * 30.0f), 0.0f, 1e-4f);

    manager().SetIsInputEnabled(false);
    // Input given while disabled must be dropped, not saved up. Otherwise the pitch at the end
    // would be 35.264 - 20 = 15.264 instead of 25.264.
    manager().InputYaw(30);
    manager().InputPitch(-10);
    engine.Step();
    EXPECT_NEAR(rig->eulerAngles().y, 75.0f, 1e-3f);

    manager().SetIsInputEnabled(true);
    manager().InputPitch(-10);
    engine.Step();
    EXPECT_NEAR(rig->eulerAngles().x, 25.264f, 1e-2f);
}

TEST_F(CameraManagerTest, CameraCanBeSwitchedOff) {
    LoadRig();
    manager().OnSetMainCameraEnable(false);
    EXPECT_FALSE(manager().MainCamera()->enabled());
    // The engine no longer offers a main camera, yet the manager keeps its own reference, so it
    // can still switch this one on again.
    EXPECT_EQ(hx::Camera::main(), nullptr);
    EXPECT_TRUE(manager().IsMainCameraExist());  // disabled is not missing
}

}  // namespace
