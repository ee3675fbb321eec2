// The application icon for the desktop: a rounded hexagon tile with a laid figure of hexagon blocks and
// its head block, drawn as PNG at the usual icon sizes and as SVG from the same geometry.
#pragma once

#include <array>
#include <string>

namespace artgen {

inline constexpr std::array<int, 7> kAppIconSizes = {16, 32, 48, 64, 128, 256, 512};

bool write_app_icon_png(int size, const std::string& path);
// A self-contained SVG document (no fonts, no external references).
std::string app_icon_svg();

}  // namespace artgen
