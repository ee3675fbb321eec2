// A fresh, empty folder under the temp directory, one of its own for each object, removed with everything in
// it at the end: the throw-away resources and output folders of the tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace hx::test {

class TempFolder {
public:
    // Named "<prefix>-<process>-<count>".
    explicit TempFolder(std::string_view prefix = "hexlay-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Writes `relative` under the folder, making the folders on its way.
    void Write(std::string_view relative, std::string_view content) const;
    void WriteBytes(std::string_view relative, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path root_;
};

}  // namespace hx::test
