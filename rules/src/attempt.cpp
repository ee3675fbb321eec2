/*
 * Keeps blocks, run codes and head in step, so undo can reverse the last run from its code alone.
 */
#include "rules/attempt.h"

#include <algorithm>

#include "rules/match.h"

namespace rules {

void Attempt::apply(int code) {
    for (int i = 0; i < run_length_; ++i) laid_.push_back(block_of_run(head_, code, i));
    head_ = head_ + displacement(code, run_length_);
    runs_.push_back(code);
    ++swipes_;
    ++field_swipes_;
}

bool Attempt::undo() {
    if (runs_.empty()) return false;
    const int code = runs_.back();
    runs_.pop_back();
    // The clamps keep a negative run length or a short list from wrapping the unsigned size.
    laid_.resize(laid_.size() - std::min(laid_.size(), static_cast<size_t>(std::max(run_length_, 0))));
    head_ = head_ - displacement(code, run_length_);
    return true;
}

void Attempt::restart() {
    laid_.clear();
    runs_.clear();
    head_ = {};
    field_swipes_ = 0;
}

bool Attempt::cleared() const { return figures_match(target_, laid_); }

int Attempt::stars(int full_star_steps) const {
    if (hint_used_) return 1;
    // With full_star_steps 5, 5 swipes give 3, 10 give 2 and 11 give 1.
    return 1 + (swipes_ <= 2 * full_star_steps ? 1 : 0) + (swipes_ <= full_star_steps ? 1 : 0);
}

}  // namespace rules
