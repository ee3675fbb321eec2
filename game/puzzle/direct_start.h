// The direct start of a level, which stands in for the game screen until it exists: it starts a level once
// the start-up tables are in, counts the accepted swipes, shows level 1's guide arrow, and on a clearance
// unlocks the next level in the save store and loads it a second later.
#pragma once

// Starts `level` as soon as the start-up tables are in (LoadScene(level, true), then GameData.Init(false));
// 0 starts the saved "currentLevel". Until the screens exist this is how a windowed run begins; a clearance
// unlocks the next level in the save store and loads it a second later.
void StartLevelDirectly(int level);
