/*
 * Sets up the camera and the quit key when the arena starts, and removes the key listener on
 * destruction. The public fields, exposed by name through Fields, supply the framing values that
 * Start copies into the rig and camera.
 */
#include "combat/arena_view.h"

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
    v.Visit("orthographicSize", orthographicSize);
    v.Visit("followSharpness", followSharpness);
}

void ArenaView::Start() {
    CameraManager& cameras = *CameraManager::instance();
    // The camera manager's rig is preferred; the lookup by name serves scenes where it has none.
    CameraRig* rig = cameras.cameraController.get();
    if (!rig)
        if (hx::GameObject* go = scene()->Find("Camera Rig")) rig = go->GetComponent<CameraRig>();
    if (rig) {
        rig->transform()->SetLocalEulerAngles({pitch, yaw, 0});
        rig->distance = distance;
        rig->followSharpness = followSharpness;
        if (RoleData* hero = ceshi::rolde.get()) {
            rig->SetAnchor(hero->transform());
            // Places the rig at the hero straight away instead of leaving the first approach to
            // the follow.
            rig->transform()->SetPosition(rig->PositionFor(hero->transform()->position()));
        }
    }
    hx::Camera* camera = cameras.MainCamera() ? cameras.MainCamera() : hx::Camera::main();
    if (camera) {
        camera->orthographicSize = orthographicSize;
        // The far plane is only ever pushed out: a distance of 60 needs at least 180, and a larger
        // existing value stays.
        camera->farClipPlane = std::max(camera->farClipPlane, distance * 3);
    }
    if (hx::Input* input = hx::Input::current())
        keyListener_ = input->AddKeyDownListener([](const std::string& key) {
            if (key == "Escape")
                if (hx::Engine* engine = hx::Engine::current()) engine->RequestQuit();
        });
}

void ArenaView::OnDestroy() {
    // Zero means no listener was added.
    if (keyListener_)
        if (hx::Input* input = hx::Input::current()) input->RemoveKeyDownListener(keyListener_);
}
