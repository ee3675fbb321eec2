// The per-theme textures: block skins, head blocks, play-field backgrounds and theme pictures.
#pragma once

#include <string>

namespace artgen {

inline constexpr int kSkinSize = 256;
inline constexpr int kBackgroundWidth = 540, kBackgroundHeight = 960;
inline constexpr int kThemePictureWidth = 400, kThemePictureHeight = 300;

bool write_skin(int theme, const std::string& path);
bool write_head(int theme, const std::string& path);
bool write_background(int theme, const std::string& path);
bool write_theme_picture(int theme, const std::string& path);

}  // namespace artgen
