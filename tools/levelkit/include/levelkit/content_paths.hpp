// Resource paths of the generated content, shared by the generators and the content tests.
#pragma once

#include <string>

#include "rules/levels.h"

namespace levelkit {

inline constexpr const char* kBlockModel = "Model/Box";
inline constexpr const char* kHollowSuffix = "_noTop";
inline constexpr const char* kHeadModel = "Model/default";

inline std::string skin_texture(int theme) { return "Texture/pifu/" + std::to_string(theme); }
inline std::string head_texture(int theme) { return "Texture/default/" + std::to_string(theme); }
inline std::string background_texture(int theme) { return "Texture/bg/" + std::to_string(theme); }
inline std::string theme_picture(int theme) { return "Ui/zhuti/" + std::to_string(theme); }
inline std::string move_table(int level) { return "Config/" + rules::move_table_name(level); }

}  // namespace levelkit
