// Several games on one save folder, started together and running side by side, each playing levels of its
// own by autoplay: afterwards the store holds everything each of them earned, and no store was moved aside,
// whether the folder was empty (they all create the store at once) or held a store already.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include <nlohmann/json.hpp>

#include "run_hexlay.h"

using nlohmann::json;

namespace {

constexpr int kGames = 4, kLevelsEach = 25;
constexpr int kReward = 10;  // diamonds for each cleared level

struct SharedCase {
    const char* name;
    std::string seed;  // a script run first on the folder; empty: the folder starts empty
    int diamondsBefore;
    json starsBefore;
};
void PrintTo(const SharedCase& c, std::ostream* out) { *out << c.name; }

class SharedSaveFolderTest : public ::testing::TestWithParam<SharedCase> {
protected:
    std::filesystem::path saveDir() const { return tmp / "save"; }
    std::vector<std::string> Headless(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--headless", "--save-dir", saveDir().string()});
        return args;
    }
    TempDir tmp;
};

TEST_P(SharedSaveFolderTest, GamesPlayingAtOnceKeepEverythingEachEarned) {
    const SharedCase& c = GetParam();
    if (!c.seed.empty()) {
        const RunResult seeded = RunHexlay(Headless({"--script", tmp.Write("seed.script", c.seed).string()}), tmp);
        ASSERT_EQ(seeded.exitCode, 0) << seeded.err;
    }
    std::vector<std::vector<std::string>> games;
    for (int g = 0; g < kGames; ++g) {
        const int first = g * kLevelsEach + 1;
        games.push_back(
            Headless({"--autoplay", std::to_string(first) + "-" + std::to_string(first + kLevelsEach - 1)}));
    }

    const std::vector<TimedRun> runs = RunHexlayTogether(games, tmp);

    auto firstClearance = std::chrono::steady_clock::time_point::min();
    auto lastClearance = std::chrono::steady_clock::time_point::max();
    for (const TimedRun& run : runs) {
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        const std::vector<std::string> lines = run.result.outLines();
        ASSERT_THAT(lines, ::testing::SizeIs(kLevelsEach + 1)) << run.result.out;
        EXPECT_EQ(lines.back(), "autoplay: " + std::to_string(kLevelsEach) + " of " + std::to_string(kLevelsEach) +
                                    " levels cleared");
        EXPECT_THAT(run.result.errLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("save store"))));
        ASSERT_EQ(run.lineTimes.size(), lines.size());
        firstClearance = std::max(firstClearance, run.lineTimes.front());
        lastClearance = std::min(lastClearance, run.lineTimes[kLevelsEach - 1]);
    }
    // They ran together: every game had cleared its first level before any had cleared its last.
    EXPECT_LT(firstClearance, lastClearance);

    const RunResult dumped = RunHexlay(Headless({"--script", tmp.Write("dump.script", "dump\n").string()}), tmp);
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    const json save = json::parse(dumped.outLines().at(0))["save"];
    json stars = c.starsBefore;
    for (int level = 1; level <= kGames * kLevelsEach; ++level) stars[std::to_string(level)] = 3;
    EXPECT_EQ(save["zuanshi"], c.diamondsBefore + kGames * kLevelsEach * kReward);
    EXPECT_EQ(save["xingxing"], stars);
    EXPECT_EQ(save["currentLevel"], kGames * kLevelsEach + 1);

    static const std::regex kMovedAside(R"(save\.db\.corrupt-.*)");
    for (const auto& entry : std::filesystem::directory_iterator(saveDir()))
        EXPECT_FALSE(std::regex_match(entry.path().filename().string(), kMovedAside)) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Folders, SharedSaveFolderTest,
                         ::testing::Values(SharedCase{"AnEmptyFolder", "", 0, json::object()},
                                           SharedCase{"AnExistingStore",
                                                      "save zuanshi int 70\nsave xingxing map {\"250\": 2}\n", 70,
                                                      json{{"250", 2}}}),
                         [](const ::testing::TestParamInfo<SharedCase>& info) { return info.param.name; });

}  // namespace
