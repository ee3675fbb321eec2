// Writes the level, move and theme tables: JSON arrays of objects with their members in the
// records' declaration order, one record a line (a move table on a single line).
#pragma once

#include <string>
#include <vector>

#include "level_builder.hpp"

namespace levelgen {

std::string level_config_table(const std::vector<BuiltLevel>& levels);
std::string move_table(const BuiltLevel& level);
std::string theme_table();

// Writes `text` to `path`; false with a message on stderr when it cannot.
bool write_file(const std::string& path, const std::string& text);

}  // namespace levelgen
