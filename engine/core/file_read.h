// Reading a whole file the game expects, within a bound: only a regular file is read (a device, FIFO or
// folder is refused before a byte is read, and opening never blocks), and only when it is no larger than the
// caller's bound, so a huge or sparse file is refused instead of allocated.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hx {

inline constexpr uint64_t kMiB = uint64_t{1} << 20;

// The file's bytes in `out`; false with `why` ("not a regular file (a FIFO)", "larger than 16 MB (…)",
// "cannot be opened: …") and `out` untouched otherwise.
bool ReadBoundedFile(const std::filesystem::path& file, uint64_t maxBytes, std::vector<uint8_t>& out, std::string& why);
bool ReadBoundedFile(const std::filesystem::path& file, uint64_t maxBytes, std::string& out, std::string& why);

}  // namespace hx
