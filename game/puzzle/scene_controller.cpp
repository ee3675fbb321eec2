#include "puzzle/scene_controller.h"

#include "puzzle/input_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "puzzle/camera_manager.h"

namespace {

hx::GameObject* FindInScene(const char* name) {
    hx::Engine* engine = hx::Engine::current();
    hx::GameObject* go = engine ? engine->scene().Find(name) : nullptr;
    if (!go) hx::Log::Error(std::string("SceneController: 场景中没有找到 ") + name);
    return go;
}

}  // namespace

SceneController::SceneController() : releaseMoveLock_(this, &SceneController::ReleaseMoveLock) {}

// Calling it again (a direct level start after the start-up did) keeps one listener.
void SceneController::Init() {
    InputManager::instance()->onDirection.Add(hx::Action<int>(this, &SceneController::InputDragDirection));
    BindScene();
}

void SceneController::BindScene() {
    if (hx::GameObject* go = FindInScene("yulanCamera")) {
        yulanCamera = go->GetComponent<hx::Camera>();
        if (!yulanCamera) hx::Log::Error("SceneController: yulanCamera 上没有 Camera");
    }
    yulanCameraGo = FindInScene("yulanCameraGo");
    if (hx::GameObject* go = FindInScene("cameraBg")) {
        cameraBg = go->GetComponent<hx::SpriteRenderer>();
        if (!cameraBg) hx::Log::Error("SceneController: cameraBg 上没有 SpriteRenderer");
        // The background is framed with the main camera: it rides under it, keeping its local placement.
        hx::Camera* main = CameraManager::instance()->MainCamera();
        if (main && go->transform()->parent() != main->transform())
            go->transform()->SetParent(main->transform(), false);
    }
}
