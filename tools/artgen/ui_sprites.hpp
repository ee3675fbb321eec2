// The interface sprites, drawn for the 750 x 1334 reference screen: buttons, panels, dialog
// frames, icons, stars, level cells and the tutorial arrows.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct SpriteInfo {
    std::string path;  // resource path, without extension
    int width, height;
    std::string use;
};

// Every sprite with its size, in the order they are written.
std::vector<SpriteInfo> ui_sprites();

// Draws one sprite of the list into `file`.
bool write_ui_sprite(const SpriteInfo& sprite, const std::string& file);

}  // namespace artgen
