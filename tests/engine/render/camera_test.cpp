/*
 * Checks conversions between world, viewport, screen and clip space against hand-computed numbers,
 * then how cameras are chosen and ordered. One table of views feeds four tests: the first compares
 * projected points with the expected pixels, and the others reuse its rows for the inverse
 * conversions, the rays and the matrices. The remaining tests build their own cameras. The fixture
 * gives each test a new engine, so cameras added by one test do not reach the next.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "render_fixtures.h"

namespace hx {
namespace {

// Compares each component by absolute tolerance, so a failure names the axis, and `what` names the
// table row.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tol, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

struct ProjectionCase {
    const char* name;
    bool ortho;
    // Half the view's height in world units when ortho, otherwise the vertical field of view in
    // degrees. Size 5 at aspect 2 shows 20 × 10 units; 90 degrees at distance 10 shows 40 × 20.
    float sizeOrFov;
    glm::vec3 position;
    glm::vec3 euler;
    // x, y, width and height as fractions of the screen, from the bottom left: {0.5, 0, 0.5, 0.5}
    // covers pixels 500 to 1000 across and 0 to 250 up.
    glm::vec4 rect;
    glm::vec3 world;
    glm::vec3 screen;  // expected pixels on a 1000 × 500 screen, z = distance along forward
};

// Screen 1000 × 500: a full-screen camera has aspect 2.
const ProjectionCase kCases[] = {
    {"ortho centre", true, 5, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}, {0, 0, 0}, {500, 250, 10}},
    {"ortho top-right corner", true, 5, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}, {10, 5, 3}, {1000, 500, 13}},
    {"ortho quarter", true, 5, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}, {-5, -2.5f, 0}, {250, 125, 10}},
    {"ortho viewport rect", true, 5, {0, 0, -10}, {0, 0, 0}, {0.5f, 0, 0.5f, 0.5f}, {0, 0, 0}, {750, 125, 10}},
    {"ortho viewport rect corner", true, 5, {0, 0, -10}, {0, 0, 0}, {0.5f, 0, 0.5f, 0.5f}, {10, 5, 0}, {1000, 250, 10}},
    {"ortho looking down", true, 5, {0, 10, 0}, {90, 0, 0}, {0, 0, 1, 1}, {3, 0, 2}, {650, 350, 10}},
    {"ortho turned 90 about y", true, 5, {0, 0, 0}, {0, 90, 0}, {0, 0, 1, 1}, {4, 1, -2}, {600, 300, 4}},
    {"perspective centre", false, 90, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {0, 0, 10}, {500, 250, 10}},
    {"perspective corner", false, 90, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {20, 10, 10}, {1000, 500, 10}},
    {"perspective quarter", false, 90, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {-10, -5, 10}, {250, 125, 10}},
    {"perspective moved", false, 90, {1, 2, 3}, {0, 0, 0}, {0, 0, 1, 1}, {1, 2, 8}, {500, 250, 5}},
    {"perspective viewport rect", false, 90, {0, 0, 0}, {0, 0, 0}, {0, 0.5f, 0.5f, 0.5f}, {20, 10, 10}, {500, 500, 10}},
};

class CameraMath : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.screenWidth = 1000, .screenHeight = 500}};

    // Adds one more camera per row to the same scene. The conversions are asked of the camera just
    // returned, so the earlier ones do not affect the result.
    Camera* Make(const ProjectionCase& c) {
        Camera* cam = test::AddCamera(engine.scene(), c.name, c.position, c.euler, c.ortho);
        if (c.ortho)
            cam->orthographicSize = c.sizeOrFov;
        else
            cam->fieldOfView = c.sizeOrFov;
        cam->rect = c.rect;
        return cam;
    }
};

TEST_F(CameraMath, ProjectsWorldPointsToScreenPixels) {
    for (const auto& c : kCases) {
        Camera* cam = Make(c);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-3f, c.name);
        const glm::vec4 r = cam->pixelRect();
        const glm::vec3 vp = cam->WorldToViewportPoint(c.world);
        // The viewport point is the screen point measured within the camera's own pixel rectangle.
        // For "ortho viewport rect corner" that rectangle is (500, 0, 500, 250), so pixel (1000,
        // 250) becomes (1, 1); z stays a distance.
        ExpectNear(vp, {(c.screen.x - r.x) / r.z, (c.screen.y - r.y) / r.w, c.screen.z}, 1e-5f, c.name);
    }
}

TEST_F(CameraMath, ScreenAndViewportPointsGoBackToTheWorldPoint) {
    for (const auto& c : kCases) {
        Camera* cam = Make(c);
        // The screen z carries the distance along forward, without which a pixel would name a
        // whole line of world points. In "perspective quarter" pixel (250, 125) at distance 10
        // leads back to (-10, -5, 10).
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f, c.name);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(c.world)), c.world, 1e-3f, c.name);
        ExpectNear(cam->ViewportToScreenPoint(cam->ScreenToViewportPoint(c.screen)), c.screen, 1e-3f, c.name);
    }
}

TEST_F(CameraMath, RaysThroughAScreenPointPassThroughTheWorldPoint) {
    for (const auto& c : kCases) {
        Camera* cam = Make(c);
        const Ray ray = cam->ScreenPointToRay(c.screen);
        // A unit direction lets GetPoint below take a plain distance.
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << c.name;
        // The ray starts on the near plane…
        const glm::vec3 forward = cam->transform()->forward();
        // The near distance is measured along forward. A perspective ray away from the centre
        // starts farther than that from the camera in a straight line, hence the dot product.
        EXPECT_NEAR(glm::dot(ray.origin - cam->transform()->position(), forward), cam->nearClipPlane, 1e-4f) << c.name;
        // …and reaches the point at its distance.
        ExpectNear(ray.GetPoint(glm::length(c.world - ray.origin)), c.world, 2e-3f, c.name);
        // Orthographic rays are parallel; perspective rays fan out, so only the former must equal
        // forward.
        if (c.ortho) ExpectNear(ray.direction, forward, 1e-5f, c.name);
    }
}

TEST_F(CameraMath, ProjectionMatrixAgreesWithTheConversions) {
    for (const auto& c : kCases) {
        Camera* cam = Make(c);
        const glm::vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * glm::vec4(c.world, 1.0f);
        const glm::vec3 vp = cam->WorldToViewportPoint(c.world);
        // Dividing by w gives -1 to 1 across the view, and halving and shifting turns that into
        // the viewport's 0 to 1.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, 1e-5f) << c.name;
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, 1e-5f) << c.name;
        // Depth grows from the near plane (-1) to the far plane (+1).
        const float ndcZ = clip.z / clip.w;
        EXPECT_GT(ndcZ, -1.0f) << c.name;
        EXPECT_LT(ndcZ, 1.0f) << c.name;
    }
}

TEST_F(CameraMath, IsometricViewShowsWorldDiagonalAsScreenUp) {
    // The puzzle's camera looks along (1, -1, 1): world (1, 0, 1) must point straight up the screen and
    // world (1, 0, 0) up and to the right.
    Camera* cam = test::AddCamera(engine.scene(), "iso", {-10, 10, -10}, {0, 0, 0});
    // Replaces the zero rotation given above; from (-10, 10, -10) this direction passes through
    // the origin.
    cam->transform()->SetRotation(LookRotation({1, -1, 1}));
    const glm::vec3 o = cam->WorldToScreenPoint({0, 0, 0});
    // Subtracting the origin's pixel leaves a pure screen direction, whatever the camera's
    // position.
    const glm::vec3 up = cam->WorldToScreenPoint({1, 0, 1}) - o;
    const glm::vec3 right = cam->WorldToScreenPoint({1, 0, 0}) - o;
    EXPECT_NEAR(up.x, 0.0f, 1e-3f);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_GT(right.x, 0.0f);
    EXPECT_GT(right.y, 0.0f);
}

TEST_F(CameraMath, ViewportRectIsClippedToTheScreen) {
    Camera* cam = test::AddCamera(engine.scene(), "wide", {0, 0, 0}, {0, 0, 0});
    // Spans 0.75 to 1.25 across and -0.5 to 0.5 up. Cut to the screen, this leaves 0.75 to 1 and 0
    // to 0.5: 250 × 250 pixels from (750, 0).
    cam->rect = {0.75f, -0.5f, 0.5f, 1.0f};
    const glm::vec4 r = cam->pixelRect();
    EXPECT_EQ(r, glm::vec4(750, 0, 250, 250));
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    // The rectangle follows the current screen size, so doubling the screen doubles it.
    engine.SetScreenSize(2000, 1000);
    EXPECT_EQ(cam->pixelRect(), glm::vec4(1500, 0, 500, 500));
}

TEST_F(CameraMath, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Scene& scene = engine.scene();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = test::AddCamera(scene, "Other", {}, {});
    Camera* a = test::AddCamera(scene, "A", {}, {});
    Camera* b = test::AddCamera(scene, "B", {}, {});
    a->gameObject()->SetTag("MainCamera");
    b->gameObject()->SetTag("MainCamera");
    // "Other" was made first but has no tag, and of the two tagged cameras the earlier one wins.
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    // An inactive object rules its camera out just as disabling the component does.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), a);
    scene.DestroyImmediate(a->gameObject());
    // B is still inactive, so destroying A leaves no candidate.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_NE(other, nullptr);
}

TEST_F(CameraMath, ByDepthListsEnabledCamerasByAscendingDepth) {
    Scene& scene = engine.scene();
    Camera* c1 = test::AddCamera(scene, "c1", {}, {});
    Camera* c2 = test::AddCamera(scene, "c2", {}, {});
    Camera* c3 = test::AddCamera(scene, "c3", {}, {});
    c1->depth = 5;
    c2->depth = -1;
    c3->depth = 5;
    // c1 and c3 share depth 5 and keep the order in which they were created.
    EXPECT_EQ(Camera::ByDepth(scene), (std::vector<Camera*>{c2, c1, c3}));
    c2->SetEnabled(false);
    EXPECT_EQ(Camera::ByDepth(scene), (std::vector<Camera*>{c1, c3}));
}

}  // namespace
}  // namespace hx
