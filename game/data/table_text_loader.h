// How the table store reads its files: the text resource at `path`, reported in a later frame with the
// text asset, or with nothing (after the loader's error line) when there is none.
#pragma once
#include <functional>
#include <string>

#include "engine/assets/assets.h"

using TableTextLoaded = std::function<void(const std::string& path, const hx::AssetPtr& obj)>;

void LoadTableText(const std::string& path, TableTextLoaded done);
