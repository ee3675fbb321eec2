/*
 * Makes a uniquely named temporary folder, fills it on request and deletes it with the object.
 */
#include "temp_folder.h"

#include <atomic>
#include <fstream>
#include <string>

#include <unistd.h>

namespace hx::test {

TempFolder::TempFolder(std::string_view prefix) {
    // The counter separates folders within a process and the process id separates processes
    // running side by side.
    static std::atomic<int> next{0};
    root_ = std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    // Process ids are reused, so a folder left by an earlier run may bear this name; it is emptied
    // first.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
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
