// The typed store, run alike against the SQLite store and its in-memory twin.
#include <functional>

#include "save_cases.h"

namespace hx::save_test {
namespace {

// The name ends up in each test's name through the generator at the bottom of the file, so it has
// to be made of characters GoogleTest accepts there and be unique.
struct Backend {
    std::string name;
    std::function<std::unique_ptr<SaveStore>(const std::filesystem::path& dir, SaveLogFn log)> open;
};

class SaveStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    // Members are built in declaration order, so the folder and the log must stay declared above
    // the store that is opened with them. The reverse order on destruction ends the store before
    // its folder goes.
    SaveStoreTest() : store_(GetParam().open(dir_.path(), log_.Fn())) {}

    TempDir dir_;
    LogLines log_;
    std::unique_ptr<SaveStore> store_;
};

TEST_P(SaveStoreTest, EveryCaseLoadsAndDumpsAsSaved) {
    const auto cases = RoundTripCases();
    nlohmann::json expected = nlohmann::json::object();
    // All cases go into one store first, so a case that disturbs another key shows up too.
    for (const auto& c : cases) {
        EXPECT_TRUE(SaveAs(*store_, c.key, c.value)) << c.key;
        expected[c.key] = ToJson(c.value);
    }
    for (const auto& c : cases) {
        // The default differs from the saved value, so a load that quietly fell back to it would
        // fail here.
        EXPECT_EQ(LoadAs(*store_, c.key, OtherThan(c.value)), c.value) << c.key;
        EXPECT_TRUE(store_->Has(c.key)) << c.key;
    }
    EXPECT_EQ(store_->DumpAll(), expected);
    // GoogleTest evaluates the streamed part just when the check fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
}

TEST_P(SaveStoreTest, AbsentKeysGiveTheDefaultQuietly) {
    for (const Value& defaultValue : TypeSamples()) {
        EXPECT_EQ(LoadAs(*store_, "currentLevel", defaultValue), defaultValue) << TypeName(defaultValue);
    }
    EXPECT_FALSE(store_->Has("currentLevel"));
    EXPECT_EQ(store_->DumpAll(), nlohmann::json::object());
    EXPECT_TRUE(log_.lines.empty());
}

TEST_P(SaveStoreTest, LoadingAnotherTypeGivesTheDefaultAndKeepsTheValue) {
    const auto samples = TypeSamples();
    for (const Value& stored : samples) {
        for (const Value& asked : samples) {
            // Equal indexes mean the same type, which would be an ordinary load with no log line.
            if (stored.index() == asked.index()) continue;
            const std::string key = "stored " + TypeName(stored) + " asked " + TypeName(asked);
            // The asked type is saved first: the later save must replace the type along with the value.
            ASSERT_TRUE(SaveAs(*store_, key, asked));
            ASSERT_TRUE(SaveAs(*store_, key, stored));
            log_.lines.clear();

            // A leftover of the first save would come back as the asked value, which differs from
            // this default. The check therefore also catches a store that keeps one entry per
            // type.
            EXPECT_EQ(LoadAs(*store_, key, OtherThan(asked)), OtherThan(asked)) << key;
            ASSERT_EQ(log_.lines.size(), 1u) << key;
            EXPECT_NE(log_.lines[0].find("\"" + key + "\""), std::string::npos) << log_.lines[0];
            EXPECT_EQ(LoadAs(*store_, key, OtherThan(stored)), stored) << key;
            EXPECT_EQ(store_->DumpAll()[key], ToJson(stored)) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Backends, SaveStoreTest,
    ::testing::Values(Backend{"Sqlite", [](const std::filesystem::path& dir,
                                           SaveLogFn log) { return OpenSqliteSaveStore(dir, std::move(log)); }},
                      Backend{"Memory", [](const std::filesystem::path&,
                                           SaveLogFn log) { return MakeMemorySaveStore(std::move(log)); }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace
}  // namespace hx::save_test
