#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace hx {
namespace {

namespace fs = std::filesystem;

// Hidden, and unique to this process and call, so two writers of one file never share a new file.
fs::path NewFileBeside(const fs::path& file) {
    static std::atomic<unsigned> count{0};
    return file.parent_path() /
           ("." + file.filename().string() + ".new-" + std::to_string(getpid()) + "-" + std::to_string(count++));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename itself reaches the disk with its folder; a folder that cannot be flushed still holds the file.
void FlushFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error) {
    // A file-size limit (RLIMIT_FSIZE) must fail the write, not end the process with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    struct stat old {};
    const bool existed = lstat(file.c_str(), &old) == 0;
    auto fail = [&](const char* step, int err) {
        error = std::string(step) + " failed: " + std::strerror(err) +
                (existed ? "; the old file is kept" : "; no file was made");
        return false;
    };

    const fs::path fresh = NewFileBeside(file);
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fail("creating a new file beside it", errno);
    auto abandon = [&](const char* step, int err, bool open) {
        if (open) close(fd);
        unlink(fresh.c_str());
        return fail(step, err);
    };
    if (existed && S_ISREG(old.st_mode) && fchmod(fd, old.st_mode & 07777) != 0)
        return abandon("giving the new file the old one's permissions", errno, true);
    if (!WriteAll(fd, bytes)) return abandon("writing the new file", errno, true);
    if (fsync(fd) != 0) return abandon("flushing the new file to the disk", errno, true);
    if (close(fd) != 0) return abandon("closing the new file", errno, false);
    if (rename(fresh.c_str(), file.c_str()) != 0) return abandon("putting the new file in its place", errno, false);
    FlushFolder(file);
    return true;
}

}  // namespace hx
