// After each play move: does the laid figure match the target, and where should the main camera stand.
#include <algorithm>

#include "engine/tween/tween.h"
#include "framework/event_center.h"
#include "puzzle/camera_manager.h"
#include "puzzle/scene_controller.h"
#include "puzzle/scene_controller_framing.h"

bool SceneController::CheckClearance() {
    if (!attempt_.cleared()) return false;
    EventCenter::Broadcast(EGameEvent::GameClearance);
    if (defaulGo) defaulGo->SetActive(false);
    return true;
}

void SceneController::CheckCameraSize(bool isYulan, bool isTongguan) {
    if (isYulan) return;
    CameraManager* cameras = CameraManager::instance();
    hx::Camera* camera = cameras->MainCamera();
    if (!camera) return;

    // The figure is measured at the default size, whatever the camera shows now.
    const float s = camera->orthographicSize;
    camera->orthographicSize = cameraDefaultOrthographicSize;
    PuzzleFraming::Extent extent;
    bool first = true;
    for (const auto& box : listGo) {
        if (!box) continue;
        const glm::vec2 p = cameras->WorldToScreenPoint(box->transform()->position());
        if (first) {
            extent = {p.x, p.x, p.y, p.y};
            first = false;
        } else {
            extent.minX = std::min(extent.minX, p.x);
            extent.maxX = std::max(extent.maxX, p.x);
            extent.minY = std::min(extent.minY, p.y);
            extent.maxY = std::max(extent.maxY, p.y);
        }
    }
    const PuzzleFraming::Framing f =
        PuzzleFraming::Frame(extent, isTongguan, cameraDefaultOrthographicSize, cameraStartPosY);
    camera->orthographicSize = s;
    if (cameraBg) cameraBg->transform()->SetLocalScale(PuzzleFraming::BackgroundScale(s));

    hx::Transform* tran = camera->transform();
    hx::Tweens::OrthoSize(camera, f.size, f.duration);
    hx::Tweens::LocalMoveBy(tran, f.shift, f.duration);
    if (listGo.empty()) hx::Tweens::LocalMove(tran, {0, cameraStartPosY, 0}, f.duration);
    // Started after the first size tween, so it decides the size.
    if (isTongguan) hx::Tweens::OrthoSize(camera, f.clearanceSize, f.duration);
}
