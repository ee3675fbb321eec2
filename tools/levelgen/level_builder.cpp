/*
 * Searches random figures for one plan and returns the one its pick rule prefers, or nothing when
 * no attempt passes. build_level takes figures from grow and hands them to try_candidate, which
 * checks shape and reuse before it calls the solver. The used set is read during the search and
 * gains only the chosen figure, so levels that must differ need to share one set.
 */
#include "level_builder.hpp"

#include "levelkit/solver.hpp"

namespace levelgen {
namespace {

constexpr int kAttempts = 600;
constexpr int kCandidates = 4;

// Very long or very tall figures read poorly in the preview's landscape window.
bool well_proportioned(const std::vector<Cell>& cells) {
    // Dividing by the aspect puts width on the same scale as height. The extra 1.0 leaves room for
    // flat figures: at height 0 a scaled width below 1 still passes.
    const rules::ScreenBounds b = rules::screen_bounds(cells);
    const double width = (b.right - b.left) / rules::kPreviewAspect, height = b.top - b.bottom;
    return width < 2.6 * height + 1.0 && height < 2.6 * width + 1.0;
}

std::optional<BuiltLevel> try_candidate(const LevelPlan& plan, const EdgeGraph& graph, const std::set<FigureKey>& used,
                                        Rng& rng) {
    const int n = plan.run_length;
    const std::vector<Cell> cells = graph.cells(n);
    if (!well_proportioned(cells) || used.count(rules::normalized(cells))) return std::nullopt;
    const int max_runs = graph.edge_count() * 2 + 1;
    const levelkit::SolveResult cover = levelkit::shortest_cover(cells, n, max_runs);
    if (!cover.complete || cover.runs < 0) return std::nullopt;
    // The first two levels have fixed lengths: at most two runs, then exactly three.
    if (plan.level == 1 && cover.runs > 2) return std::nullopt;
    if (plan.level == 2 && cover.runs != 3) return std::nullopt;
    const auto walk = levelkit::find_cover_walk(cells, n, cover.runs, rng.next());
    if (!walk) return std::nullopt;
    // From here on the check uses the blocks the walk really lays, not the cells of the graph.
    const std::vector<Cell> blocks = rules::replay(walk->moves, n);
    const levelkit::SolveResult exact = levelkit::solve(blocks, n);
    // Every shortest cover must lay this very figure; otherwise a player's shortest walk could
    // cover the preview and still not clear.
    if (!exact.complete || exact.runs != cover.runs || exact.count != cover.count) return std::nullopt;
    BuiltLevel level;
    level.level = plan.level;
    level.run_length = n;
    level.moves = walk->moves;
    level.frame = rules::frame_preview(blocks);
    level.segments = graph.segment_count();
    level.branches = graph.branch_count();
    level.solutions = exact.count;
    return level;
}

}  // namespace

std::optional<BuiltLevel> build_level(const LevelPlan& plan, std::set<FigureKey>& used, Rng& rng) {
    std::optional<BuiltLevel> best;
    int found = 0;
    for (int attempt = 0; attempt < kAttempts && found < kCandidates; ++attempt) {
        const EdgeGraph graph = grow(plan.growth, rng);
        if (graph.edge_count() == 0) continue;
        auto level = try_candidate(plan, graph, used, rng);
        if (!level) continue;
        ++found;
        using Pick = LevelPlan::Pick;
        // Comparisons are strict, so on a tie the earlier candidate stays.
        const bool better = !best || (plan.pick == Pick::most_solutions && level->solutions > best->solutions) ||
                            (plan.pick == Pick::fewest_solutions && level->solutions < best->solutions);
        if (better) best = std::move(level);
        if (plan.pick == Pick::first) break;
    }
    // The key is normalized as in try_candidate, or the lookup there would not match.
    // distinct_cells comes first because a walk may cross a cell more than once.
    if (best) used.insert(rules::normalized(rules::distinct_cells(rules::replay(best->moves, best->run_length))));
    return best;
}

}  // namespace levelgen
