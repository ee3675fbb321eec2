// Loading a level: six asset loads, the completion step that textures and reveals the field, the preview
// replay, and the tear-down between levels.
#include <algorithm>

#include "core/game_data.h"
#include "core/game_instance.h"
#include "core/game_utils.h"
#include "data/json_manager.h"
#include "data/level_config_json_data.h"
#include "data/level_json_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "framework/tick.h"
#include "puzzle/level_moves.h"
#include "puzzle/camera_manager.h"
#include "puzzle/scene_controller.h"
#include "puzzle/scene_controller_runs.h"
#include "resources/res_load.h"
#include "rules/levels.h"

namespace {

// Must equal the number of loads LoadScene starts, since loadModelOk completes the level at
// exactly this count.
constexpr int kAssetCount = 6;
constexpr float kRevealTime = 0.15f;
// Slightly above the blocks, which stand at height 0. Runs and undo change only x and z, so the
// head keeps this height.
const glm::vec3 kHeadStart(0, 0.01f, 0);

hx::MeshRenderer* RendererOf(hx::GameObject* go) { return go ? go->GetComponent<hx::MeshRenderer>() : nullptr; }

// A load that arrived as an instance goes under the scenes container, shown or hidden.
hx::GameObject* PlaceLoaded(const ResLoadedObject& obj, bool show) {
    hx::GameObject* go = obj.IsInstance() ? obj.instance.get() : nullptr;
    if (go) GameUtils::SetParent(go, GameInstance::instance()->ScenesContainer(), show);
    return go;
}

}  // namespace

// Tears down the old level, then starts six loads whose callbacks each count themselves in
// loadModelOk; the last one to arrive completes the level. The flag is stored because loadModelOk
// needs it later to decide whether to lay the preview anew.
void SceneController::LoadScene(int32_t level, bool _isResetYulan) {
    GameData* data = GameData::instance();
    data->sceneId = level;
    isResetYulan = _isResetYulan;
    Clear(isResetYulan);

    // Each load carries its level load's number, so answers to an earlier LoadScene (a reset pressed twice)
    // are dropped instead of counting toward this one. Counted before the record lookup, so that a level
    // without a record still outdates the loads before it.
    const std::any load = ++loadNumber_;

    auto* record = JsonManager::instance()->GetJson<LevelConfigJsonData>(data->sceneId);
    if (!record) return;  // the table store has written its line; the level stays unloaded
    ResLoad* res = ResLoad::instance();
    using Cb = ResHelper::OnResNodeLoadOver;
    res->LoadAssetBundle(record->defaultModelPath, Cb(this, &SceneController::OnDefaultLoadOK), load, true, {}, false);
    res->LoadAssetBundle(record->defaultTexturPath, Cb(this, &SceneController::OnDefaultTexturLoadOK), load, false, {},
                         false);
    res->LoadAssetBundle(record->pifuModelPath, Cb(this, &SceneController::OnModelLoadOK), load, true, {}, false);
    res->LoadAssetBundle(record->pifuModelPath + "_noTop", Cb(this, &SceneController::OnLoukongModelLoadOK), load, true,
                         {}, false);
    res->LoadAssetBundle(record->pifuTexturePath, Cb(this, &SceneController::OnPifuTexturLoadOK), load, false, {},
                         false);
    res->LoadAssetBundle(record->cameraBgPath, Cb(this, &SceneController::OnCameraBgLoadOK), load, false, {}, false);

    // A zero in the record means runs of five blocks.
    data->moveCount = record->moveGridCount == 0 ? 5 : record->moveGridCount;
    // The record's framing is a starting point. Aspect 0 defeats FitYulan's early return for an
    // unchanged aspect, so its next call with a valid aspect measures the new figure.
    if (yulanCamera) {
        yulanCamera->transform()->SetLocalPosition({record->yulanCameraX, record->yulanCameraY, 0});
        yulanCamera->orthographicSize = record->yulanCameraSize;
        yulanFitAspect_ = 0;  // the screens frame it again for their panel
    }
}

// After two quick LoadScene calls numbered 1 and 2, an answer carrying 1 is refused and its
// instance destroyed, or it would stay in the scene with no owner. any_cast needs the exact type,
// so the number must stay an int; an answer without one counts as current.
bool SceneController::IsStale(const ResLoadedObject& obj, const std::any& paramter) const {
    const int* load = std::any_cast<int>(&paramter);
    if (!load || *load == loadNumber_) return false;
    if (obj.IsInstance()) hx::Engine::current()->scene().Destroy(obj.instance.get());
    return true;
}

