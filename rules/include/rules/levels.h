// Facts of the level set: how many levels and themes, which theme a level shows, and the name of
// the table holding a level's moves.
#pragma once

#include <string>

namespace rules {

inline constexpr int kLevelCount = 300;
inline constexpr int kLevelsPerTheme = 20;
inline constexpr int kThemeCount = kLevelCount / kLevelsPerTheme;

// Levels 1-20 show theme 1, 21-40 theme 2, and so on.
inline int theme_of_level(int level) { return level / kLevelsPerTheme + (level % kLevelsPerTheme != 0 ? 1 : 0); }

// The table of a level's moves: "LevelJsonData" and the level number.
inline std::string move_table_name(int level) { return "LevelJsonData" + std::to_string(level); }

}  // namespace rules
