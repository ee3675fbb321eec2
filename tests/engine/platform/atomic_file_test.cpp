// Writing beside the target and renaming over it: a new file, a replaced one (keeping its permissions), and
// writes that fail at each kind of step, which leave the old file whole, say what failed and leave no new file.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/platform/atomic_file.h"
#include "save_cases.h"

namespace hx::save_test {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the names are sorted to make two listings comparable.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    TempDir dir;
    const fs::path file = dir.path() / "table.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "first", error)) << error;
    EXPECT_EQ(ReadBytes(file), "first");

    // Renaming puts a different file under the old name, so the permissions survive only if they
    // are carried over to the new one.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const std::string big(1 << 20, 'x');
    ASSERT_TRUE(WriteFileAtomically(file, big, error)) << error;
    EXPECT_EQ(ReadBytes(file), big);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Empty content is a valid write: the old megabyte must give way to an empty file.
    ASSERT_TRUE(WriteFileAtomically(file, "", error)) << error;
    EXPECT_EQ(ReadBytes(file), "");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"table.json"});
}

// The error is the complete expected message: the step that failed, the system's reason and what
// became of the old file.
struct FailingCase {
    const char* name;
    const char* target;                              // under the test's folder
    std::function<void(const fs::path& file)> make;  // prepares the folder of `file`
    const char* error;
    bool inChildWithSizeLimit;  // a file-size limit as on a full disk, binding only a child
};

TEST(AtomicFileTest, AWriteThatFailsLeavesTheOldFileWhole) {
    const FailingCase cases[] = {
        {"the disk fills up", "table.json", [](const fs::path& file) { WriteBytes(file, std::string(100, 'o')); },
         "writing the new file failed: File too large; the old file is kept", true},
        {"no folder", "missing/table.json", [](const fs::path&) {},
         "creating a new file beside it failed: No such file or directory; no file was made", false},
        {"a folder in the file's place", "table.json",
         [](const fs::path& file) {
             // A plain file cannot be renamed over a folder, so this case gets through creating
             // and writing and fails at the last step.
             fs::create_directories(file);
             WriteBytes(file / "inside", "kept");
         },
         "putting the new file in its place failed: Is a directory; the old file is kept", false},
    };
    for (const FailingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / c.target;
        c.make(file);
        // Taken after the folder is prepared, so any difference later is the work of the failed
        // write.
        const std::vector<std::string> before = Names(dir.path());
        const std::string oldBytes = fs::is_regular_file(file) ? ReadBytes(file) : "";
        std::string error;
        if (c.inChildWithSizeLimit) {
            // The limit would bind every later write of the process, and an unprivileged one
            // cannot raise its hard limit again, so a child takes it.
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                const rlimit limit{16, 16};
                // The exit code tells the parent what went wrong: 10 for no limit, 11 for a write
                // that succeeded, 12 for a wrong message. Leaving by _exit skips the exit handlers
                // and buffered output copied from the parent.
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
                std::string childError;
                if (WriteFileAtomically(file, std::string(1000, 'n'), childError)) _exit(11);
                _exit(childError == c.error ? 0 : 12);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // Passing the size limit also raises SIGXFSZ, which by default ends the process, so a
            // normal exit is part of what is checked.
            ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 0);
        } else {
            EXPECT_FALSE(WriteFileAtomically(file, "new", error));
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(Names(dir.path()), before);  // no new file left behind
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(ReadBytes(file), oldBytes);
        }
    }
}

}  // namespace
}  // namespace hx::save_test
