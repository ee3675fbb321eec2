// Batch play of the campaign: each level of a range is loaded and played by its own move table through the
// real input path (swipes queued on the engine's scripted input), one line per level to `out`.
#pragma once
#include <iosfwd>

#include "engine/core/engine.h"

// Runs the engine until every level from `first` to `last` has been played; non-zero if any failed to clear.
int RunAutoplay(hx::Engine& engine, int first, int last, std::ostream& out);
