// The per-theme textures: block skins, head blocks, play-field backgrounds and theme pictures.
#pragma once

#include <string>

namespace artgen {

inline constexpr int kSkinSize = 256;
// The play field stretches its background sprite by (10, 0.2) times the camera size (a 50 : 1 ratio), so the
// texture is a tall, narrow strip: 1100 px at 100 px a unit covers the view's height with a margin.
inline constexpr int kBackgroundWidth = 16, kBackgroundHeight = 1100;
inline constexpr int kThemePictureWidth = 400, kThemePictureHeight = 300;

bool write_skin(int theme, const std::string& path);
bool write_head(int theme, const std::string& path);
bool write_background(int theme, const std::string& path);
bool write_theme_picture(int theme, const std::string& path);

}  // namespace artgen
