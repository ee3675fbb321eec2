// The moves of a level's solution, from its move table; empty when the table is missing.
#pragma once
#include <vector>

#include "data/level_json_data.h"

std::vector<LevelJsonData*> LevelMoves(int level);
