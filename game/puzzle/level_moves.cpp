/*
 * Derives the table's name from the level number, loads that table through the store, then lists
 * its records.
 */
#include "puzzle/level_moves.h"

#include "data/json_manager.h"
#include "rules/levels.h"

std::vector<LevelJsonData*> LevelMoves(int level) {
    JsonManager* store = JsonManager::instance();
    const std::string name = rules::move_table_name(level);
    store->LoadNow<LevelJsonData>(name);
    return store->GetJsonAllList<LevelJsonData>(name);
}
