/*
 * Writes text to a file in binary mode, so line ends stay as given, after making its parent
 * folders.
 */
#include "levelkit/write_file.hpp"

#include <fstream>

namespace levelkit {

bool write_text(const std::filesystem::path& file, const std::string& text) {
    // This overload throws when the folders cannot be made; a failed open or write returns false
    // instead.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace levelkit
