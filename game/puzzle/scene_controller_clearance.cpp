// After each play move: does the laid figure match the target, and where should the main camera stand.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/game_instance.h"
#include "engine/render/mesh_filter.h"
#include "engine/tween/tween.h"
#include "framework/event_center.h"
#include "puzzle/camera_manager.h"
#include "puzzle/scene_controller.h"
#include "puzzle/scene_controller_framing.h"
#include "puzzle/scene_controller_runs.h"

namespace {

// Widens lo … hi by the outline of a block of `mesh` at `model` (into the camera's plane); a block without a
// mesh counts as its centre.
void AddOutline(const hx::Mesh* mesh, const glm::mat4& model, glm::vec2& lo, glm::vec2& hi) {
    if (!mesh || mesh->positions.empty()) {
        const glm::vec2 p(model[3]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        return;
    }
    for (const glm::vec3& v : mesh->positions) {
        const glm::vec2 p(model * glm::vec4(v, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

const hx::Mesh* MeshOf(const hx::GameObject* go) {
    const auto* filter = go ? go->GetComponent<hx::MeshFilter>() : nullptr;
    return filter ? filter->mesh().get() : nullptr;
}

}  // namespace

bool SceneController::CheckClearance() {
    if (!attempt_.cleared()) return false;
    EventCenter::Broadcast(EGameEvent::GameClearance);
    if (defaulGo) defaulGo->SetActive(false);
    return true;
}

void SceneController::ShowWin(float delay, float duration) {
    constexpr float kSwell = 0.2f;  // how much larger a block grows at the wave's crest
    constexpr float kWidth = 0.2f;  // the wave's half width, as a share of the figure
    const auto blocks = listGo;
    hx::GameObject* container = GameInstance::instance()->ScenesContainer();
    hx::Tweens::Float(
        -kWidth, 1 + kWidth, duration,
        [blocks](float front) {
            const float last = static_cast<float>(std::max<size_t>(blocks.size(), 2) - 1);
            for (size_t i = 0; i < blocks.size(); ++i) {
                if (!blocks[i]) continue;
                const float near = std::max(0.0f, 1 - std::abs(front - static_cast<float>(i) / last) / kWidth);
                blocks[i]->transform()->SetLocalScale(glm::vec3(1 + kSwell * near * near * (3 - 2 * near)));
            }
        },
        container)
        .SetDelay(delay)
        .SetEase(hx::Ease::Linear);
}

bool SceneController::FigureInView(glm::vec2& lo, glm::vec2& hi, float& blockWidth) const {
    const hx::Camera* camera = CameraManager::instance()->MainCamera();
    hx::GameObject* container = GameInstance::instance()->ScenesContainer();
    if (!camera || !container || !defaulGo) return false;
    const hx::Transform* rig = camera->transform()->parent();
    const glm::mat4 plane = rig ? rig->worldToLocalMatrix() : glm::mat4(1.0f);
    // The field at its resting size: the level's reveal grows it from nothing.
    const hx::Transform* tf = container->transform();
    const glm::mat4 field = plane * (tf->parent() ? tf->parent()->localToWorldMatrix() : glm::mat4(1.0f)) *
                            glm::translate(glm::mat4(1.0f), tf->localPosition()) * glm::mat4_cast(tf->localRotation());
    const hx::Mesh* block = MeshOf(modelGo.get());

    glm::vec2 blockLo(INFINITY), blockHi(-INFINITY);
    AddOutline(block, field, blockLo, blockHi);
    blockWidth = blockHi.x - blockLo.x;
    lo = glm::vec2(INFINITY);
    hi = glm::vec2(-INFINITY);
    for (const rules::Cell& cell : attempt_.laid())
        AddOutline(block, glm::translate(field, PuzzleRuns::CellPosition(cell)), lo, hi);
    // The head block (a child of the field) where its run ends, at its waiting size.
    const float headY = defaulGo->transform()->localPosition().y;
    AddOutline(MeshOf(defaulGo.get()),
               glm::scale(glm::translate(field, PuzzleRuns::CellPosition(attempt_.head(), headY)),
                          glm::vec3(PuzzleRuns::kHeadScale)),
               lo, hi);
    return lo.x <= hi.x;
}

void SceneController::CheckCameraSize(bool isYulan, bool isTongguan) {
    if (isYulan) return;
    FrameFigure(isTongguan ? kClearanceFramingTime : PuzzleFraming::kPlayDuration);
}

void SceneController::SetFreeArea(const PuzzleFraming::Area& area) {
    if (area == freeArea) return;
    freeArea = area;
    if (isInitOk) FrameFigure(0);  // the screen changed shape: the figure is placed again at once
}

void SceneController::FrameFigure(float duration) {
    hx::Camera* camera = CameraManager::instance()->MainCamera();
    glm::vec2 lo, hi;
    float blockWidth = 0;
    if (!camera || !FigureInView(lo, hi, blockWidth)) return;
    const PuzzleFraming::View to = PuzzleFraming::Fit(lo, hi, blockWidth * PuzzleFraming::kMarginBlocks, freeArea,
                                                      camera->aspect(), PuzzleFraming::kSmallestSize);
    hx::Transform* tran = camera->transform();
    hx::Tweens::Kill(camera);
    hx::Tweens::Kill(tran);
    const glm::vec3 target(to.centre, tran->localPosition().z);
    if (duration <= 0) {
        camera->orthographicSize = to.size;
        tran->SetLocalPosition(target);
        return;
    }
    // Size and place move together, so every view on the way shows what both ends show.
    const float fromSize = camera->orthographicSize;
    const glm::vec3 from = tran->localPosition();
    hx::Ref<hx::Camera> cam(camera);
    hx::Tweens::Float(
        0, 1, duration,
        [cam, fromSize, from, to, target](float t) {
            if (!cam) return;
            cam->orthographicSize = fromSize + (to.size - fromSize) * t;
            cam->transform()->SetLocalPosition(from + (target - from) * t);
        },
        camera);
}
