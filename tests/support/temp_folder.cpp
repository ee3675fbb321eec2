#include "temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace hx::test {

TempFolder::TempFolder(std::string_view prefix) {
    // Made by mkdtemp, not named after the process: test processes run side by side, and under node (the
    // browser build's tests) every process has the same id.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    root_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(root_, ec);
}

void TempFolder::Write(std::string_view relative, std::string_view content) const {
    WriteBytes(relative, std::vector<uint8_t>(content.begin(), content.end()));
}

void TempFolder::WriteBytes(std::string_view relative, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path file = root_ / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace hx::test
