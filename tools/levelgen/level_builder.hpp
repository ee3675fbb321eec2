// Turns a level's plan into a checked level: grows candidate figures, keeps those whose every
// shortest covering walk lays the same blocks (so any shortest solution the player finds clears),
// and picks one that no earlier level has used.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "level_plan.hpp"
#include "rules/preview_frame.h"

namespace levelgen {

struct BuiltLevel {
    int level = 0;
    int run_length = 5;
    std::vector<int> moves;
    rules::PreviewFrame frame;
    int segments = 0;
    int branches = 0;
    std::uint64_t solutions = 0;
};

using FigureKey = std::vector<Cell>;

std::optional<BuiltLevel> build_level(const LevelPlan& plan, std::set<FigureKey>& used, Rng& rng);

}  // namespace levelgen
