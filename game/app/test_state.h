// Back to a clean slate for the next test: every game singleton disposed, every static registry
// (queued actions, pools, caches, analytics, the event bus) emptied, and the frame scheduler left
// with no hooks at all, so a test counts only what it adds (a test of the pools' sweeps hooks them
// again with their own resets). Only test fixtures call it; the game never restarts in-process.
#pragma once

void ResetGameStateForTests();