void SceneController::OnDefaultLoadOK(const std::string&, const ResLoadedObject& obj, const std::any& paramter) {
    if (IsStale(obj, paramter)) return;
    hx::GameObject* go = PlaceLoaded(obj, true);
    if (!go) return;  // the loader has written its line; the level never completes
    defaulGo = go;
    go->transform()->SetLocalPosition(kHeadStart);
    go->transform()->SetLocalScale(glm::vec3(1.1f));
    loadModelOk();
}

// Counts even when the texture is null: loadModelOk then leaves the head's own material as it is.
void SceneController::OnDefaultTexturLoadOK(const std::string&, const ResLoadedObject& obj, const std::any& paramter) {
    if (IsStale(obj, paramter)) return;
    defaulTexture = obj.texture();
    loadModelOk();
}

// The model stays hidden as a template; DefaultMove instantiates it for each block and shows the
// copies. A failed load returns before counting, so the level stays incomplete.
void SceneController::OnModelLoadOK(const std::string&, const ResLoadedObject& obj, const std::any& paramter) {
    if (IsStale(obj, paramter)) return;
    hx::GameObject* go = PlaceLoaded(obj, false);
    if (!go) return;
    modelGo = go;
    // The diagonal material set: one copy of the template's material per position in a run.
    hx::MeshRenderer* renderer = RendererOf(go);
    const std::shared_ptr<hx::Material> source = renderer ? renderer->sharedMaterial() : nullptr;
    const int n = GameData::instance()->moveCount;
    // Each entry needs its own material because the render queues differ. The name is the entry's
    // index, and DefaultMove reads it to choose the hollow mesh: entry 2 is named "2" and gets it.
    for (int k = 0; k < n; ++k) {
        auto m = source ? std::make_shared<hx::Material>(*source) : std::make_shared<hx::Material>();
        m->name = std::to_string(k);
        m->renderQueue = PuzzleRuns::DiagonalRenderQueue(k, n);
        materialList.push_back(std::move(m));
    }
    loadModelOk();
}

// Only the mesh is used from this instance; DefaultMove puts it on some blocks of diagonal runs. A
// model without a mesh filter still counts, with a null mesh.
void SceneController::OnLoukongModelLoadOK(const std::string&, const ResLoadedObject& obj, const std::any& paramter) {
    if (IsStale(obj, paramter)) return;
    hx::GameObject* go = PlaceLoaded(obj, false);
    if (!go) return;
    loukongGo = go;
    auto* filter = go->GetComponent<hx::MeshFilter>();
    loukongMesh = filter ? filter->mesh() : nullptr;
    loadModelOk();
}

void SceneController::OnPifuTexturLoadOK(const std::string&, const ResLoadedObject& obj, const std::any& paramter) {
    if (IsStale(obj, paramter)) return;
    modelTexture = obj.texture();
    loadModelOk();
}

// Unlike the two block textures, a missing background is not counted and holds the level back; a
// missing cameraBg does not.
void SceneController::OnCameraBgLoadOK(const std::string&, const ResLoadedObject& obj, const std::any& paramter) {
    if (IsStale(obj, paramter)) return;
    std::shared_ptr<hx::Texture> texture = obj.texture();
    if (!texture) return;
    if (cameraBg)
        cameraBg->sprite = hx::Sprite::Create(
            texture, {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)}, {0.5f, 0.5f});
    loadModelOk();
}

// The loads may arrive in any order, so whatever needs two of them waits for the last. Clear sets
// the count back to zero for the next level.
void SceneController::loadModelOk() {
    if (++loadModel != kAssetCount) return;

    if (defaulGo && defaulTexture)
        if (hx::MeshRenderer* r = RendererOf(defaulGo.get())) r->material()->mainTexture = defaulTexture;
    // The template must have its texture before SetYulan below instantiates it.
    if (modelGo && modelTexture)
        if (hx::MeshRenderer* r = RendererOf(modelGo.get())) r->material()->mainTexture = modelTexture;
    // These copies were made when the model arrived, before the line above textured the template,
    // so each needs the texture itself.
    for (const auto& m : materialList) m->mainTexture = modelTexture;

    // Comes before RevealField, which shrinks and grows the blocks laid here. When the flag is
    // false, the preview blocks kept by Clear are revealed again.
    if (isResetYulan) SetYulan(GameData::instance()->sceneId);

    isInitOk = true;
    FrameFigure(0);
    if (SceneInitOk) SceneInitOk();
    RevealField();
}

