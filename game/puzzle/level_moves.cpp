#include "puzzle/level_moves.h"

#include "data/json_manager.h"
#include "rules/levels.h"

std::vector<LevelJsonData*> LevelMoves(int level) {
    return JsonManager::instance()->GetJsonAllList<LevelJsonData>(rules::move_table_name(level));
}
