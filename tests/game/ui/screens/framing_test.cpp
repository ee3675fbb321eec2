// The laid figure in the free play area: every level's move table replayed at three window shapes, the
// figure checked after every run; a window that changes shape mid-level; the preview of the largest figure.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/window.h"
#include "engine/tween/tween.h"
#include "engine/ui/automation.h"
#include "puzzle/camera_manager.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

struct Shape {
    const char* name;
    int width, height;  // the window; the game's screen is the picture the window shows
    glm::ivec2 Screen() const {
        const glm::ivec4 r = hx::LetterboxRect(width, height);
        return {r.z, r.w};
    }
};
const Shape kShapes[] = {{"450x800", 450, 800}, {"1280x720", 1280, 720}, {"600x1300", 600, 1300}};

class Framing : public Screens {
protected:
    // The settled views are the same at any step of the clock; a coarse one runs the 300 levels in fewer frames.
    Framing() : Screens(2, {}, hx::EngineConfig{.frameStep = 1.0 / 10}) {}

    void SetShape(const Shape& shape) {
        const glm::ivec2 s = shape.Screen();
        engine.SetScreenSize(s.x, s.y);
        engine.Step();
    }
    // The smallest air between the figure and the edges of `free`, in block widths, once the camera has settled
    // (on the last run, while the finished figure is highlighted).
    float Margin(const glm::vec4& free) {
        hx::Camera* camera = CameraManager::instance()->MainCamera();
        RunUntil([camera] { return !hx::Tweens::IsTweening(camera); }, 100);
        engine.Step();
        const puzzle_test::FigureOnScreen f = puzzle_test::FigureSeenBy(*sc, *camera);
        // A block at rest is the unit: on the last run the win's highlight swells some of them.
        if (f.empty() || !(f.narrowest > 0)) return INFINITY;
        return std::min({f.lo.x - free.x, f.lo.y - free.y, free.z - f.hi.x, free.w - f.hi.y}) / f.narrowest;
    }
};

class EveryLevel : public Framing, public ::testing::WithParamInterface<Shape> {};

TEST_P(EveryLevel, TheFigureStaysInTheFreeAreaAfterEveryRun) {
    const Shape& shape = GetParam();
    save().SaveBool("xinshouYindao", true);
    SetShape(shape);
    float worst = INFINITY;
    int worstLevel = 0, worstRun = 0, faults = 0;
    for (int level = 1; level <= 300; ++level) {
        Enter(level);
        const std::vector<int> moves = Moves(level);
        for (size_t run = 0; run < moves.size(); ++run) {
            const glm::vec4 free = FreeArea();  // measured while the HUD shows, before the run
            Move(moves[run]);
            const float margin = Margin(free);
            if (margin < worst) std::tie(worst, worstLevel, worstRun) = std::tuple(margin, level, int(run) + 1);
            if (margin < 1 && ++faults <= 20)
                ADD_FAILURE() << "level " << level << " run " << run + 1 << ": " << margin << " block widths";
        }
    }
    std::printf("framing margin at %s (screen %dx%d): %.2f block widths at the least, level %d run %d\n", shape.name,
                shape.Screen().x, shape.Screen().y, worst, worstLevel, worstRun);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryLevel, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return "Window" + std::string(info.param.name);
                         });

// A window that changes shape mid-level (a resize, F11) re-frames the figure in the same frame.
TEST_F(Framing, AWindowThatChangesShapeReFramesTheFigureAtOnce) {
    save().SaveBool("xinshouYindao", true);
    SetShape(kShapes[0]);
    Enter(250);
    const std::vector<int> moves = Moves(250);
    for (size_t run = 0; run < moves.size() / 2; ++run) Move(moves[run]);
    for (const Shape& shape : {kShapes[2], kShapes[1], kShapes[0]}) {
        SCOPED_TRACE(shape.name);
        SetShape(shape);
        EXPECT_FALSE(hx::Tweens::IsTweening(CameraManager::instance()->MainCamera()));
        EXPECT_GE(Margin(FreeArea()), 1.0f);
    }
}

// While a run is laid and the camera widens for it, the blocks laid before it stay inside the free area in
// every frame: size and place move together, so every view on the way shows what both ends show.
TEST_F(Screens, EveryFrameOfARunKeepsTheFigureLaidBeforeItInTheFreeArea) {
    save().SaveBool("xinshouYindao", true);
    hx::Camera* camera = CameraManager::instance()->MainCamera();
    static const char* kKeys[] = {"W", "E", "D", "S", "A", "Q"};
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const glm::ivec2 s = shape.Screen();
        engine.SetScreenSize(s.x, s.y);
        engine.Step();
        for (int level : {180, 250, 300}) {
            Enter(level);
            float worst = INFINITY;
            for (int code : Moves(level)) {
                const glm::vec4 free = FreeArea();
                const std::vector<hx::Ref<hx::GameObject>> before = sc->listGo;
                Key(kKeys[code]);
                for (int i = 0; i < 36; ++i, engine.Step()) {
                    const puzzle_test::FigureOnScreen f = puzzle_test::FigureSeenBy(before, nullptr, *camera);
                    if (f.empty()) continue;
                    const float m = std::min({f.lo.x - free.x, f.lo.y - free.y, free.z - f.hi.x, free.w - f.hi.y});
                    worst = std::min(worst, m / f.narrowest);
                }
            }
            EXPECT_GE(worst, 1.0f) << "level " << level;
        }
    }
}

// The preview keeps the largest figure readable: its blocks are at least 6 pixels across at 450 × 800.
TEST_F(Framing, ThePreviewShowsLevel300sBlocksAtLeastSixPixelsAcross) {
    SetShape(kShapes[0]);
    Enter(300);
    engine.RunFrames(2);
    const puzzle_test::FigureOnScreen f = puzzle_test::FigureSeenBy(sc->yulanList, nullptr, *sc->yulanCamera);
    ASSERT_FALSE(f.empty());
    std::printf("level 300's preview blocks: %.1f px across at 450x800\n", f.narrowest);
    EXPECT_GE(f.narrowest, 6.0f);
}

}  // namespace
}  // namespace screens_test
