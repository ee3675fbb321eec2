/*
 * Stands up the puzzle for a test, steps it frame by frame and measures what a camera shows of it.
 * The constructor's order matters: state is reset, assets and tweens are installed, the scene
 * objects and the routine host follow, and the controller is bound last, once the tables are in.
 * Load and Swipe hand a request to the controller and run frames until its state shows the work is
 * done, returning false when the frame limit comes first. FigureSeenBy only reads the scene.
 */
#include "puzzle_scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/game_data.h"
#include "core/game_instance.h"
#include "app/test_state.h"
#include "data/json_controller.h"
#include "data/json_manager.h"
#include "data/language_manager.h"
#include "data/level_config_json_data.h"
#include "data/level_json_data.h"
#include "engine/assets/assets.h"
#include "engine/render/mesh_filter.h"
#include "engine/tween/tween.h"
#include "framework/event_center.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"
#include "puzzle/input_manager.h"
#include "resources/audio_manager.h"
#include "resources/res_load.h"
#include "resources/scene_object_pool.h"
#include "game_test_support.h"

namespace puzzle_test {

using game_test::TickDriver;

PuzzleScene::PuzzleScene(const std::string& resources, int levels) {
    ResetGameStateForTests();
    hx::InstallAssets(engine, resources);
    hx::InstallTweens(engine);
    {
        // The scene parts come from the packaged scene files, whatever folder the levels come from.
        hx::Assets packaged(HEXLAY_SOURCE_RESOURCES);
        packaged.LoadSceneInto(engine.scene(), "Scene/Camera");
        packaged.LoadSceneInto(engine.scene(), "Scene/Puzzle");
    }
    hx::GameObject* root = engine.scene().CreateObject("Main");
    RoutineManager::Init(root);
    root->AddComponent<TickDriver>();
    GameInstance::instance()->Init(nullptr);
    GameInstance::instance()->ScenesRoot()->transform()->SetLocalScale(glm::vec3(0.58f));
    CameraManager::instance()->Init();

    JsonManager* tables = JsonManager::instance();
    tables->AddJson<LevelConfigJsonData>();
    for (int i = 1; i <= levels; ++i) tables->AddJson<LevelJsonData>("LevelJsonData" + std::to_string(i));
    // Tables load while frames run, so the scene waits until as many are in as were registered;
    // the controller is bound after that.
    RunUntil([tables] { return tables->jsonLoadOkCount == tables->jsonCount; });

    controller = SceneController::instance();
    controller->Init();
}

// The body runs before the members are destroyed, so the game state is reset while the engine
// still exists.
PuzzleScene::~PuzzleScene() { ResetGameStateForTests(); }

bool PuzzleScene::Load(int level, bool resetPreview) {
    controller->LoadScene(level, resetPreview);
    hx::Transform* field = GameInstance::instance()->ScenesContainer()->transform();
    // The order counts: before the assembly is done the field may not be tweening yet, and the
    // second wait would pass too early. Each wait has its own 30 frames, and a failed first one
    // skips the second.
    return RunUntil([this] { return controller->isInitOk; }, 30) &&
           RunUntil([field] { return !hx::Tweens::IsTweening(field); }, 30);
}

FigureOnScreen FigureSeenBy(const std::vector<hx::Ref<hx::GameObject>>& blocks, const hx::GameObject* head,
                            const hx::Camera& camera) {
    // Starts inside out (lo at +infinity, hi at -infinity), so the first vertex sets both bounds,
    // and a figure with nothing shown stays empty().
    FigureOnScreen f;
    // An orthographic camera maps the world to the screen by one affine matrix: made once, not per vertex.
    glm::mat4 toScreen(1.0f);
    if (camera.orthographic) {
        const glm::vec4 r = camera.pixelRect();
        // A size of zero would divide by zero below, so a tiny one stands in.
        const float s = camera.orthographicSize != 0 ? camera.orthographicSize : 1e-6f;
        // Read from the right: world to camera, camera units to pixels, then a shift to the middle
        // of the rect. With size 5 and a rect 1334 high from 0, a camera y of 5 scales to 667 and
        // lands at 1334, the top edge.
        toScreen = glm::translate(glm::mat4(1.0f), glm::vec3(r.x + 0.5f * r.z, r.y + 0.5f * r.w, 0)) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(0.5f * r.z / (s * camera.aspect()), 0.5f * r.w / s, 1)) *
                   camera.worldToCameraMatrix();
    }
    auto add = [&](const hx::GameObject* go, bool block) {
        const auto* filter = go ? go->GetComponent<hx::MeshFilter>() : nullptr;
        if (!filter || !filter->mesh() || !go->activeInHierarchy()) return;
        const glm::mat4& model = go->transform()->localToWorldMatrix();
        const glm::mat4 modelToScreen = toScreen * model;
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (const glm::vec3& v : filter->mesh()->positions) {
            const glm::vec2 p = camera.orthographic
                                    ? glm::vec2(modelToScreen * glm::vec4(v, 1))
                                    : glm::vec2(camera.WorldToScreenPoint(glm::vec3(model * glm::vec4(v, 1))));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        f.lo = glm::min(f.lo, lo);
        f.hi = glm::max(f.hi, hi);
        // The head widens the figure's bounds, but its width stays out of the widest and narrowest
        // block.
        if (!block) return;
        f.blockWidth = std::max(f.blockWidth, hi.x - lo.x);
        f.narrowest = std::min(f.narrowest, hi.x - lo.x);
    };
    for (const auto& box : blocks) add(box.get(), true);
    add(head, false);
    return f;
}

bool PuzzleScene::Swipe(int code) {
    SceneController::instance()->InputDragDirection(code);
    // The lock is tested before the first frame, so a swipe that takes no lock returns true at
    // once: true means the lock is free, not that a run was laid.
    return RunUntil([] { return !GameData::instance()->isMoveState; }, 120);
}

}  // namespace puzzle_test
