// Writing a file so that a failed write cannot destroy it: the bytes go to a new file beside the target,
// which is flushed to the disk and renamed over the target, so a reader finds the old file or the new one
// whole. A failure at any step (a full disk, a file-size limit, a folder that cannot be written) removes the
// new file and leaves the old one as it was. Every file the game writes goes through here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hx {

// False with `error` saying which step failed and why, and that the old file is kept (or that none was made).
// The new file takes the old one's permissions.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace hx
