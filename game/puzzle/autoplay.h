// Batch play of the campaign: each level of a range is loaded and played by its own move table through the
// real input path (synthesised swipes fed to the engine's input), one line per level on stdout. And the
// direct start of one level for --level N, which moves on to the next level a second after each clearance.
#pragma once
#include "engine/core/engine.h"

// Runs the engine until every level from `first` to `last` has been played; non-zero if any failed to clear.
int RunAutoplay(hx::Engine& engine, int first, int last);

// Starts `level` as soon as the start-up tables are in (LoadScene(level, true), then GameData.Init(false));
// 0 starts the saved "currentLevel". Until the screens exist this is how a windowed run begins; a clearance
// unlocks the next level in the save store and loads it a second later.
void StartLevelDirectly(int level);
