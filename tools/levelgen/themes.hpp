// The fifteen themes' display names, in theme order.
#pragma once

#include <array>

#include "levelkit/content_paths.hpp"

namespace levelgen {

inline constexpr std::array<const char*, rules::kThemeCount> kThemeNames = {
    "Meadow",  "Lagoon",     "Sunset", "Lavender", "Dunes",    "Night Sky", "Blossom",   "Glacier",
    "Volcano", "Mint Grove", "Slate",  "Autumn",   "Deep Sea", "Candy",     "Royal Gold"};

}  // namespace levelgen
