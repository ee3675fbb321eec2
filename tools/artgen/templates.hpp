// The block templates (.prefab.json) and their materials (.mat.json).
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct TextFile {
    std::string path;  // relative to the resources folder, with extension
    std::string text;
};

// The templates "Model/Box", "Model/Box_noTop", "Model/default" and their materials.
std::vector<TextFile> template_files();

}  // namespace artgen
