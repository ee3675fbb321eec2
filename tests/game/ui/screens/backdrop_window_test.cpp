// The play field's background in a real window (Xvfb in the test command): while the camera zooms out over
// a late level's runs, no frame shows the camera's clear colour along an edge of the picture.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/tween/tween.h"
#include "puzzle/camera_manager.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

class BackdropWindow : public Screens {
protected:
    BackdropWindow() : Screens(2, {}, hx::EngineConfig{.headless = false}) {}
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no display";
    }
};

// Rows and columns along the picture's edges where every pixel is the clear colour.
int BareEdges(const hx::Image& frame, const glm::ivec4& picture, glm::ivec3 clear) {
    auto bare = [&](int x, int y) {
        const glm::ivec4 c(frame.At(x, y));
        return std::abs(c.x - clear.x) <= 2 && std::abs(c.y - clear.y) <= 2 && std::abs(c.z - clear.z) <= 2;
    };
    const int x0 = picture.x, y0 = picture.y, x1 = picture.x + picture.z - 1, y1 = picture.y + picture.w - 1;
    int edges = 0;
    for (int y : {y0, y1}) {
        bool all = true;
        for (int x = x0; x <= x1 && all; ++x) all = bare(x, y);
        edges += all;
    }
    for (int x : {x0, x1}) {
        bool all = true;
        for (int y = y0; y <= y1 && all; ++y) all = bare(x, y);
        edges += all;
    }
    return edges;
}

TEST_F(BackdropWindow, NoFrameOfALateLevelsZoomShowsTheClearColourAtAnEdge) {
    save().SaveBool("xinshouYindao", true);
    Enter(250);
    hx::Camera* camera = CameraManager::instance()->MainCamera();
    const glm::ivec3 clear(glm::round(glm::vec3(camera->backgroundColor) * 255.0f));
    const glm::ivec4 picture = window->pictureRect();
    const std::vector<int> moves = Moves(250);
    int frames = 0, zooming = 0, bad = 0;
    const float before = camera->orthographicSize;
    for (int code : moves) {
        Key(code == 0 ? "W" : code == 1 ? "E" : code == 2 ? "D" : code == 3 ? "S" : code == 4 ? "A" : "Q");
        // Every frame of the run and of the zoom that follows it (the window's clock is real time).
        for (int i = 0; i < 60 && (data->isMoveState || hx::Tweens::IsTweening(camera)); ++i) {
            zooming += hx::Tweens::IsTweening(camera) ? 1 : 0;
            engine.Step();
            ++frames;
            if (BareEdges(window->CaptureFrame(), picture, clear) > 0) ++bad;
        }
    }
    EXPECT_GT(camera->orthographicSize, before + 2) << "the camera zoomed out";
    EXPECT_GE(zooming, 10) << "frames drawn mid-zoom";
    EXPECT_EQ(bad, 0) << bad << " of " << frames << " frames show the clear colour along an edge";
}

}  // namespace
}  // namespace screens_test
