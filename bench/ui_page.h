// A level-select page of about 200 UI elements (40 cells, each an image with a number and three stars),
// shared by the headless UI benchmark and the windowed one.
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace bench_ui {

using namespace hx;

inline GameObject* Make(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* go = scene.CreateObject(name, parent->transform());
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    go->transform()->SetLocalPosition({pos, 0});
    return go;
}

// Builds the page under a new canvas of `scene`; returns its content object.
inline GameObject* BuildPage(Scene& scene) {
    GameObject* canvas = scene.CreateObject("MediumCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* content = Make(scene, "Content", canvas, {0, 0}, {750, 1334});
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 at(-300 + (i % 5) * 150.0f, 560 - (i / 5) * 150.0f);
        GameObject* cell = Make(scene, std::to_string(i + 1), content, at, {130, 130});
        cell->AddComponent<UiImage>();
        auto* id = Make(scene, "idText", cell, {0, 10}, {120, 60})->AddComponent<Text>();
        id->SetText(std::to_string(i + 1));
        id->alignment = TextAnchor::MiddleCenter;
        id->fontSize = 40;
        GameObject* stars = Make(scene, "3xing_Image", cell, {0, -45}, {120, 30});
        for (int s = 0; s < 3; ++s)
            Make(scene, "xing_Image_liang_" + std::to_string(s + 1), stars, {-40.0f + 40 * s, 0}, {30, 30})
                ->AddComponent<UiImage>()
                ->raycastTarget = false;
    }
    return content;
}

}  // namespace bench_ui
