/*
 * Binds the scene's camera objects by name and turns the game's camera requests into calls on
 * them. Init must find the objects first; until then the operations do nothing or return fallback
 * values. Targets go to the rig and yaw or pitch to the input source, while point queries go to
 * the camera. World points for the UI pass through screen pixels and are then scaled to the bottom
 * canvas.
 */
#include "puzzle/camera_manager.h"

#include <algorithm>

#include "core/game_instance.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

// The bottom canvas's rectangle; without one, the screen in units of the reference canvas.
glm::vec2 BottomCanvasSize(int screenWidth, int screenHeight) {
    if (hx::Transform* canvas = GameInstance::instance()->CanvasBottomTransform()) {
        const glm::vec2 size = hx::RectTransform::RectOf(*canvas->gameObject()).size;
        // A rectangle with a zero side would collapse that axis of every converted point to the
        // centre, so the reference scale is used instead.
        if (size.x > 0 && size.y > 0) return size;
    }
    const glm::vec2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    return screen / hx::Canvas::ScaleFor(screen, {hx::Canvas::kReferenceWidth, hx::Canvas::kReferenceHeight});
}

}  // namespace

void CameraManager::Init() {
    // Only a bound camera stops the search: if none was found, a later call looks up all three
    // objects again.
    if (_mainCamera) return;
    hx::Engine* engine = hx::Engine::current();
    if (!engine) return;
    hx::Scene& scene = engine->scene();
    if (hx::GameObject* go = scene.Find("Main Camera")) {
        _mainCamera = go->GetComponent<hx::Camera>();
        _mainCameraTran = go->transform();
    }
    if (hx::GameObject* go = scene.Find("Camera Rig")) {
        cameraController = go->GetComponent<CameraRig>();
        cameraControllerTran = go->transform();
    }
    if (hx::GameObject* go = scene.Find("Input Source")) inputSource = go->GetComponent<CameraInputSource>();
}

glm::vec3 CameraManager::MainCameraPos() const {
    return _mainCameraTran ? _mainCameraTran->position() : glm::vec3(0.0f);
}

void CameraManager::SetTarget(hx::Transform* tar) {
    target = tar;
    // Null is passed on too, which clears the rig's anchor and leaves it standing still.
    if (cameraController) cameraController->SetAnchor(tar);
}

void CameraManager::SetTarget(hx::GameObject* go) { SetTarget(go ? go->transform() : nullptr); }

void CameraManager::SetIsInputEnabled(bool bo) {
    if (inputSource) inputSource->SetEnabled(bo);
}

void CameraManager::OnSetMainCameraEnable(bool enable) {
    if (_mainCamera) _mainCamera->SetEnabled(enable);
}

void CameraManager::InputYaw(float deltaYaw) {
    // Assigns rather than adds, so of several calls before the rig reads the input, the last one
    // counts.
    if (inputSource) inputSource->horizontal = deltaYaw;
}

void CameraManager::InputPitch(float deltaPitch) {
    if (inputSource) inputSource->vertical = deltaPitch;
}

hx::Ray CameraManager::ScreenPointToRay(const glm::vec3& pos) const {
    if (!_mainCamera) return hx::Ray{glm::vec3(0.0f), glm::vec3(0.0f)};
    return _mainCamera->ScreenPointToRay(pos);
}

glm::vec2 CameraManager::ScreenToCanvas(glm::vec2 pixel, int screenWidth, int screenHeight, glm::vec2 canvas) {
    const float w = static_cast<float>(std::max(screenWidth, 1)), h = static_cast<float>(std::max(screenHeight, 1));
    const float halfW = static_cast<float>(screenWidth / 2), halfH = static_cast<float>(screenHeight / 2);
    // On a 750 × 1334 screen with a canvas 1500 wide, pixel x 600 gives 1500 · (600 − 375) / 750 =
    // 450, right of centre.
    return {canvas.x * (pixel.x - halfW) / w, canvas.y * (pixel.y - halfH) / h};
}

glm::vec2 CameraManager::WorldToScreenPoint(const glm::vec3& pos) const {
    if (!_mainCamera) return {pos.x, pos.y};
    const hx::Engine* engine = hx::Engine::current();
    const int sw = engine ? engine->screenWidth() : 750, sh = engine ? engine->screenHeight() : 1334;
    const glm::vec3 screen = _mainCamera->WorldToScreenPoint(pos);
    return ScreenToCanvas({screen.x, screen.y}, sw, sh, BottomCanvasSize(sw, sh));
}

glm::vec3 CameraManager::WorldToViewportPoint(const glm::vec3& pos) const {
    if (!_mainCamera) return pos;
    return _mainCamera->WorldToViewportPoint(pos);
}
