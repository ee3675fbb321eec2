// Taking back the last laid run.
#include <algorithm>

#include "core/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "puzzle/scene_controller.h"
#include "puzzle/scene_controller_runs.h"

bool SceneController::UndoLastRun() {
    GameData* data = GameData::instance();
    const size_t n = static_cast<size_t>(std::max(data->moveCount, 0));
    if (!isInitOk || data->isMoveState || !defaulGo || !defaulGo->activeSelf()) return false;
    if (n == 0 || listGo.size() < n || dragDirectionlist.empty()) return false;

    const int32_t direction = dragDirectionlist.back();
    dragDirectionlist.pop_back();
    --xianduanId;
    hx::Scene& scene = hx::Engine::current()->scene();
    for (size_t i = listGo.size() - n; i < listGo.size(); ++i)
        if (listGo[i]) scene.Destroy(listGo[i].get());
    listGo.resize(listGo.size() - n);
    listCells.resize(std::min(listCells.size(), listGo.size()));

    hx::Transform* head = defaulGo->transform();
    headCell_ = headCell_ - rules::displacement(direction, static_cast<int>(n));
    head->SetLocalPosition(PuzzleRuns::CellPosition(headCell_, head->localPosition().y));
    CheckCameraSize(false, false);
    return true;
}
