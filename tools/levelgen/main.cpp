// levelgen [--seed N] [--out RESOURCES_DIR] [--report]
// Writes Config/LevelConfigJsonData.json, Config/ZhutiJsonData.json and
// Config/LevelJsonData1.json ... LevelJsonData300.json under the resources folder.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "level_builder.hpp"
#include "level_plan.hpp"
#include "levelkit/content_paths.hpp"
#include "table_writer.hpp"

namespace {

// Without --seed a run uses this value, so it draws the same random sequence each time.
constexpr std::uint64_t kDefaultSeed = 20240611;

// Returns 2, which main passes on as the exit code; a failed generation or write exits with 1
// instead.
int usage(const char* message) {
    std::cerr << "levelgen: " << message << "\nusage: levelgen [--seed N] [--out RESOURCES_DIR] [--report]\n";
    return 2;
}

// Averages divide by kLevelsPerTheme, not by a count of the levels met, so `levels` must hold
// every theme in full.
void print_report(const std::vector<levelgen::BuiltLevel>& levels) {
    std::printf("theme  runs(min-avg-max)  segments(avg)  branches(avg)  run lengths 3/4/5/6  solutions(avg, max)\n");
    for (int theme = 1; theme <= rules::kThemeCount; ++theme) {
        // `lo` starts huge so the first level replaces it. `lengths` is indexed by the run length
        // itself, hence seven slots for lengths up to 6.
        int lo = 1 << 30, hi = 0, lengths[7] = {};
        double runs = 0, segments = 0, branches = 0, solutions = 0, max_solutions = 0;
        for (const auto& l : levels) {
            if (rules::theme_of_level(l.level) != theme) continue;
            const int r = static_cast<int>(l.moves.size());
            lo = std::min(lo, r), hi = std::max(hi, r);
            runs += r, segments += l.segments, branches += l.branches;
            solutions += static_cast<double>(l.solutions);
            max_solutions = std::max(max_solutions, static_cast<double>(l.solutions));
            ++lengths[l.run_length];
        }
        const double k = rules::kLevelsPerTheme;
        std::printf("%5d  %2d-%4.1f-%2d  %13.1f  %13.2f  %2d/%2d/%2d/%2d  %8.1f, %.0f\n", theme, lo, runs / k, hi,
                    segments / k, branches / k, lengths[3], lengths[4], lengths[5], lengths[6], solutions / k,
                    max_solutions);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = kDefaultSeed;
    std::filesystem::path out = "Resources";
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --seed or --out with no value after it fails this test and ends up reported
        // as an unknown argument.
        if (arg == "--seed" && i + 1 < argc) {
            try {
                seed = std::stoull(argv[++i]);
            } catch (const std::exception&) {
                return usage("--seed needs a whole number");
            }
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--report") {
            report = true;
        } else {
            return usage(("unknown argument " + arg).c_str());
        }
    }

    // One generator and one `used` set serve all themes. Each level's draws start where the
    // previous ones stopped, so an extra draw anywhere shifts everything generated after it.
    levelgen::Rng rng(seed);
    std::set<levelgen::FigureKey> used;
    std::vector<levelgen::BuiltLevel> levels;
    for (int theme = 1; theme <= rules::kThemeCount; ++theme) {
        // A theme's plans are all drawn before its first level is built; interleaving the two
        // would change the output for a given seed.
        for (const levelgen::LevelPlan& plan : levelgen::plan_theme(theme, rng)) {
            auto built = levelgen::build_level(plan, used, rng);
            // Nothing has been written yet, so giving up here leaves the existing tables as they
            // were.
            if (!built) {
                std::cerr << "levelgen: no figure found for level " << plan.level << " (seed " << seed << ")\n";
                return 1;
            }
            levels.push_back(std::move(*built));
        }
    }

    const std::filesystem::path config = out / "Config";
    std::error_code ec;
    // The error_code overload does not throw; if the folder is missing afterwards, the first
    // write_file fails and reports it.
    std::filesystem::create_directories(config, ec);
    // The && chain stops at the first failed write, so one message is printed and no later table
    // is attempted. Tables already written stay.
    bool ok =
        levelgen::write_file((config / "LevelConfigJsonData.json").string(), levelgen::level_config_table(levels)) &&
        levelgen::write_file((config / "ZhutiJsonData.json").string(), levelgen::theme_table());
    for (const auto& level : levels)
        ok = ok && levelgen::write_file((config / ("LevelJsonData" + std::to_string(level.level) + ".json")).string(),
                                        levelgen::move_table(level));
    if (report) print_report(levels);
    return ok ? 0 : 1;
}
