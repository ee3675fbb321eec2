// Several games on one save folder: many processes opening an empty folder at the same moment, and two
// stores on one file (two connections, as two processes have) whose saves meet and merge by their keys' rules.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <regex>

#include "save_cases.h"

namespace hx::save_test {
namespace {

namespace fs = std::filesystem;

const std::string kKey = "key";

std::unique_ptr<SaveStore> OpenWith(const fs::path& dir, SaveMerge merge, LogLines& log) {
    std::unique_ptr<SaveStore> store = OpenSqliteSaveStore(dir, log.Fn());
    store->SetMerge(kKey, merge);
    return store;
}

struct MergeCase {
    const char* name;
    SaveMerge merge;
    std::optional<Value> before;  // stored before either store opens; none: absent
    bool mineReadsFirst;          // this store reads the key before the other saves
    std::optional<Value> others;  // what the other store saves after both read; none: it saves nothing
    std::vector<Value> mine;      // this store's saves then, in order, with no read between them
    Value expected;               // what the file holds at the end
};
void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

const std::vector<MergeCase>& MergeCases() {
    using M = SaveMerge;
    static const std::vector<MergeCase> cases = {
        {"EarnedOnBothAddsUp", M::kCount, 100, true, 110, {110}, 120},
        {"SpentHereEarnedThere", M::kCount, 100, true, 110, {80}, 90},
        {"ARunKeepingItsOwnCountAddsEachChange", M::kCount, 100, true, 110, {110, 120}, 130},
        {"ACountReadAsAbsentStartsFromNone", M::kCount, std::nullopt, true, 10, {10}, 20},
        {"TwoSpendsOfTheLastOnesStopAtNone", M::kCount, 20, true, 0, {0}, 0},
        {"ACountStopsAtTheIntMaximum", M::kCount, 0, true, INT_MAX - 5, {10}, INT_MAX},
        {"TheHigherLevelStoredThereWins", M::kHighest, 5, true, 9, {6}, 9},
        {"TheHigherLevelSavedHereWins", M::kHighest, 5, true, 6, {9}, 9},
        {"AFlagSetAnywhereStaysSet", M::kHighest, false, true, true, {false}, true},
        {"StarsKeepEachLevelsBestFromBoth",
         M::kHighestEach,
         IntMap{{1, 1}},
         true,
         IntMap{{1, 1}, {2, 3}},
         {IntMap{{1, 2}}},
         IntMap{{1, 2}, {2, 3}}},
        {"ASettingTakesTheLaterSave",
         M::kReplace,
         std::string("a"),
         true,
         std::string("b"),
         {std::string("c")},
         std::string("c")},
        {"AValueOfAnotherTypeIsReplaced", M::kCount, 10, true, std::string("ten"), {20}, 20},
        // With nobody else writing, or a key this run never read, a save stores its value as it is.
        {"UnchangedMeanwhileALevelMayGoDown", M::kHighest, 9, true, std::nullopt, {3}, 3},
        {"UnchangedMeanwhileStarsMayBeDropped",
         M::kHighestEach,
         IntMap{{1, 3}, {2, 2}},
         true,
         std::nullopt,
         {IntMap{{1, 3}}},
         IntMap{{1, 3}}},
        {"NeverReadHereTheSaveIsTakenAsItIs", M::kHighest, 5, false, 9, {3}, 3},
    };
    return cases;
}

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, SavesOfTwoStoresOnOneFileMerge) {
    const MergeCase& c = GetParam();
    TempDir dir;
    LogLines log;
    if (c.before) {
        ASSERT_TRUE(SaveAs(*OpenSqliteSaveStore(dir.path(), log.Fn()), kKey, *c.before));
    }
    auto mine = OpenWith(dir.path(), c.merge, log);
    auto other = OpenWith(dir.path(), c.merge, log);
    const Value sample = c.expected;
    if (c.mineReadsFirst) LoadAs(*mine, kKey, sample);
    if (c.others) {
        LoadAs(*other, kKey, c.before ? *c.before : *c.others);
        ASSERT_TRUE(SaveAs(*other, kKey, *c.others));
    }
    for (const Value& value : c.mine) ASSERT_TRUE(SaveAs(*mine, kKey, value));
    mine.reset();
    other.reset();
    EXPECT_EQ(OpenSqliteSaveStore(dir.path(), log.Fn())->DumpAll()[kKey], ToJson(c.expected));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeTest, ::testing::ValuesIn(MergeCases()),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// Children held at a gate and let go together, each opening the store on an empty folder and saving a key of
// its own. The exit code says what went wrong in a child.
TEST(SharedSaveFolderTest, ProcessesOpeningAnEmptyFolderAtOnceAllUseOneStore) {
    constexpr int kRounds = 12, kProcesses = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                close(gate[1]);
                char byte;
                if (read(gate[0], &byte, 1) != 0) _exit(10);  // the gate opens when the parent closes it
                LogLines childLog;
                auto store = OpenSqliteSaveStore(dir.path(), childLog.Fn());
                if (!store->SaveInt("process " + std::to_string(i), i)) _exit(11);
                for (const std::string& line : childLog.lines) std::fprintf(stderr, "child %d: %s\n", i, line.c_str());
                _exit(childLog.lines.empty() ? 0 : 12);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        }
        static const std::regex kMovedAside(R"(save\.db\.corrupt-.*)");
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_FALSE(std::regex_match(entry.path().filename().string(), kMovedAside)) << entry.path();
        LogLines log;
        EXPECT_EQ(OpenSqliteSaveStore(dir.path(), log.Fn())->DumpAll().size(), static_cast<size_t>(kProcesses));
        EXPECT_TRUE(log.lines.empty());
    }
}

}  // namespace
}  // namespace hx::save_test
