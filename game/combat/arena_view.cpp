/*
 * Points the camera rig at the hero and fits the orthographic view to the window. Start sets up
 * the rig, then calls LateUpdate itself so that the size is right from the outset; later calls
 * repeat only the sizing. The Escape listener lasts from Start to OnDestroy.
 */
#include "combat/arena_view.h"

#include <algorithm>

#include "combat/ceshi.h"
#include "combat/role_data.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "puzzle/camera_manager.h"

HX_REGISTER_COMPONENT(ArenaView);

void ArenaView::Fields(hx::FieldVisitor& v) {
    v.Visit("pitch", pitch);
    v.Visit("yaw", yaw);
    v.Visit("distance", distance);
    v.Visit("pixelsPerUnit", pixelsPerUnit);
    v.Visit("minSpan", minSpan);
    v.Visit("maxSpan", maxSpan);
    v.Visit("followSharpness", followSharpness);
}

float ArenaView::OrthographicSizeFor(int w, int h) const {
    // At least one pixel, because a window with no width or height would otherwise lead to a
    // division by zero.
    const float shorter = static_cast<float>(std::max(1, std::min(w, h)));
    // The upper bound is raised to minSpan if need be, since std::clamp requires ordered bounds.
    const float span = std::clamp(shorter / std::max(pixelsPerUnit, 1e-3f), minSpan, std::max(minSpan, maxSpan));
    // With the defaults, 1280 × 720 gives a span of 720 / 20 = 36 and a half height of 18; 720 ×
    // 1280 keeps 36 units across its width and returns 32.
    return 0.5f * static_cast<float>(std::max(1, h)) * span / shorter;
}

void ArenaView::Start() {
    CameraManager& cameras = *CameraManager::instance();
    CameraRig* rig = cameras.cameraController.get();
    if (!rig)
        if (hx::GameObject* go = scene()->Find("Camera Rig")) rig = go->GetComponent<CameraRig>();
    if (rig) {
        rig->SetEnabled(true);  // manning the gun stops it; a restarted arena follows the hero again
        rig->transform()->SetLocalEulerAngles({pitch, yaw, 0});
        rig->distance = distance;
        rig->followSharpness = followSharpness;
        if (RoleData* hero = ceshi::rolde.get()) {
            rig->SetAnchor(hero->transform());
            // Placed at the followed position at once, so that the arena does not open with the
            // camera travelling there.
            rig->transform()->SetPosition(rig->PositionFor(hero->transform()->position()));
        }
    }
    hx::Camera* camera = cameras.MainCamera() ? cameras.MainCamera() : hx::Camera::main();
    // Only ever raised: the default distance of 60 asks for at least 180.
    if (camera) camera->farClipPlane = std::max(camera->farClipPlane, distance * 3);
    LateUpdate();
    if (hx::Input* input = hx::Input::current())
        keyListener_ = input->AddKeyDownListener([](const std::string& key) {
            if (key == "Escape")
                if (hx::Engine* engine = hx::Engine::current()) engine->RequestQuit();
        });
}

void ArenaView::LateUpdate() {
    const CameraManager& cameras = *CameraManager::instance();
    hx::Camera* camera = cameras.MainCamera() ? cameras.MainCamera() : hx::Camera::main();
    const hx::Engine* engine = hx::Engine::current();
    if (!camera || !engine) return;
    const float size = OrthographicSizeFor(engine->screenWidth(), engine->screenHeight());
    if (camera->orthographicSize != size) camera->orthographicSize = size;
}

void ArenaView::OnDestroy() {
    if (keyListener_)
        if (hx::Input* input = hx::Input::current()) input->RemoveKeyDownListener(keyListener_);
}
