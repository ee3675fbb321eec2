// The moves of a level's solution, from its move table, which the first call for that level reads; empty when
// the table is missing or broken (the store writes its lines).
#pragma once
#include <vector>

#include "data/level_json_data.h"

std::vector<LevelJsonData*> LevelMoves(int level);
