// Runs the hexlay executable with arguments, alone or several at once, and collects what it printed; a
// temporary folder for what a run reads and writes.
#pragma once
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RunResult {
    int exitCode = -1;
    std::string out, err;
    std::vector<std::string> outLines() const;
    std::vector<std::string> errLines() const;
};

// A folder under the system's temporary folder, removed with everything in it when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes a file in the folder and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

struct RunLimits {
    std::optional<rlim_t> fileSize;  // the size in bytes no file the game writes may pass (RLIMIT_FSIZE)
};

// The executable with `args`, its standard output and error captured; its default save folder
// ($XDG_DATA_HOME) is `scratch`/xdg-data.
RunResult RunHexlay(const std::vector<std::string>& args, const TempDir& scratch, const RunLimits& limits = {});

// One of several runs started together: what it printed, and when each line of its standard output arrived.
struct TimedRun {
    RunResult result;
    std::vector<std::chrono::steady_clock::time_point> lineTimes;  // one for each of result.outLines()
};

// The executable once for each argument list, every process held at a gate and let go at the same moment,
// all of them running side by side; returns when the last has ended.
std::vector<TimedRun> RunHexlayTogether(const std::vector<std::vector<std::string>>& argLists, const TempDir& scratch);
