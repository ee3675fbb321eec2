// The fifteen themes' colours. Blocks sit at middle lightness on light (or, for three themes,
// dark) backgrounds; each head block differs from its blocks in lightness as well as hue, so it
// stands out for colour-blind players too; neighbouring themes change both hue and lightness.
#pragma once

#include <array>

#include "levelkit/content_paths.hpp"

namespace artgen {

struct ThemePalette {
    const char* bg_top;
    const char* bg_bottom;
    const char* block;
    const char* head;
    const char* head_mark;  // the ring on the head block's top
};

inline constexpr std::array<ThemePalette, rules::kThemeCount> kPalettes = {{
    {"#eef6e6", "#cfe5c4", "#4e9a5b", "#ffd84a", "#8a5a00"},  // Meadow
    {"#e4f1fb", "#c2dcf0", "#2f6fa8", "#ffa04d", "#6a2a00"},  // Lagoon
    {"#fcefe2", "#f2cfb2", "#d4643a", "#262a6b", "#ffe6a0"},  // Sunset
    {"#f0ebf8", "#d8ccee", "#7a5bb5", "#f7f2a6", "#5a3a00"},  // Lavender
    {"#f8f1de", "#eadbb0", "#b8893a", "#1d4e60", "#bff0ff"},  // Dunes
    {"#313a52", "#1c2233", "#8fb3e8", "#ffd04d", "#5a3000"},  // Night Sky
    {"#fdecf1", "#f3cad6", "#c2476b", "#fff3c0", "#7a1030"},  // Blossom
    {"#eaf7f8", "#c9e8ea", "#3a9ca6", "#6b1d2a", "#ffd0d8"},  // Glacier
    {"#3d2c2a", "#231918", "#e0743a", "#ffeaa8", "#7a2a00"},  // Volcano
    {"#e8f7ee", "#c8eada", "#2e8c6a", "#ffe34f", "#6a4a00"},  // Mint Grove
    {"#eceff2", "#d1d7de", "#55606e", "#ffb52e", "#4a2a00"},  // Slate
    {"#f8eedc", "#ecd5b2", "#9c4a1e", "#8fe0d4", "#0a4a44"},  // Autumn
    {"#173650", "#0b1d2e", "#4fc3d9", "#fff27a", "#5a4a00"},  // Deep Sea
    {"#fff1f7", "#f6d3e8", "#9b3fa0", "#d9f77c", "#2a4a00"},  // Candy
    {"#f6f2e6", "#e4dbc0", "#2e3b73", "#f2c230", "#5a3a00"},  // Royal Gold
}};

inline const ThemePalette& palette(int theme) { return kPalettes[static_cast<std::size_t>(theme - 1)]; }

}  // namespace artgen
