// One attempt at a level as a value: the target figure, the run length, the head, the laid runs, the swipes
// and whether a hint was used. Applying a code lays a run from the head and counts the swipe; an undo takes
// the last run back and keeps its swipe; a restart (the level's reset) empties the field and keeps both the
// swipes and the hint, which count for the stars from the level's start to its clearance.
#pragma once
#include <vector>

#include "rules/lattice.h"

namespace rules {

class Attempt {
public:
    Attempt() = default;
    Attempt(std::vector<Cell> target, int run_length) : target_(std::move(target)), run_length_(run_length) {}

    // Lays run_length blocks of `code` from the head (the run's first block on the head itself).
    void apply(int code);
    // Takes back the last run: its blocks go, the head returns to where it began. False with no run laid.
    bool undo();
    // The field emptied and the head at the start; the target, the swipes and the hint stay.
    void restart();
    void use_hint() { hint_used_ = true; }

    // The two-way match of the laid figure with the target (an empty target never matches).
    bool cleared() const;
    // 3 within full_star_steps swipes, 2 within twice as many, else 1; 1 at the most after a hint.
    int stars(int full_star_steps) const;

    const std::vector<Cell>& target() const { return target_; }
    const std::vector<Cell>& laid() const { return laid_; }  // every block laid, in laying order
    const std::vector<int>& runs() const { return runs_; }   // the codes of the runs laid
    Cell head() const { return head_; }
    int run_length() const { return run_length_; }
    int swipes() const { return swipes_; }
    int field_swipes() const { return field_swipes_; }  // since the field was last emptied (start or restart)
    bool hint_used() const { return hint_used_; }

private:
    std::vector<Cell> target_;
    int run_length_ = 0;
    std::vector<Cell> laid_;
    std::vector<int> runs_;
    Cell head_;
    int swipes_ = 0;
    int field_swipes_ = 0;
    bool hint_used_ = false;
};

}  // namespace rules
