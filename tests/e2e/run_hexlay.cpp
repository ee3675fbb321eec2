/*
 * Starts the game executable as child processes, gathers what they print and reports how they
 * ended. Single runs and simultaneous runs share one path: fork the children, hold them at a gate
 * until all exist, read their output pipes until the last one closes, then collect the exit codes.
 * The temporary folder defined here supplies the scratch space the children are pointed to, so it
 * must outlive the runs that use it.
 */
#include "run_hexlay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// A final newline adds no empty entry: "a\nb\n" gives two lines, and so does "a\nb". Empty text
// gives none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> RunResult::outLines() const { return SplitLines(out); }
std::vector<std::string> RunResult::errLines() const { return SplitLines(err); }

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and path_ can
    // be set only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "hexlay-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, as a destructor must.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path p = path_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

namespace {

// The executable's argument vector; the strings must outlive it.
std::vector<char*> ArgVector(std::vector<std::string>& argv) {
    std::vector<char*> cargv;
    // The pointers refer into the caller's strings, and execv finds the end of the list by the
    // null pointer.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    return cargv;
}

int ExitCodeOf(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    // A child killed by a signal gets 128 plus its number, as in a shell: signal 11 gives 139. A
    // failed fork or wait gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Output goes through pipes, so that a file-size limit binds only the files the game writes.
std::vector<TimedRun> Spawn(const std::vector<std::vector<std::string>>& argLists, const TempDir& scratch,
                            const RunLimits& limits) {
    struct Child {
        pid_t pid = -1;
        int out = -1, err = -1;  // the read ends of its output pipes, -1 once closed
        std::string outPending;
    };
    std::vector<TimedRun> runs(argLists.size());
    std::vector<Child> children(argLists.size());
    int gate[2];
    if (pipe(gate) != 0) throw std::runtime_error("pipe failed");
    for (size_t i = 0; i < argLists.size(); ++i) {
        std::vector<std::string> argv = {HEXLAY_EXE};
        argv.insert(argv.end(), argLists[i].begin(), argLists[i].end());
        std::vector<char*> cargv = ArgVector(argv);
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
        const pid_t pid = fork();
        if (pid == 0) {
            // The child's own copy of the write end would keep its read below from ever ending.
            close(gate[1]);
            char byte;
            if (read(gate[0], &byte, 1) != 0) _exit(126);  // the gate opens when every writer has closed it
            // The limit is set in the child after the fork, so it survives execv but does not
            // touch the test process.
            if (limits.fileSize) {
                const rlimit limit{*limits.fileSize, *limits.fileSize};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
            }
            dup2(out[1], 1);
            dup2(err[1], 2);
            // A run that falls back to the default save folder finds this one, never the player's own.
            setenv("XDG_DATA_HOME", (scratch / "xdg-data").c_str(), 1);
            execv(cargv[0], cargv.data());
            // Reached only when execv fails; _exit skips the exit handlers and buffered output
            // copied from the test process.
            _exit(127);
        }
        // While the parent held a write end, the pipe would never report its end. Closing it
        // before the next fork also keeps later children from inheriting it.
        close(out[1]);
        close(err[1]);
        children[i] = {pid, out[0], err[0], {}};
    }
    close(gate[0]);
    // Closing the last write end releases all the children together.
    close(gate[1]);

    for (;;) {
        std::vector<pollfd> fds;
        std::vector<std::pair<size_t, bool>> owners;  // child, standard output?
        auto watch = [&](int fd, size_t child, bool isOut) {
            if (fd < 0) return;
            fds.push_back({fd, POLLIN, 0});
            owners.emplace_back(child, isOut);
        };
        for (size_t i = 0; i < children.size(); ++i) {
            watch(children[i].out, i, true);
            watch(children[i].err, i, false);
        }
        if (fds.empty()) break;
        // A failed poll, such as one interrupted by a signal, is simply tried again.
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        const auto now = std::chrono::steady_clock::now();
        for (size_t f = 0; f < fds.size(); ++f) {
            if (!fds[f].revents) continue;
            auto [i, isOut] = owners[f];
            Child& c = children[i];
            char buffer[4096];
            const ssize_t n = read(fds[f].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[f].fd);
                (isOut ? c.out : c.err) = -1;
                continue;
            }
            if (!isOut) {
                runs[i].result.err.append(buffer, static_cast<size_t>(n));
                continue;
            }
            runs[i].result.out.append(buffer, static_cast<size_t>(n));
            // Keeps an unfinished line between reads: after "ab" and then "c\nd", one time is
            // recorded and "d" waits for its newline.
            c.outPending.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = c.outPending.find('\n')) != std::string::npos;) {
                runs[i].lineTimes.push_back(now);
                c.outPending.erase(0, end + 1);
            }
        }
    }
    // Waiting comes after the pipes are drained, because a child blocked on a full pipe would
    // never exit. A last line without a newline gets its time here, so lineTimes matches outLines.
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i].outPending.empty()) runs[i].lineTimes.push_back(std::chrono::steady_clock::now());
        runs[i].result.exitCode = ExitCodeOf(children[i].pid);
    }
    return runs;
}

}  // namespace

RunResult RunHexlay(const std::vector<std::string>& args, const TempDir& scratch, const RunLimits& limits) {
    return Spawn({args}, scratch, limits).front().result;
}

std::vector<TimedRun> RunHexlayTogether(const std::vector<std::vector<std::string>>& argLists, const TempDir& scratch) {
    // Results come back in the order of the argument lists, whichever run ends first.
    return Spawn(argLists, scratch, {});
}
