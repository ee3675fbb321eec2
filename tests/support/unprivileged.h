// For a child process that must meet file permissions as a player does. The superuser reads and writes through
// them, so a test that needs them to bind (a read-only folder) would prove nothing run as it.
#pragma once
#include <filesystem>

namespace hx::test {

// Run as the superuser, the calling process becomes "nobody" for good, with `owned` (a test's own folder) made
// its own first; run as anyone else, nothing changes. False when the change fails. Call it in a child.
bool LeaveSuperuser(const std::filesystem::path& owned);

}  // namespace hx::test
