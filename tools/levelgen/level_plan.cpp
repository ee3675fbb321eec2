/*
 * Sets the run length, growth goal and pick rule for each level of a theme. plan_theme draws the
 * shuffled run lengths first and then passes one to each plan_level call, which uses no random
 * numbers, so difficulty depends on the level number alone.
 */
#include "level_plan.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "levelkit/content_paths.hpp"

namespace levelgen {
namespace {

using Lengths = std::array<int, rules::kLevelsPerTheme>;

// Run length of each level of a theme: five stays the most common in every theme; four comes in
// with the second theme, three and six with the third.
Lengths theme_run_lengths(int theme, Rng& rng) {
    Lengths lengths;
    lengths.fill(5);
    if (theme == 1) return lengths;
    const int fours = theme == 2 ? 5 : 4, threes = theme == 2 ? 0 : 3, sixes = theme == 2 ? 0 : 3;
    std::size_t k = 0;
    for (int i = 0; i < fours; ++i) lengths[k++] = 4;
    for (int i = 0; i < threes; ++i) lengths[k++] = 3;
    for (int i = 0; i < sixes; ++i) lengths[k++] = 6;
    // Shuffles from the end, swapping each entry with one at or before it; the counts of each
    // length stay as set above.
    for (int i = rules::kLevelsPerTheme - 1; i > 0; --i)
        std::swap(lengths[static_cast<std::size_t>(i)], lengths[static_cast<std::size_t>(rng.below(i + 1))]);
    return lengths;
}

LevelPlan plan_level(int level, int run_length) {
    LevelPlan plan;
    plan.level = level;
    plan.run_length = run_length;
    const int theme = rules::theme_of_level(level);
    const int t = theme - 1;
    const double f = ((level - 1) % rules::kLevelsPerTheme) / 19.0;
    // Both chances fall by 0.02 a theme and reach their lower limits at theme 16.
    plan.growth.straight_chance = std::max(0.15, 0.45 - 0.02 * t);
    plan.growth.loop_chance = level > 2 ? std::max(0.1, 0.4 - 0.02 * t) : 0.0;
    plan.pick = theme <= 2   ? LevelPlan::Pick::most_solutions
                : theme <= 4 ? LevelPlan::Pick::first
                             : LevelPlan::Pick::fewest_solutions;
    // The tutorial's two levels: two runs, then three.
    if (level <= 2) {
        plan.growth.edges = level + 1;
        plan.growth.branches = 0;
        return plan;
    }
    // For t = 2 and f = 1 this gives 7.7, rounded to 8 edges, and 2.24 branches, cut to 2. The
    // clamp allows at most one branch for every three edges.
    plan.growth.edges = static_cast<int>(std::lround(3 + 0.6 * t + 3.5 * f));
    const int branches = static_cast<int>(std::floor(0.22 * t + 1.6 * f + 0.2));
    plan.growth.branches = std::clamp(branches, 0, plan.growth.edges / 3);
    return plan;
}

}  // namespace

std::vector<LevelPlan> plan_theme(int theme, Rng& rng) {
    const Lengths lengths = theme_run_lengths(theme, rng);
    std::vector<LevelPlan> plans;
    for (int i = 0; i < rules::kLevelsPerTheme; ++i)
        plans.push_back(plan_level((theme - 1) * rules::kLevelsPerTheme + i + 1, lengths[static_cast<std::size_t>(i)]));
    return plans;
}

}  // namespace levelgen
