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

// A rectangle of the camera's plane, empty until something widens it.
struct Box {
    glm::vec2 lo{INFINITY}, hi{-INFINITY};
    void Add(glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A block whose outline about its centre is `outline`, at `centre`, grown to `scale`.
    void Add(const Box& outline, glm::vec2 centre, float scale) {
        Add(centre + outline.lo * scale);
        Add(centre + outline.hi * scale);
    }
    bool empty() const { return !(lo.x <= hi.x); }
};

// The outline of a block of `mesh` about its centre, placed by `field` into the camera's plane at scale 1; a
// block without a mesh counts as its centre.
Box OutlineOf(const hx::Mesh* mesh, const glm::mat4& field) {
    Box box;
    const glm::vec2 centre(field[3]);
    if (!mesh || mesh->positions.empty())
        box.Add(glm::vec2(0));
    else
        for (const glm::vec3& v : mesh->positions) box.Add(glm::vec2(field * glm::vec4(v, 1)) - centre);
    return box;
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

bool SceneController::FieldInView(FieldView& out) const {
    const hx::Camera* camera = CameraManager::instance()->MainCamera();
    hx::GameObject* container = GameInstance::instance()->ScenesContainer();
    if (!camera || !container || !defaulGo) return false;
    const hx::Transform* rig = camera->transform()->parent();
    const glm::mat4 plane = rig ? rig->worldToLocalMatrix() : glm::mat4(1.0f);
    // The field at its resting size: the level's reveal grows it from nothing.
    const hx::Transform* tf = container->transform();
    out.field = plane * (tf->parent() ? tf->parent()->localToWorldMatrix() : glm::mat4(1.0f)) *
                glm::translate(glm::mat4(1.0f), tf->localPosition()) * glm::mat4_cast(tf->localRotation());
    out.headHeight = defaulGo->transform()->localPosition().y;
    return true;
}

glm::vec2 SceneController::FieldView::At(rules::Cell cell, float y) const {
    return glm::vec2(field * glm::vec4(PuzzleRuns::CellPosition(cell, y), 1));
}

bool SceneController::FigureInView(glm::vec2& lo, glm::vec2& hi, float& blockWidth) const {
    FieldView f;
    if (!FieldInView(f)) return false;
    const Box block = OutlineOf(MeshOf(modelGo.get()), f.field);
    blockWidth = block.hi.x - block.lo.x;
    Box figure;
    for (const rules::Cell& cell : attempt_.laid()) figure.Add(block, f.At(cell), 1);
    // The head block where its run ends, at its waiting size, and the cells round it: the next run's second
    // block grows there a moment after the swipe, before the view can have made room for it.
    figure.Add(OutlineOf(MeshOf(defaulGo.get()), f.field), f.At(attempt_.head(), f.headHeight), PuzzleRuns::kHeadScale);
    for (int code = 0; code < rules::kCodeCount; ++code)
        figure.Add(block, f.At(rules::block_of_run(attempt_.head(), code, 1)), 1);
    lo = figure.lo;
    hi = figure.hi;
    return !figure.empty();
}

PuzzleFraming::Move SceneController::RunZoom(const PuzzleFraming::View& from, const PuzzleFraming::View& to,
                                             int growing, float longest) const {
    FieldView f;
    const hx::Camera* camera = CameraManager::instance()->MainCamera();
    const auto& laid = attempt_.laid();
    if (!camera || growing <= 0 || static_cast<size_t>(growing) > laid.size() || !FieldInView(f))
        return {hx::kDefaultEase, longest};
    const Box block = OutlineOf(MeshOf(modelGo.get()), f.field);
    const Box head = OutlineOf(MeshOf(defaulGo.get()), f.field);
    const float margin = (block.hi.x - block.lo.x) * kMarginWhileLaid;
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
        Box shown;
        for (int i = 0; i < growing && PuzzleRuns::BlockDelay(i) <= seen; ++i)
            shown.Add(block, f.At(laid[first + static_cast<size_t>(i)]),
                      grown(seen - PuzzleRuns::BlockDelay(i), PuzzleRuns::kBlockGrowTime));
        if (seen >= arrival)
            shown.Add(head, f.At(attempt_.head(), f.headHeight),
                      PuzzleRuns::kHeadScale * grown(seen - arrival, PuzzleRuns::kHeadGrowTime));
        if (!shown.empty())
            needs.push_back(
                {t, PuzzleFraming::EarliestShare(from, to, shown.lo, shown.hi, margin, freeArea, camera->aspect())});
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
