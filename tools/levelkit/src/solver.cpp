/*
 * Finds the fewest runs that lay a figure, either matching its block counts exactly or just
 * covering its cells. Each search first numbers the cells with CellIndex and tabulates the runs
 * that stay inside with RunTable, then works on cell numbers alone. The exact search counts walks
 * by memoised recursion. The cover search goes breadth-first under a rising bound, and its result
 * is the run count that the depth-first walk finder expects.
 */
#include "levelkit/solver.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace levelkit {

using rules::distinct_cells;
using rules::kCodeCount;
using rules::step_of;
namespace {

// The figure's cells indexed densely over their bounding box.
class CellIndex {
public:
    // Cells are numbered in sorted order after duplicates are dropped, and solve depends on that
    // order. Grid slots inside the bounding box that belong to no cell hold -1.
    explicit CellIndex(const std::vector<Cell>& blocks) {
        cells_ = distinct_cells(blocks);
        if (cells_.empty()) return;
        lo_ = hi_ = cells_.front();
        for (Cell c : cells_) {
            lo_.x = std::min(lo_.x, c.x), lo_.z = std::min(lo_.z, c.z);
            hi_.x = std::max(hi_.x, c.x), hi_.z = std::max(hi_.z, c.z);
        }
        width_ = hi_.x - lo_.x + 1;
        grid_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(hi_.z - lo_.z + 1), -1);
        for (std::size_t i = 0; i < cells_.size(); ++i) grid_[slot(cells_[i])] = static_cast<int>(i);
    }

    int size() const { return static_cast<int>(cells_.size()); }
    Cell cell(int i) const { return cells_[static_cast<std::size_t>(i)]; }

    int index(Cell c) const {
        // The bounds test must precede slot, whose casts would turn a negative offset into a huge
        // index.
        if (cells_.empty() || c.x < lo_.x || c.x > hi_.x || c.z < lo_.z || c.z > hi_.z) return -1;
        return grid_[slot(c)];
    }

    // The cell indices of a run from cell `from` along `code`, or false when it leaves the figure.
    bool run(int from, int code, int run_length, std::vector<int>& out) const {
        // On failure `out` keeps the cells found so far, so its content counts only when the
        // result is true.
        out.clear();
        const Cell step = step_of(code);
        for (int i = 0; i < run_length; ++i) {
            const int k = index(cell(from) + step * i);
            if (k < 0) return false;
            out.push_back(k);
        }
        return true;
    }

private:
    // Row by row over the box: with cells (0, 0) and (2, 1) the width is 3 and (2, 1) lands in
    // slot 1 * 3 + 2 = 5.
    std::size_t slot(Cell c) const {
        return static_cast<std::size_t>(c.z - lo_.z) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(c.x - lo_.x);
    }

    std::vector<Cell> cells_;
    Cell lo_, hi_;
    int width_ = 0;
    std::vector<int> grid_;
};

// Every run of the figure, precomputed per start cell and code (empty when it leaves the figure).
struct RunTable {
    // Runs that leave the figure stay as empty vectors, which the searches skip. Callers ensure
    // run_length is at least 2, so a valid run is never empty.
    RunTable(const CellIndex& index, int run_length) {
        runs.resize(static_cast<std::size_t>(index.size()) * kCodeCount);
        std::vector<int> cells;
        for (int from = 0; from < index.size(); ++from)
            for (int code = 0; code < kCodeCount; ++code)
                if (index.run(from, code, run_length, cells)) runs[slot(from, code)] = cells;
    }
    const std::vector<int>& at(int from, int code) const { return runs[slot(from, code)]; }
    static std::size_t slot(int from, int code) {
        return static_cast<std::size_t>(from) * kCodeCount + static_cast<std::size_t>(code);
    }
    std::vector<std::vector<int>> runs;
};

// Caps the memo of the exact search and the size of one layer of the cover search; beyond it the
// result is marked incomplete.
constexpr std::size_t kStateLimit = 3'000'000;

