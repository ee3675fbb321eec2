// A headless engine with the UI installed on a 750 × 1334 screen (one pixel per canvas unit, the screen
// centre at (375, 667)), a bottom canvas, functions that build boxes and drive the pointer.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace hx::test {

// A lower-priority pointer handler that takes every press it sees, as the touch gestures do.
struct LowerHandler : PointerHandler {
    std::vector<PointerEvent::Kind> seen;
    bool OnPointer(const PointerEvent& e) override {
        seen.push_back(e.kind);
        return e.kind == PointerEvent::Kind::Down;
    }
};

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(EngineConfig config = {}) : engine(config) {}

    GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* go = engine.scene().CreateObject(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        go->AddComponent<RectTransform>();
        return go;
    }

    // A box of `size` whose pivot sits at local position `pos` (centre anchors, centre pivot).
    GameObject* Box(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                    bool raycastTarget = true) {
        GameObject* go = engine.scene().CreateObject(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        go->transform()->SetLocalPosition({pos, 0});
        go->AddComponent<UiImage>()->raycastTarget = raycastTarget;
        return go;
    }

    // Screen pixel of a canvas point (canvas units from the screen centre).
    static glm::vec2 Px(glm::vec2 canvasPoint) { return glm::vec2(375, 667) + canvasPoint; }

    void Down(glm::vec2 p, int id = 0) { input.FeedPointer({PointerEvent::Kind::Down, id, p}); }
    void Move(glm::vec2 p, int id = 0) { input.FeedPointer({PointerEvent::Kind::Move, id, p}); }
    void Up(glm::vec2 p, int id = 0) { input.FeedPointer({PointerEvent::Kind::Up, id, p}); }
    void Click(glm::vec2 p) {
        Down(p);
        Up(p);
    }
    // Press at `from`, move in `steps` equal steps to `to`, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    Engine engine;
    UiSystem& ui = InstallUi(engine);
    Input& input = *engine.Service<Input>();
    GameObject* canvas = MakeCanvas("BottomCanvas", 0);
};

}  // namespace hx::test
