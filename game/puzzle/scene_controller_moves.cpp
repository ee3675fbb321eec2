// Laying runs: a swipe lays n blocks that grow one after another while the hidden head block travels to the
// run's far end; the preview replay lays the same runs at once. The move lock is released 0.1 s of real time
// after the head block arrives.
#include <cmath>
#include <utility>

#include "core/game_config.h"
#include "core/game_data.h"
#include "core/game_instance.h"
#include "core/game_utils.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/platform/device.h"
#include "engine/tween/tween.h"
#include "framework/tick.h"
#include "puzzle/scene_controller.h"
#include "puzzle/scene_controller_runs.h"
#include "resources/audio_manager.h"

namespace {

constexpr float kLockRelease = 0.1f;

void Haptic(hx::Haptic kind) {
    if (hx::Engine* engine = hx::Engine::current()) engine->device().Haptic(kind);
}

}  // namespace

// DefaultMove returns early while the level is incomplete and leaves the swipe count alone, so
// comparing the count keeps listeners from hearing of a swipe that laid nothing. The sound is
// requested either way.
void SceneController::InputDragDirection(int32_t direction) {
    const int before = attempt_.swipes();
    DefaultMove(direction, false);
    AudioManager::instance()->PlayOneAudio(GameConfig::slideAudio);
    if (attempt_.swipes() != before) swiped.Invoke(direction);
}

// Lays one run for the player or the preview. The rules are applied first and give the cells; the
// blocks are then made from those cells, so list and laid() stay in step, index for index.
// UndoLastRun depends on that.
void SceneController::DefaultMove(int32_t direction, bool isYulan) {
    GameData* data = GameData::instance();
    hx::GameObject* container = isYulan ? yulanCameraGo.get() : GameInstance::instance()->ScenesContainer();
    if (!modelGo || !defaulGo || !container) {
        hx::Log::Error("SceneController.DefaultMove: 关卡还未加载完成 " + std::to_string(direction));
        return;
    }
    std::vector<hx::Ref<hx::GameObject>>& list = isYulan ? yulanList : listGo;
    rules::Attempt& value = isYulan ? preview_ : attempt_;
    if (!isYulan) {
        // Held until OnArrival starts the release timer; UndoLastRun refuses and ShakeHead
        // postpones its shake while it is set.
        data->isMoveState = true;
        dragDirectionlist.push_back(direction);  // the player's runs only, not the preview's replay
    }
    ++xianduanId;

    const int n = data->moveCount;
    const bool diagonal = PuzzleRuns::IsDiagonal(direction);
    hx::Transform* head = defaulGo->transform();
    // The loop below reads n new cells, so the attempt must use the same run length. Replacing it
    // keeps the target but drops the laid cells.
    if (value.run_length() != n) value = rules::Attempt(value.target(), n);
    // Taken before apply adds the run: with n = 5 the second run starts at 5 and its blocks take
    // cells 5 to 9.
    const size_t from = value.laid().size();
    value.apply(direction);
    // The preview's figure is the target of the play.
    if (isYulan) attempt_ = rules::Attempt(preview_.laid(), n);
    hx::Scene& scene = hx::Engine::current()->scene();
    list.reserve(value.laid().size());
    for (int i = 0; i < n; ++i) {
        hx::GameObject* go = scene.Instantiate(*modelGo);
        GameUtils::SetParent(go, container, true);
        if (isYulan) GameUtils::SetLayerFromParent(go);
        const rules::Cell cell = value.laid()[from + static_cast<size_t>(i)];
        go->transform()->SetLocalPosition(PuzzleRuns::CellPosition(cell));

        auto* renderer = go->GetComponent<hx::MeshRenderer>();
        // The set's material goes on first, because the block's name and the hollow mesh are both
        // chosen from the material the renderer holds afterwards. An entry outside the set leaves
        // the template's material.
        if (diagonal && renderer) {
            const size_t entry = static_cast<size_t>(PuzzleRuns::DiagonalEntry(direction, i, n));
            if (entry < materialList.size()) renderer->SetSharedMaterial(materialList[entry]);
        }
        const std::shared_ptr<hx::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
        go->SetName(PuzzleRuns::BlockName(xianduanId, material ? material->renderQueue : 0));
        if (diagonal && material && PuzzleRuns::ShowsHollowMesh(material->name))
            if (auto* filter = go->GetComponent<hx::MeshFilter>()) filter->SetMesh(loukongMesh);

        list.emplace_back(go);

        if (!isYulan) {
            // Each block waits at zero size for its turn. With n = 5 the last one starts growing
            // after 4 × 0.025 = 0.1 s, just when the head block arrives, and is full size at 0.25
            // s.
            go->transform()->SetLocalScale(glm::vec3(0.0f));
            RoutineManager::instance()->StartRoutine(ShwoBox(go, PuzzleRuns::BlockDelay(i)));
        }
    }

    const glm::vec3 displacement = PuzzleRuns::HeadDisplacement(direction, n);
    // The preview needs no travel: the head jumps to the run's end, keeping its height, and
    // neither the lock nor the camera is touched.
    if (isYulan) {
        head->SetLocalPosition(PuzzleRuns::CellPosition(value.head(), head->localPosition().y));
        return;
    }
    // Hidden by scale, not by deactivation, so it stays active; OnArrival grows it back. The move
    // is relative to where the head stands, so it must start from a settled cell.
    head->SetLocalScale(glm::vec3(0.0f));
    hx::Tweens::LocalMoveBy(head, displacement, PuzzleRuns::HeadTravelTime(n)).OnComplete([this] { OnArrival(); });
    // The run's cells are known now: the camera makes room for them while they are laid.
    CheckCameraSize(false, false, n);
    if (data->zhendongState) Haptic(hx::Haptic::LightImpact);
}

