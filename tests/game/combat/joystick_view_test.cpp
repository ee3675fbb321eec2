// The on-screen stick's picture at three canvas scales: the knob sits under the finger and never leaves its
// ring, however far the finger goes.
#include <gtest/gtest.h>

#include "app/test_state.h"
#include "combat/joystick_view.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace {

struct ScreenCase {
    int width, height;
    // GoogleTest calls this to name the failing case as, say, 750x1334 instead of dumping its
    // bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

class StickKnob : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The screen size goes into the engine when it is constructed, so it is taken from the
    // parameter here and not set in the body.
    StickKnob() : engine(hx::EngineConfig{.screenWidth = GetParam().width, .screenHeight = GetParam().height}) {
        ResetGameStateForTests();
        hx::Scene& scene = engine.scene();
        hx::GameObject* canvasGo = scene.CreateObject("StickCanvas");
        canvasGo->AddComponent<hx::Canvas>();
        auto* canvas = canvasGo->AddComponent<hx::RectTransform>();
        hx::GameObject* ringGo = scene.CreateObject("StickRing", canvasGo->transform());
        ring = ringGo->AddComponent<hx::RectTransform>();
        ring->SetSizeDelta({360, 360});
        hx::GameObject* knobGo = scene.CreateObject("StickKnob", ringGo->transform());
        knob = knobGo->AddComponent<hx::RectTransform>();
        knob->SetSizeDelta({120, 120});
        hx::GameObject* stickGo = scene.CreateObject("Joystick");
        // Kept inactive until the view has its ring, knob and canvas, so that it never wakes with
        // null references.
        stickGo->SetActive(false);
        stick = stickGo->AddComponent<hx::VirtualJoystick>();
        view = stickGo->AddComponent<JoystickView>();
        view->ring = ring;
        view->knob = knob;
        view->canvas = canvas;
        stickGo->SetActive(true);
        engine.Step();
    }
    ~StickKnob() override { ResetGameStateForTests(); }

    // The knob's offset from the ring's centre in screen pixels, after the finger went `by` pixels from the press.
    glm::vec2 KnobAfter(glm::vec2 by) {
        // The press lies in the middle of the width and a quarter of the height; the results are
        // offsets from it.
        const glm::vec2 press(GetParam().width * 0.5f, GetParam().height * 0.25f);
        stick->OnPointer({hx::PointerEvent::Kind::Down, 1, press});
        stick->OnPointer({hx::PointerEvent::Kind::Move, 1, press + by});
        engine.Step();
        EXPECT_TRUE(ring->gameObject()->activeSelf());
        // Read while the finger is still down. The anchored position is in canvas units and is
        // turned into pixels to compare with the finger's path.
        const glm::vec2 offset = knob->anchoredPosition() * pixelsPerUnit();
        // Lifting the finger ends this touch, so the next call can begin with a new press.
        stick->OnPointer({hx::PointerEvent::Kind::Up, 1, press + by});
        return offset;
    }
    // Pixels for one canvas unit: a canvas 750 units wide on a 1500-pixel screen would give 2.
    float pixelsPerUnit() const { return static_cast<float>(GetParam().width) / view->canvas->rect().size.x; }

    hx::Engine engine;
    hx::RectTransform* ring = nullptr;
    hx::RectTransform* knob = nullptr;
    hx::VirtualJoystick* stick = nullptr;
    JoystickView* view = nullptr;
};

TEST_P(StickKnob, FollowsTheFingerAndStaysInsideTheRing) {
    // Only 15 pixels long, which is within the knob's travel at each tested scale, so the knob
    // must match the finger exactly.
    const glm::vec2 small(12, -9);
    const glm::vec2 near = KnobAfter(small);
    EXPECT_NEAR(near.x, small.x, 0.01f);
    EXPECT_NEAR(near.y, small.y, 0.01f);
    for (const glm::vec2 far : {glm::vec2(0, 2000), glm::vec2(-700, -700), glm::vec2(390, 0)}) {
        // Back in canvas units, where ring and knob have the same size on all screens.
        const glm::vec2 knobAt = KnobAfter(far) / pixelsPerUnit();
        const float ringHalf = ring->sizeDelta().x / 2, knobHalf = knob->sizeDelta().x / 2;
        // The ring's half is 180 and the knob's 60, so the knob's centre may be at most 120 units
        // out. The shortest of these drags, 390 pixels, must already reach the edge.
        EXPECT_LE(glm::length(knobAt) + knobHalf, ringHalf) << far.x << "," << far.y;
        EXPECT_NEAR(glm::length(knobAt), view->travel, 0.01f) << "at the edge of its travel";
    }
}

INSTANTIATE_TEST_SUITE_P(CanvasScales, StickKnob,
                         ::testing::Values(ScreenCase{450, 800}, ScreenCase{750, 1334}, ScreenCase{1280, 720},
                                           ScreenCase{1500, 2668}));

}  // namespace
