#include "run_hexlay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    std::string pattern = (std::filesystem::temp_directory_path() / "hexlay-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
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
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    return cargv;
}

std::vector<std::string> WithExecutable(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {HEXLAY_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

int ExitCodeOf(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

RunResult RunHexlay(const std::vector<std::string>& args, const TempDir& scratch) {
    const std::filesystem::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
    std::vector<std::string> argv = WithExecutable(args);
    std::vector<char*> cargv = ArgVector(argv);

    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        // A run that falls back to the default save folder finds this one, never the player's own.
        setenv("XDG_DATA_HOME", (scratch / "xdg-data").c_str(), 1);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    RunResult r;
    r.exitCode = ExitCodeOf(pid);
    if (r.exitCode == -1) return r;
    r.out = ReadFile(outFile);
    r.err = ReadFile(errFile);
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return r;
}

std::vector<TimedRun> RunHexlayTogether(const std::vector<std::vector<std::string>>& argLists) {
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
        std::vector<std::string> argv = WithExecutable(argLists[i]);
        std::vector<char*> cargv = ArgVector(argv);
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
        const pid_t pid = fork();
        if (pid == 0) {
            close(gate[1]);
            char byte;
            if (read(gate[0], &byte, 1) != 0) _exit(126);  // the gate opens when every writer has closed it
            dup2(out[1], 1);
            dup2(err[1], 2);
            execv(cargv[0], cargv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        children[i] = {pid, out[0], err[0], {}};
    }
    close(gate[0]);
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
            c.outPending.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = c.outPending.find('\n')) != std::string::npos;) {
                runs[i].lineTimes.push_back(now);
                c.outPending.erase(0, end + 1);
            }
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i].outPending.empty()) runs[i].lineTimes.push_back(std::chrono::steady_clock::now());
        runs[i].result.exitCode = ExitCodeOf(children[i].pid);
    }
    return runs;
}
