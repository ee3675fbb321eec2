// soak: plays the real game headless at random for a given time and checks that memory stays flat and that
// nothing is logged at error level but the content's own lines.
//   soak [--seconds S] [--warmup S] [--seed N] [--max-growth-kb K]     (defaults 1800, 60, random, 1024)
// The game runs as `hexlay --headless --level 2 --script …` would, in this process, on a fresh save folder;
// the script's first dump hands the frames to the soak's player (soak_driver.h), later ones are dropped.
// Prints the anonymous resident memory at the start, after the warm-up and at the end, and exits 1 when it grew
// by the limit or more after the warm-up, or when an error line other than the allowed ones was written.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/app_runner.h"
#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "soak_driver.h"

namespace {

namespace fs = std::filesystem;

// Error lines written by design: the table store's completion line, the screens' lines for play, the level
// select and reset, and the puzzle's refusal of a swipe that arrives while a level is still loading (the soak
// changes levels in the middle of its gestures).
bool AllowedError(const std::string& line) {
    return line == "配置加载完成，执行回调" || line == "play" || line == "level" || line == "重置" ||
           line.starts_with("SceneController.DefaultMove: 关卡还未加载完成 ");
}

class ErrorLines final : public hx::LogSink {
public:
    void Write(const hx::LogEntry& entry) override {
        if (entry.level != hx::LogLevel::Error || AllowedError(entry.text)) return;
        ++counts[entry.text];
    }
    std::map<std::string, long> counts;
};

// Receives the script's output; its first line (the first dump) means the game is up: the player starts.
class StartOnFirstLine final : public std::streambuf {
public:
    StartOnFirstLine(double seconds, unsigned seed) : seconds_(seconds), seed_(seed) {}
    std::unique_ptr<SoakDriver> driver;

protected:
    int overflow(int ch) override {
        if (ch == '\n' && !driver)
            if (hx::Engine* engine = hx::Engine::current())
                driver = std::make_unique<SoakDriver>(*engine, seconds_, seed_);
        return ch;
    }

private:
    double seconds_;
    unsigned seed_;
};

long At(const std::vector<RssSample>& samples, double seconds) {
    for (const RssSample& s : samples)
        if (s.seconds >= seconds) return s.kilobytes;
    return samples.empty() ? 0 : samples.back().kilobytes;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 1800, warmup = 60;
    unsigned seed = std::random_device{}();
    long maxGrowthKb = 1024;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "usage: soak [--seconds S] [--warmup S] [--seed N] [--max-growth-kb K]\n";
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--seconds")
            seconds = std::stod(v);
        else if (a == "--warmup")
            warmup = std::stod(v);
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::stoul(v));
        else if (a == "--max-growth-kb")
            maxGrowthKb = std::stol(v);
        else {
            std::cerr << "soak: unknown option " << a << "\n";
            return 2;
        }
    }
    if (!(seconds > 0) || !(warmup >= 0) || warmup >= seconds) {
        std::cerr << "soak: --seconds must be positive and longer than --warmup\n";
        return 2;
    }

    std::string pattern = (fs::temp_directory_path() / "hexlay-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("soak: mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;
    {
        // A dump every 6000 frames takes the log lines the dump has collected, which would otherwise pile up
        // for the whole run; enough of them for the time at well over the fastest frame rate seen.
        std::ofstream script(dir / "soak.script");
        script << "dump\n";
        for (long i = 0, n = std::max(100L, static_cast<long>(seconds * 100)); i < n; ++i)
            script << "frames 6000\ndump\n";
    }

    AppOptions options;
    options.headless = true;
    options.level = 2;
    options.saveDir = (dir / "save").string();
    options.script = (dir / "soak.script").string();
    AppPaths paths;
    paths.executable = fs::absolute(argv[0]);
    paths.sourceResources = HEXLAY_SOURCE_RESOURCES;

    ErrorLines errors;
    hx::Log::AddSink(&errors);
    hx::Log::SetMinimumStderrLevel(hx::LogLevel::Warning);
    StartOnFirstLine started(seconds, seed);
    std::ostream out(&started);
    const long startKb = ResidentKilobytes();
    const int code = RunApp(options, paths, out, std::cerr);
    hx::Log::RemoveSink(&errors);
    fs::remove_all(dir);

    if (!started.driver) {
        std::cerr << "soak: the game never reached its script (exit code " << code << ")\n";
        return 1;
    }
    const SoakDriver& d = *started.driver;
    const auto& samples = d.samples();
    const long warmKb = At(samples, warmup);
    const long endKb = samples.empty() ? 0 : samples.back().kilobytes;
    long peakAfterWarmup = warmKb;
    for (const RssSample& s : samples)
        if (s.seconds >= warmup) peakAfterWarmup = std::max(peakAfterWarmup, s.kilobytes);
    const long growth = peakAfterWarmup - warmKb;
    std::cout << "soak: " << (samples.empty() ? 0 : static_cast<long>(samples.back().seconds)) << " s (seed " << seed
              << "), " << d.frames() << " frames, " << d.actions() << " actions, " << d.levelChanges()
              << " level changes\n"
              << "soak: resident memory " << startKb << " kB at start, " << warmKb << " kB after " << warmup
              << " s of warm-up, " << endKb << " kB at the end; growth after warm-up " << growth << " kB (limit "
              << maxGrowthKb << ")\n";
    std::cout << "soak: resident memory by time:";
    const double step = seconds >= 600 ? 300 : 10;
    for (double t = 0; t <= seconds; t += step)
        std::cout << " " << static_cast<long>(t) << " s " << At(samples, t) << " kB;";
    std::cout << "\n";
    bool ok = code == 0 && growth < maxGrowthKb;
    if (samples.empty() || samples.back().seconds < seconds - 1) {
        std::cout << "soak: the script ended before the time was up\n";
        ok = false;
    }
    for (const auto& [line, count] : errors.counts) {
        std::cout << "soak: error line (" << count << "x): " << line << "\n";
        ok = false;
    }
    std::cout.flush();
    return ok ? 0 : 1;
}