// ---- exact multiset search ----

class ExactSearch {
public:
    // Holds `runs` by reference, so the table must outlive the search. `remain` gives, per cell
    // number, how many blocks are still to be laid there.
    ExactSearch(const RunTable& runs, std::vector<std::uint8_t> remain) : runs_(runs), remain_(std::move(remain)) {
        left_ = std::accumulate(remain_.begin(), remain_.end(), 0);
    }

    // Counts the ways to lay all remaining blocks from head `pos`. The counts and the head decide
    // the answer, whatever order the earlier runs came in, so they form the memo key. After giving
    // up the total is only partial, so gave_up must be checked.
    std::uint64_t count_from(int pos) {
        if (left_ == 0) return 1;
        if (memo_.size() > kStateLimit) {
            gave_up_ = true;
            return 0;
        }
        std::string key(reinterpret_cast<const char*>(remain_.data()), remain_.size());
        // The head takes two bytes of the key, which is why solve rejects figures with more than
        // 0xffff cells.
        key.push_back(static_cast<char>(pos & 0xff));
        key.push_back(static_cast<char>(pos >> 8));
        if (auto it = memo_.find(key); it != memo_.end()) return it->second;
        std::uint64_t total = 0;
        for (int code = 0; code < kCodeCount; ++code) {
            const std::vector<int>& run = runs_.at(pos, code);
            if (run.empty()) continue;
            // The cells of one run are all different, so one block left on each is enough for the
            // whole run.
            if (!std::all_of(run.begin(), run.end(), [&](int k) { return remain_[k] > 0; })) continue;
            for (int k : run) --remain_[k];
            left_ -= static_cast<int>(run.size());
            total += count_from(run.back());
            // Undoing the run restores the counts for the next code, and for the next start cell
            // once the outermost call returns.
            left_ += static_cast<int>(run.size());
            for (int k : run) ++remain_[k];
        }
        memo_.emplace(std::move(key), total);
        return total;
    }

    bool gave_up() const { return gave_up_; }

private:
    const RunTable& runs_;
    std::vector<std::uint8_t> remain_;
    int left_ = 0;
    bool gave_up_ = false;
    std::unordered_map<std::string, std::uint64_t> memo_;
};

// ---- cover search over (head cell, covered cells) ----

constexpr int kMaxCoverCells = 256;
using Mask = std::array<std::uint64_t, kMaxCoverCells / 64>;

// How a state was reached is left out, so walks that meet in the same head and cover can be
// merged.
struct CoverState {
    int pos;
    Mask covered;
    bool operator==(const CoverState&) const = default;
};

struct CoverStateHash {
    std::size_t operator()(const CoverState& s) const {
        std::uint64_t h = 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(s.pos + 1);
        for (std::uint64_t w : s.covered) h = (h ^ w) * 0x100000001b3ull + (h >> 29);
        return static_cast<std::size_t>(h);
    }
};

int popcount(const Mask& m) {
    int n = 0;
    for (std::uint64_t w : m) n += __builtin_popcountll(w);
    return n;
}

// The 64-bit literal matters because the shift goes up to 63: cell 70 is bit 6 of word 1.
void set_bit(Mask& m, int k) { m[static_cast<std::size_t>(k) / 64] |= 1ull << (k % 64); }

// Lower bound of the runs still needed: after the first run every run adds at most n - 1 cells.
int runs_needed(int uncovered, int run_length, bool started) {
    if (uncovered <= 0) return 0;
    // The first run adds up to run_length cells, later ones one fewer. For 13 cells and length 5
    // that is 1 + (8 + 3) / 4 = 3 runs, as 5 + 4 + 4 = 13. The division needs run_length of at
    // least 2.
    if (!started) return 1 + (std::max(0, uncovered - run_length) + run_length - 2) / (run_length - 1);
    return (uncovered + run_length - 2) / (run_length - 1);
}

