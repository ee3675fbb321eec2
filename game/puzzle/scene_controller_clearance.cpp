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

bool SceneController::FieldInView(glm::mat4& field) const {
    const hx::Camera* camera = CameraManager::instance()->MainCamera();
    hx::GameObject* container = GameInstance::instance()->ScenesContainer();
    if (!camera || !container || !defaulGo) return false;
    const hx::Transform* rig = camera->transform()->parent();
    const glm::mat4 plane = rig ? rig->worldToLocalMatrix() : glm::mat4(1.0f);
    // The field at its resting size: the level's reveal grows it from nothing.
    const hx::Transform* tf = container->transform();
    field = plane * (tf->parent() ? tf->parent()->localToWorldMatrix() : glm::mat4(1.0f)) *
            glm::translate(glm::mat4(1.0f), tf->localPosition()) * glm::mat4_cast(tf->localRotation());
    return true;
}

glm::mat4 SceneController::HeadWaiting(const glm::mat4& field) const {
    const float headY = defaulGo->transform()->localPosition().y;
    return glm::scale(glm::translate(field, PuzzleRuns::CellPosition(attempt_.head(), headY)),
                      glm::vec3(PuzzleRuns::kHeadScale));
}

bool SceneController::FigureInView(glm::vec2& lo, glm::vec2& hi, float& blockWidth) const {
    glm::mat4 field;
    if (!FieldInView(field)) return false;
    const hx::Mesh* block = MeshOf(modelGo.get());
    glm::vec2 blockLo(INFINITY), blockHi(-INFINITY);
    AddOutline(block, field, blockLo, blockHi);
    blockWidth = blockHi.x - blockLo.x;
    lo = glm::vec2(INFINITY);
    hi = glm::vec2(-INFINITY);
    for (const rules::Cell& cell : attempt_.laid())
        AddOutline(block, glm::translate(field, PuzzleRuns::CellPosition(cell)), lo, hi);
    // The head block where its run ends, at its waiting size, and the cells round it: the next run's second
    // block grows there a moment after the swipe, before the view can have made room for it.
    AddOutline(MeshOf(defaulGo.get()), HeadWaiting(field), lo, hi);
    for (int code = 0; code < rules::kCodeCount; ++code)
        AddOutline(block,
                   glm::translate(field, PuzzleRuns::CellPosition(rules::block_of_run(attempt_.head(), code, 1))), lo,
                   hi);
    return lo.x <= hi.x;
}

PuzzleFraming::Move SceneController::RunZoom(const PuzzleFraming::View& from, const PuzzleFraming::View& to,
                                             int growing, float longest) const {
    glm::mat4 field;
    const hx::Camera* camera = CameraManager::instance()->MainCamera();
    const auto& laid = attempt_.laid();
    if (!camera || growing <= 0 || static_cast<size_t>(growing) > laid.size() || !FieldInView(field))
        return {hx::kDefaultEase, longest};
    const hx::Mesh* block = MeshOf(modelGo.get());
    glm::vec2 blockLo(INFINITY), blockHi(-INFINITY);
    AddOutline(block, field, blockLo, blockHi);
    const float margin = (blockHi.x - blockLo.x) * kMarginWhileLaid;
    const size_t first = laid.size() - static_cast<size_t>(growing);
    const float arrival = PuzzleRuns::HeadTravelTime(growing);
    const float end =
        std::max(PuzzleRuns::BlockDelay(growing - 1) + PuzzleRuns::kBlockGrowTime, arrival + PuzzleRuns::kHeadGrowTime);
    // What the run shows a moment later than each sampled time, so the view is ahead of the blocks by a frame.
    constexpr float kSample = 1.0f / 120, kAhead = 1.0f / 30;
    auto grown = [](float since, float time) {
        return hx::EaseValue(hx::kDefaultEase, std::clamp(since / time, 0.0f, 1.0f));
    };
    std::vector<PuzzleFraming::Need> needs;
    for (float t = 0; t <= end + kSample; t += kSample) {
        const float seen = t + kAhead;
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (int i = 0; i < growing && PuzzleRuns::BlockDelay(i) <= seen; ++i) {
            const float scale = grown(seen - PuzzleRuns::BlockDelay(i), PuzzleRuns::kBlockGrowTime);
            const glm::mat4 at = glm::translate(field, PuzzleRuns::CellPosition(laid[first + static_cast<size_t>(i)]));
            AddOutline(block, glm::scale(at, glm::vec3(scale)), lo, hi);
        }
        if (seen >= arrival)
            AddOutline(MeshOf(defaulGo.get()),
                       glm::scale(HeadWaiting(field), glm::vec3(grown(seen - arrival, PuzzleRuns::kHeadGrowTime))), lo,
                       hi);
        if (lo.x <= hi.x)
            needs.push_back({t, PuzzleFraming::EarliestShare(from, to, lo, hi, margin, freeArea, camera->aspect())});
    }
    return PuzzleFraming::LeadingMove(needs, longest, kShortestRunZoom);
}

void SceneController::CheckCameraSize(bool isYulan, bool isTongguan, int growing) {
    if (isYulan) return;
    FrameFigure(isTongguan ? kClearanceFramingTime : PuzzleFraming::kPlayDuration, growing);
}

void SceneController::SetFreeArea(const PuzzleFraming::Area& area) {
    if (area == freeArea) return;
    freeArea = area;
    if (isInitOk) FrameFigure(0);  // the screen changed shape: the figure is placed again at once
}

void SceneController::FrameFigure(float duration, int growing) {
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
    const PuzzleFraming::View from{glm::vec2(tran->localPosition()), camera->orthographicSize};
    const float z = target.z;
    hx::Ref<hx::Camera> cam(camera);
    const PuzzleFraming::Move move = RunZoom(from, to, growing, duration);
    hx::Tweens::Float(
        0, 1, move.duration,
        [cam, from, to, z](float t) {
            if (!cam) return;
            const PuzzleFraming::View v = PuzzleFraming::Between(from, to, t);
            cam->orthographicSize = v.size;
            cam->transform()->SetLocalPosition(glm::vec3(v.centre, z));
        },
        camera)
        .SetEase(move.ease);
}
