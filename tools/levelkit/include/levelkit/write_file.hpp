// Writing a generated file: its folders are made first, the text is written whole, byte for byte.
#pragma once
#include <filesystem>
#include <string>

namespace levelkit {

bool write_text(const std::filesystem::path& file, const std::string& text);

}  // namespace levelkit
