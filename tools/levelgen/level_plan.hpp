// The difficulty curve: what each level asks for. Within a theme and from theme to theme the
// figures get more edges and branches; runs of 3 to 6 blocks appear from the second theme on.
#pragma once

#include <vector>

#include "edge_graph.hpp"

namespace levelgen {

struct LevelPlan {
    int level = 1;
    int run_length = 5;
    GrowthGoal growth;
    // Early themes favour figures with several ways through (loops); later ones a single way.
    enum class Pick { first, most_solutions, fewest_solutions } pick = Pick::first;
};

// The plans of the twenty levels of a theme (1-based), in level order.
std::vector<LevelPlan> plan_theme(int theme, Rng& rng);

}  // namespace levelgen
