// savecrash: the save store's crash test. A child process writes values in a loop, each save its own
// commit, and tells the parent through a pipe which saves have returned; the parent kills it with SIGKILL
// at a random moment, checks the file, and starts the next child on the same folder.
//   savecrash [--kills N] [--dir DIR] [--seed S] [--max-wait-ms M]
// After every kill: PRAGMA integrity_check is "ok", the stored keys are exactly k1 … kM with no gap, every
// value is the one written under its key (nothing torn), and M is at least the last save the child saw
// return (nothing that was acknowledged is lost). Exit 0 when every check held, 1 otherwise.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/save_store.h"

namespace {

namespace fs = std::filesystem;

// The value stored under key k<i>: its length and bytes follow from i, so a torn or mixed-up value shows.
std::string ValueOf(long i) {
    std::string v = std::to_string(i) + ":";
    const size_t length = 16 + static_cast<size_t>(i * 7919 % 3000);
    for (size_t k = 0; v.size() < length; ++k) v += static_cast<char>('a' + (i + static_cast<long>(k)) % 26);
    return v;
}

long KeyIndex(const std::string& key) {
    if (key.size() < 2 || key[0] != 'k') return -1;
    char* end = nullptr;
    const long i = std::strtol(key.c_str() + 1, &end, 10);
    return *end == '\0' && i > 0 ? i : -1;
}

// The child: carries on after the highest key present and reports each save that returned.
[[noreturn]] void Writer(const fs::path& dir, int report) {
    auto store = hx::OpenSqliteSaveStore(dir, [](const std::string& line) { std::cerr << line << '\n'; });
    long next = 1;
    const nlohmann::json stored = store->DumpAll();
    for (const auto& [key, value] : stored.items()) next = std::max(next, KeyIndex(key) + 1);
    for (long i = next;; ++i) {
        if (!store->SaveString("k" + std::to_string(i), ValueOf(i))) _exit(3);
        if (write(report, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}

struct Check {
    bool ok = true;
    long committed = 0;
    std::string problem;
};

Check Inspect(const fs::path& file, long acknowledged) {
    Check c;
    auto fail = [&](std::string why) {
        c.ok = false;
        c.problem = std::move(why);
        return c;
    };
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return fail("cannot open the file");
    }
    std::string integrity;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW) integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    if (integrity != "ok") {
        sqlite3_close(db);
        return fail("integrity_check: " + integrity);
    }
    std::map<long, std::string> rows;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM save", -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const long i = KeyIndex(key);
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const unsigned char* value = sqlite3_column_text(s, 2);
        if (i < 0 || !type || std::strcmp(type, "string") != 0 || !value) {
            c.problem = "an unexpected row " + key;
            break;
        }
        rows[i] = reinterpret_cast<const char*>(value);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    if (!c.problem.empty()) return fail(c.problem);
    long expected = 1;
    for (const auto& [i, value] : rows) {
        if (i != expected)
            return fail("k" + std::to_string(expected) + " is missing but k" + std::to_string(i) + " is there");
        if (value != ValueOf(i)) return fail("k" + std::to_string(i) + " holds another value (torn)");
        ++expected;
    }
    c.committed = expected - 1;
    if (c.committed < acknowledged)
        return fail("saves up to k" + std::to_string(acknowledged) + " returned but only " +
                    std::to_string(c.committed) + " are stored");
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    long kills = 1000;
    unsigned seed = std::random_device{}();
    int maxWaitMs = 40;
    fs::path dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "savecrash: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--kills")
            kills = std::strtol(value().c_str(), nullptr, 10);
        else if (a == "--dir")
            dir = value();
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--max-wait-ms")
            maxWaitMs = static_cast<int>(std::strtol(value().c_str(), nullptr, 10));
        else {
            std::cerr << "usage: savecrash [--kills N] [--dir DIR] [--seed S] [--max-wait-ms M]\n";
            return 2;
        }
    }
    if (kills <= 0 || maxWaitMs <= 0) {
        std::cerr << "savecrash: --kills and --max-wait-ms take positive numbers\n";
        return 2;
    }
    const bool ownDir = dir.empty();
    if (ownDir) {
        std::string pattern = (fs::temp_directory_path() / "hexlay-savecrash-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("savecrash: mkdtemp");
            return 1;
        }
        dir = pattern;
    }
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> waitUs(0, maxWaitMs * 1000);
    long acknowledged = 0, lastCommitted = 0;
    int exitedEarly = 0;
    for (long k = 1; k <= kills; ++k) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("savecrash: pipe");
            return 1;
        }
        const pid_t child = fork();
        if (child < 0) {
            std::perror("savecrash: fork");
            return 1;
        }
        if (child == 0) {
            close(fds[0]);
            Writer(dir, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(waitUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++exitedEarly;
        for (long i; read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i);)
            acknowledged = std::max(acknowledged, i);
        close(fds[0]);
        if (!fs::exists(dir / "save.db")) continue;  // killed before the file was made
        const Check c = Inspect(dir / "save.db", acknowledged);
        if (!c.ok) {
            std::cerr << "savecrash: after kill " << k << " (seed " << seed << "): " << c.problem << "\n";
            return 1;
        }
        if (c.committed < lastCommitted) {
            std::cerr << "savecrash: after kill " << k << ": " << lastCommitted - c.committed
                      << " earlier saves lost\n";
            return 1;
        }
        lastCommitted = c.committed;
    }
    std::cout << "savecrash: " << kills << " kills (seed " << seed << "), " << acknowledged << " saves acknowledged, "
              << lastCommitted << " committed, integrity ok, a gap-free prefix every time";
    if (exitedEarly) std::cout << " (" << exitedEarly << " children ended before their kill)";
    std::cout << "\n";
    if (ownDir) fs::remove_all(dir);
    return exitedEarly ? 1 : 0;
}
