// Sprites for UI images named by resource path: the texture at that path, shown whole, pivot at its centre,
// named after the path.
#pragma once
#include <memory>
#include <string_view>

#include "engine/render/resources.h"

namespace hx {

// Null (the loader writes its own line) when the texture cannot be loaded or no loader is installed.
std::shared_ptr<Sprite> LoadUiSprite(std::string_view path);

}  // namespace hx