// The tween may end a hair off a whole cell, such as 2.9999, so x and z are snapped before the
// clearance check and before the next relative move builds on them.
void SceneController::OnArrival() {
    if (!defaulGo) return;
    hx::Transform* head = defaulGo->transform();
    glm::vec3 p = head->localPosition();
    p.x = PuzzleRuns::SnapToCell(p.x);
    p.z = PuzzleRuns::SnapToCell(p.z);
    head->SetLocalPosition(p);
    hx::Tweens::Scale(head, PuzzleRuns::kHeadScale, PuzzleRuns::kHeadGrowTime);
    Tick::AddCallback(releaseMoveLock_, kLockRelease, 1, true);
    const bool cleared = CheckClearance();
    if (cleared && GameData::instance()->zhendongState) Haptic(hx::Haptic::Vibrate);
    // Reads and clears the request together, so a swipe refused during the travel shakes the head
    // once.
    if (std::exchange(shakeOnArrival_, false)) StartShake();
}

void SceneController::ReleaseMoveLock() { GameData::instance()->isMoveState = false; }

// The reference is tested after the wait because a reload can destroy the block in the meantime.
hx::Routine SceneController::ShwoBox(hx::Ref<hx::GameObject> go, float time) {
    co_await hx::WaitForSeconds{time};
    if (go) hx::Tweens::Scale(go->transform(), 1.0f, PuzzleRuns::kBlockGrowTime).SetPhysicsStep();
}

hx::Routine SceneController::RemoveBox(hx::Ref<hx::GameObject> box, float time) {
    co_await hx::WaitForSeconds{time};
    if (box) hx::Engine::current()->scene().Destroy(box.get());
}

hx::Routine SceneController::ShwoDefaulBox(hx::Ref<hx::GameObject> go, float time) {
    co_await hx::WaitForSeconds{time};
    if (go) go->SetActive(true);
}

// Three-way order by distance from the head, nearest first. Local positions are compared, so the
// blocks must share the head's container; without a head the origin stands in.
int SceneController::RemoveListSort(const hx::GameObject* ba, const hx::GameObject* bb) const {
    const glm::vec3 head = defaulGo ? defaulGo->transform()->localPosition() : glm::vec3(0.0f);
    const float da = glm::distance(ba->transform()->localPosition(), head);
    const float db = glm::distance(bb->transform()->localPosition(), head);
    return da < db ? -1 : (da == db ? 0 : 1);
}
