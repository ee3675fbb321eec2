/*
 * Reads a whole regular file into a string or byte vector, refusing one above the caller's byte
 * limit. Both public overloads share one template, which checks kind and size on the open
 * descriptor, then enforces the limit again while reading. On failure it returns false with the
 * reason in `why` and leaves `out` as it was.
 */
#include "engine/core/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hx {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Division drops the remainder, so one and a half kMiB reads "1 MB".
std::string Size(uint64_t bytes) {
    if (bytes >= kMiB) return std::to_string(bytes / kMiB) + " MB";
    return std::to_string(bytes) + " bytes";
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    // Closes on every return path of Read; a failed open leaves a negative value, which is
    // skipped.
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

template <class Bytes>
bool Read(const std::filesystem::path& file, uint64_t maxBytes, Bytes& out, std::string& why) {
    // Non-blocking, so that opening a FIFO with no writer returns at once and is refused below.
    const Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asks the descriptor, not the path, so the file examined is the one read even if the path is
    // replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        why = std::string("cannot be examined: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = std::string("not a regular file (") + KindOf(st.st_mode) + ")";
        return false;
    }
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > maxBytes) {
        why = "larger than " + Size(maxBytes) + " (" + std::to_string(size) + " bytes)";
        return false;
    }
    // One byte more than the bound is asked for, so a file that grows while it is read is still refused.
    Bytes bytes(static_cast<size_t>(size) + 1, 0);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so it is retried.
            if (errno == EINTR) continue;
            why = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        got += static_cast<size_t>(n);
        if (got > maxBytes) {
            why = "larger than " + Size(maxBytes) + " (it grew while it was read)";
            return false;
        }
        // A full buffer means the file outgrew its reported size. With size 4 and limit 10 the
        // buffer goes 5, 10, 11, and an eleventh byte is refused above.
        if (got == bytes.size()) bytes.resize(std::min<uint64_t>(bytes.size() * 2, maxBytes + 1));
    }
    bytes.resize(got);
    out = std::move(bytes);
    return true;
}

}  // namespace

bool ReadBoundedFile(const std::filesystem::path& file, uint64_t maxBytes, std::vector<uint8_t>& out,
                     std::string& why) {
    return Read(file, maxBytes, out, why);
}

bool ReadBoundedFile(const std::filesystem::path& file, uint64_t maxBytes, std::string& out, std::string& why) {
    return Read(file, maxBytes, out, why);
}

}  // namespace hx