// The preview blocks hang under their own container, so each is scaled by itself. The field is
// scaled as a whole through its container, which leaves the head's own scale of 1.1 untouched.
void SceneController::RevealField() {
    for (const auto& box : yulanList) {
        if (!box) continue;
        box->transform()->SetLocalScale(glm::vec3(0.0f));
        hx::Tweens::Scale(box->transform(), 1.0f, kRevealTime);
    }
    hx::Transform* field = GameInstance::instance()->ScenesContainer()->transform();
    field->SetLocalScale(glm::vec3(0.0f));
    hx::Tweens::Scale(field, 1.0f, kRevealTime);
}

// Replays the level's moves through DefaultMove, which builds the preview figure and hands it to
// attempt_ as the target. Each replayed run also moves the real head block, hence the return to
// the start afterwards.
void SceneController::SetYulan(int32_t id) {
    const auto moves = LevelMoves(id);
    for (const LevelJsonData* move : moves) DefaultMove(move->dragDirection, true);
    if (defaulGo) defaulGo->transform()->SetLocalPosition(kHeadStart);
}

// Drops the target along with the blocks: attempt_ starts empty but keeps its run length.
void SceneController::ClearPreview() {
    DestroyBlocks(yulanList);
    preview_ = {};
    attempt_ = rules::Attempt({}, attempt_.run_length());
}

// The list is emptied even without an engine, and references that are already empty are skipped.
void SceneController::DestroyBlocks(std::vector<hx::Ref<hx::GameObject>>& list) {
    hx::Engine* engine = hx::Engine::current();
    for (const auto& box : list)
        if (box && engine) engine->scene().Destroy(box.get());
    list.clear();
}

void SceneController::Clear(bool _isResetYulan) {
    // A move cut short by the reload never reaches its release: the head block's tween dies with it.
    Tick::RemoveCallback(releaseMoveLock_);
    // The pending callback is removed first; left in place, it could fire later and unlock a move
    // of the next level midway.
    ReleaseMoveLock();
    shakeOnArrival_ = false;
    DestroyBlocks(listGo);
    // A new start of the level is a new attempt; a reset restarts this one, its swipes and hint kept.
    attempt_.restart();
    // Both attempts are emptied because the preview will be laid again; DefaultMove then gives
    // them the run length and attempt_ its target. Without the flag the blocks and the target
    // stay.
    if (_isResetYulan) {
        DestroyBlocks(yulanList);
        preview_ = {};
        attempt_ = {};
    }

    // Running tweens are killed before size and place are reset below, or their next step would
    // overwrite the reset.
    hx::Camera* camera = CameraManager::instance()->MainCamera();
    if (camera) {
        hx::Tweens::Kill(camera);
        hx::Tweens::Kill(camera->transform());
    }
    if (defaulGo) defaulGo->transform()->SetLocalPosition(kHeadStart);
    // Run numbers, which go into the block names, start again at 1.
    xianduanId = 0;

    if (camera) camera->orthographicSize = cameraDefaultOrthographicSize;
    if (camera) camera->transform()->SetLocalPosition({0, cameraStartPosY, 0});

    if (yulanCamera) {
        yulanCamera->transform()->SetLocalPosition(glm::vec3(0.0f));
        yulanCamera->gameObject()->SetActive(true);
    }
    GameInstance::instance()->ScenesContainer()->SetActive(true);

    loadModel = 0;
    dragDirectionlist.clear();
    materialList.clear();
    modelTexture.reset();
    defaulTexture.reset();

    // The instances are destroyed while the references still lead to them; resetting first would
    // leave them in the scene.
    if (hx::Engine* engine = hx::Engine::current())
        for (hx::Ref<hx::GameObject>* go : {&defaulGo, &modelGo, &loukongGo})
            if (*go) engine->scene().Destroy(go->get());
    defaulGo.reset();
    modelGo.reset();
    loukongGo.reset();
    loukongMesh.reset();
    // UndoLastRun refuses to act until loadModelOk sets this again.
    isInitOk = false;
}
