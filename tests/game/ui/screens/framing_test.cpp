// The laid figure in the free play area: every level's move table replayed at three window shapes, the
// figure checked in every frame; a window that changes shape mid-level; the preview of the largest figure.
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
    // A step of a 30 Hz screen: every frame of a run is checked, the 300 levels in a bearable time.
    Framing() : Screens(2, {}, hx::EngineConfig{.frameStep = 1.0 / 30}) {}

    void SetShape(const Shape& shape) {
        const glm::ivec2 s = shape.Screen();
        engine.SetScreenSize(s.x, s.y);
        engine.Step();
    }
    // The smallest air between what the main camera shows of the figure and the edges of `free`, in widths of
    // a block at rest as the camera shows it now: every laid block that has begun to grow and the head block
    // once shown.
    float Air(const glm::vec4& free) const {
        const hx::Camera& camera = *CameraManager::instance()->MainCamera();
        std::vector<hx::Ref<hx::GameObject>> shown;
        float unit = 0;
        for (const auto& b : sc->listGo) {
            const float scale = b ? b->transform()->localScale().x : 0;
            if (!(scale > 0)) continue;
            shown.push_back(b);
            if (unit == 0) unit = puzzle_test::FigureSeenBy({b}, nullptr, camera).blockWidth / scale;
        }
        const hx::GameObject* head = sc->defaulGo.get();
        if (head && !(head->transform()->localScale().x > 0)) head = nullptr;
        const puzzle_test::FigureOnScreen f = puzzle_test::FigureSeenBy(shown, head, camera);
        if (f.empty() || !(unit > 0)) return INFINITY;
        return std::min({f.lo.x - free.x, f.lo.y - free.y, free.z - f.hi.x, free.w - f.hi.y}) / unit;
    }
    struct Worst {
        float air = INFINITY;
        int level = 0, run = 0;
        void Take(float a, int l, int r) {
            if (a < air) *this = {a, l, r};
        }
    };
    // Lays one run by its key and follows it frame by frame until the camera rests; the least air while the
    // run was laid, and the air once it rests (on the last run, while the highlight of the win swells blocks).
    std::pair<float, float> Lay(int code, const glm::vec4& free) {
        static const char* kKeys[] = {"W", "E", "D", "S", "A", "Q"};
        hx::Camera* camera = CameraManager::instance()->MainCamera();
        Key(kKeys[code]);
        float laying = INFINITY;
        for (int i = 0; i < 60 && (data->isMoveState || hx::Tweens::IsTweening(camera)); ++i, engine.Step())
            laying = std::min(laying, Air(free));
        RunUntil([camera] { return !hx::Tweens::IsTweening(camera); }, 100);
        engine.Step();
        return {laying, Air(free)};
    }
};

class EveryLevel : public Framing, public ::testing::WithParamInterface<Shape> {};

TEST_P(EveryLevel, TheFigureStaysInTheFreeAreaInEveryFrame) {
    const Shape& shape = GetParam();
    save().SaveBool("xinshouYindao", true);
    SetShape(shape);
    Worst laying, resting;
    int faults = 0;
    for (int level = 1; level <= 300; ++level) {
        Enter(level);
        const std::vector<int> moves = Moves(level);
        for (size_t run = 0; run < moves.size(); ++run) {
            const glm::vec4 free = FreeArea();  // measured while the HUD shows, before the run
            const auto [whileLaid, atRest] = Lay(moves[run], free);
            laying.Take(whileLaid, level, int(run) + 1);
            resting.Take(atRest, level, int(run) + 1);
            if (std::min(whileLaid, atRest) < 1 && ++faults <= 20)
                ADD_FAILURE() << "level " << level << " run " << run + 1 << ": " << whileLaid << " block widths while "
                              << "laid, " << atRest << " at rest";
        }
    }
    std::printf(
        "framing margin at %s (screen %dx%d): %.2f block widths at rest (level %d run %d), %.2f while laid "
        "(level %d run %d)\n",
        shape.name, shape.Screen().x, shape.Screen().y, resting.air, resting.level, resting.run, laying.air,
        laying.level, laying.run);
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
        EXPECT_GE(Air(FreeArea()), 1.0f);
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