Mask full_mask(int cells) {
    Mask m{};
    for (int k = 0; k < cells; ++k) set_bit(m, k);
    return m;
}

// The steps are invertible, so different inputs give different outputs and sorting by them has no
// ties. That keeps the seeded orders the same with any std::sort.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Depth-first search for one covering walk, trying codes in a seed-dependent order. It keeps
// references to the index and the run table, which must outlive it.
class CoverWalkSearch {
public:
    CoverWalkSearch(const CellIndex& index, const RunTable& runs, int run_length, std::uint64_t seed)
        : index_(index), runs_(runs), n_(run_length), full_(full_mask(index.size())) {
        codes_.resize(kCodeCount);
        std::iota(codes_.begin(), codes_.end(), 0);
        std::sort(codes_.begin(), codes_.end(), [&](int a, int b) {
            return mix(seed * 7 + static_cast<std::uint64_t>(a)) < mix(seed * 7 + static_cast<std::uint64_t>(b));
        });
    }

    // `moves` must be empty on the outer call, since emptiness marks that no run is laid yet. On
    // success it holds the walk; on failure it is back as it was. The bound also ends the
    // recursion: with cells uncovered at least one run is needed, so depth_left 0 fails.
    bool find(int pos, const Mask& covered, int depth_left, std::vector<int>& moves) {
        if (covered == full_) return true;
        const int uncovered = index_.size() - popcount(covered);
        if (runs_needed(uncovered, n_, !moves.empty()) > depth_left) return false;
        if (failed_.count({pos, covered, depth_left})) return false;
        for (int code : codes_) {
            const std::vector<int>& run = runs_.at(pos, code);
            if (run.empty()) continue;
            Mask next = covered;
            for (int k : run) set_bit(next, k);
            moves.push_back(code);
            if (find(run.back(), next, depth_left - 1, moves)) return true;
            moves.pop_back();
        }
        // Whether a state fails does not depend on the start cell, so failures recorded for one
        // start also prune the later ones.
        failed_.insert({pos, covered, depth_left});
        return false;
    }

private:
    struct Key {
        int pos;
        Mask covered;
        int depth;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return CoverStateHash{}({k.pos, k.covered}) ^ static_cast<std::size_t>(k.depth) * 0x51ed27u;
        }
    };
    const CellIndex& index_;
    const RunTable& runs_;
    int n_;
    Mask full_;
    std::vector<int> codes_;
    std::unordered_set<Key, KeyHash> failed_;
};

}  // namespace

// Every run lays exactly run_length blocks, so all matching walks have the same number of runs: 15
// blocks in runs of 5 always take 3. Counting them is therefore enough, with no search for a
// minimum. A size that does not divide is settled at once as having no walk.
SolveResult solve(const std::vector<Cell>& target, int run_length) {
    SolveResult result;
    if (target.empty() || run_length < 2 || target.size() % static_cast<std::size_t>(run_length) != 0) return result;
    const CellIndex index(target);
    if (index.size() > 0xffff) return {-1, 0, false};
    // The index numbers the distinct cells in sorted order, so counting runs of equal cells in the
    // sorted blocks gives each cell's count in index order.
    std::vector<Cell> sorted = target;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint8_t> remain;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        // Counts are kept in one byte per cell, so more than 255 blocks on a cell is reported as
        // given up, not as unsolvable.
        if (j - i > 0xff) return {-1, 0, false};
        remain.push_back(static_cast<std::uint8_t>(j - i));
        i = j;
    }
    const RunTable runs(index, run_length);
    ExactSearch search(runs, remain);
    // No sequence is counted from two starts: the second figure would be a shifted copy of the
    // first, and a shifted finite figure cannot equal itself.
    for (int start = 0; start < index.size(); ++start) result.count += search.count_from(start);
    result.complete = !search.gave_up();
    if (result.count > 0) result.runs = static_cast<int>(target.size()) / run_length;
    return result;
}

