// Taking back the last laid run.
#include <algorithm>

#include "core/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "puzzle/scene_controller.h"
#include "puzzle/scene_controller_runs.h"

// Refuses while a level is loading or a run is travelling. attempt_.undo() is tested last because
// it changes the attempt; after it, nothing may fail.
bool SceneController::UndoLastRun() {
    GameData* data = GameData::instance();
    const size_t n = static_cast<size_t>(std::max(data->moveCount, 0));
    if (!isInitOk || data->isMoveState || !defaulGo || !defaulGo->activeSelf()) return false;
    if (n == 0 || listGo.size() < n || dragDirectionlist.empty() || !attempt_.undo()) return false;

    dragDirectionlist.pop_back();
    --xianduanId;
    // The blocks follow the attempt: those past its laid figure go.
    hx::Scene& scene = hx::Engine::current()->scene();
    // With n = 5 and 15 blocks laid, the attempt now holds 10 cells, so blocks 10 to 14 are
    // destroyed before the list is cut to match.
    for (size_t i = attempt_.laid().size(); i < listGo.size(); ++i)
        if (listGo[i]) scene.Destroy(listGo[i].get());
    listGo.resize(attempt_.laid().size());

    hx::Transform* head = defaulGo->transform();
    head->SetLocalPosition(PuzzleRuns::CellPosition(attempt_.head(), head->localPosition().y));
    CheckCameraSize(false, false);
    return true;
}