namespace {

// Breadth-first over (head, covered cells), counting paths; states that cannot finish within
// `bound` runs are dropped, so a tight bound keeps the layers small.
SolveResult bounded_cover(const CellIndex& index, const RunTable& runs, int run_length, int bound) {
    const Mask full = full_mask(index.size());
    std::unordered_map<CoverState, std::uint64_t, CoverStateHash> layer, next;
    // The start cell is not marked as covered yet; the first run includes it.
    for (int start = 0; start < index.size(); ++start) layer[{start, Mask{}}] = 1;
    for (int depth = 1; depth <= bound; ++depth) {
        next.clear();
        for (const auto& [state, paths] : layer) {
            for (int code = 0; code < kCodeCount; ++code) {
                const std::vector<int>& run = runs.at(state.pos, code);
                if (run.empty()) continue;
                CoverState to{run.back(), state.covered};
                for (int k : run) set_bit(to.covered, k);
                const int uncovered = index.size() - popcount(to.covered);
                // The lower bound never overestimates, so this drops only states that cannot
                // finish in time.
                if (depth + runs_needed(uncovered, run_length, true) > bound) continue;
                // Adds up the paths of merged states, so the total still counts every move
                // sequence.
                next[to] += paths;
            }
        }
        if (next.size() > kStateLimit) return {-1, 0, false};
        std::uint64_t found = 0;
        for (const auto& [state, paths] : next)
            if (state.covered == full) found += paths;
        // Layers go up one run at a time, so the first layer with a full cover gives the fewest
        // runs.
        if (found > 0) return {depth, found, true};
        if (next.empty()) break;
        layer.swap(next);
    }
    return {};
}

}  // namespace

// An empty figure or a run length below 2 gives "no walk", while too many cells for the mask gives
// "gave up". Running past max_runs also returns no walk with `complete` still true.
SolveResult shortest_cover(const std::vector<Cell>& target, int run_length, int max_runs) {
    const CellIndex index(target);
    if (index.size() == 0 || run_length < 2) return {};
    if (index.size() > kMaxCoverCells) return {-1, 0, false};
    const RunTable runs(index, run_length);
    // Deepening the bound one run at a time costs little: each failed bound prunes hard.
    for (int bound = runs_needed(index.size(), run_length, false); bound <= max_runs; ++bound) {
        const SolveResult result = bounded_cover(index, runs, run_length, bound);
        // The first bound is a lower limit and each smaller bound has failed, so the first success
        // is minimal. Giving up ends the loop too, as larger bounds prune less.
        if (!result.complete || result.runs > 0) return result;
    }
    return {};
}

// Returns nothing when no walk fits within runs_count. A count above the minimum may yield a
// shorter walk, because the search stops as soon as all cells are covered.
std::optional<Walk> find_cover_walk(const std::vector<Cell>& target, int run_length, int runs_count,
                                    std::uint64_t order_seed) {
    if (runs_count <= 0 || run_length < 2) return std::nullopt;
    const CellIndex index(target);
    if (index.size() == 0 || index.size() > kMaxCoverCells) return std::nullopt;
    const RunTable runs(index, run_length);
    std::vector<int> starts(static_cast<std::size_t>(index.size()));
    std::iota(starts.begin(), starts.end(), 0);
    std::sort(starts.begin(), starts.end(), [&](int a, int b) {
        return mix(order_seed + static_cast<std::uint64_t>(a)) < mix(order_seed + static_cast<std::uint64_t>(b));
    });
    // One search object serves all starts so that its failed states carry over, while each start
    // gets a fresh, empty move list.
    CoverWalkSearch search(index, runs, run_length, order_seed);
    for (int start : starts) {
        Walk walk{index.cell(start), {}};
        if (search.find(start, Mask{}, runs_count, walk.moves)) return walk;
    }
    return std::nullopt;
}

}  // namespace levelkit
