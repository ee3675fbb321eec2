// The SQLite store's file: what survives the process, stored values that cannot be used, and files
// that cannot be read.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "engine/platform/save_store_rows.h"
#include "save_cases.h"
#include "unprivileged.h"

namespace hx::save_test {
namespace {

namespace fs = std::filesystem;

// Direct access to save.db, to plant rows and files the store itself would never write.
class RawDb {
public:
    // sqlite3_open creates a missing file once something is written, so a recipe can build its own
    // save.db in an empty folder. EXPECT is used because ASSERT returns from its function, which a
    // constructor does not allow.
    explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    // Closing ends the connection and drops its locks, so the scope of a RawDb decides how long a
    // test holds the file.
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }

    // A null `value` stores SQL NULL.
    void Put(const std::string& key, const std::string& type, const char* value) {
        // The INSERT names no columns, so the table must already exist with key, type and value in
        // that order; tests open and close a store first. Putting a key again replaces its row.
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO save VALUES (?1, ?2, ?3)", -1, &s, nullptr),
                  SQLITE_OK);
        // A length of -1 reads up to the first NUL, so a key with an embedded NUL would be cut
        // there. SQLITE_TRANSIENT has SQLite copy the text before the call returns.
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, type.c_str(), -1, SQLITE_TRANSIENT);
        value ? sqlite3_bind_text(s, 3, value, -1, SQLITE_TRANSIENT) : sqlite3_bind_null(s, 3);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_finalize(s);
    }

    // type + "|" + value, or "(null)" for a NULL value; empty when the key is absent.
    std::string Get(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT type, value FROM save WHERE key = ?1", -1, &s, nullptr), SQLITE_OK);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out;
        if (sqlite3_step(s) == SQLITE_ROW) {
            // The column pointers die with the statement, so the text is copied into `out` before
            // the finalize. SQL NULL comes back as a null pointer, which keeps it apart from an
            // empty text: "int|(null)" against "int|".
            const auto* value = sqlite3_column_text(s, 1);
            out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + "|" +
                  (value ? reinterpret_cast<const char*>(value) : "(null)");
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Each test gets its own fixture object, hence its own empty folder and its own log.
class SqliteSaveStoreTest : public ::testing::Test {
protected:
    // Stores opened in one test share `log_`, so lines add up across reopens until a test clears
    // them. The log function points into the fixture, so a store must not outlive it.
    std::unique_ptr<SaveStore> Open() { return OpenSqliteSaveStore(dir_.path(), log_.Fn()); }
    fs::path File() const { return dir_.path() / "save.db"; }

    // Files named "save.db.corrupt-YYYYMMDD-HHMMSS", with an optional "-N" should the name be taken.
    std::vector<fs::path> MovedAside() const {
        // regex_match must cover the whole name, so a companion such as
        // "save.db.corrupt-20240102-030405-wal" is not counted as a moved save file.
        static const std::regex kName(R"(save\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
        // A directory is listed in no set order, so sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    TempDir dir_;
    LogLines log_;
};

// Checks the store in both directions: each case loads back by its own type, and the dump holds
// exactly these keys, so a stray extra row fails too.
void ExpectEveryCase(SaveStore& store) {
    nlohmann::json expected = nlohmann::json::object();
    for (const auto& c : RoundTripCases()) {
        // The default differs from the expected value, so a missing row cannot pass:
        // "currentLevel" expects 37 and is loaded with default 7.
        EXPECT_EQ(LoadAs(store, c.key, OtherThan(c.value)), c.value) << c.key;
        expected[c.key] = ToJson(c.value);
    }
    EXPECT_EQ(store.DumpAll(), expected);
}

TEST_F(SqliteSaveStoreTest, ValuesSurviveCloseAndReopen) {
    auto store = Open();
    for (const auto& c : RoundTripCases()) ASSERT_TRUE(SaveAs(*store, c.key, c.value)) << c.key;
    // Closed before the next store opens, so the values can only come from the file.
    store.reset();
    ExpectEveryCase(*Open());
    EXPECT_TRUE(log_.lines.empty());
}

// The game never closes its store: a save must be on disk the moment it returns.
TEST_F(SqliteSaveStoreTest, SavesSurviveAProcessThatEndsWithoutClosing) {
    // The child must leave through _exit: returning would run the fixture's destructor there and
    // delete the folder the parent is about to read.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = OpenSqliteSaveStore(dir_.path(), {});
        bool saved = true;
        // SaveAs stands before `&& saved`, so the remaining cases are still written after one
        // fails.
        for (const auto& c : RoundTripCases()) saved = SaveAs(*store, c.key, c.value) && saved;
        _exit(saved ? 0 : 1);  // no destructors: the connection is never closed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ExpectEveryCase(*Open());
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(SqliteSaveStoreTest, StoredValuesThatDoNotParseGiveTheDefaultAndStayStored) {
    struct BadRow {
        std::string type;
        const char* value;
        Value asked;  // loaded with this type's loader and this default
    };
    // The defaults are picked so that a lenient parse shows: "1" read as true would differ from
    // false. 2147483648 is INT_MAX + 1, and 4294967296 is 2^32, which would wrap to 0 in a 32-bit
    // int.
    const std::vector<BadRow> rows = {
        {"int", "abc", 4},
        {"int", "2147483648", 4},
        {"int", " 5", 4},
        {"int", "", 4},
        {"int", nullptr, 4},
        {"bool", "yes", true},
        {"bool", "1", false},
        {"map", "[1, 2]", IntMap{}},
        {"map", "{\"1\": 2.5}", IntMap{}},
        {"map", "{\"a\": 1}", IntMap{}},
        {"map", "{\"1\":", IntMap{}},
        {"map", "{\"1\": 4294967296}", IntMap{}},
        {"float", "1.5", 4},
    };
    Open().reset();  // creates the table
    {
        RawDb raw(File());
        for (std::size_t i = 0; i < rows.size(); ++i) raw.Put("bad " + std::to_string(i), rows[i].type, rows[i].value);
    }
    auto store = Open();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string key = "bad " + std::to_string(i);
        // Cleared for each key, so the count below means one line per load.
        log_.lines.clear();
        EXPECT_EQ(LoadAs(*store, key, rows[i].asked), rows[i].asked) << key;
        ASSERT_EQ(log_.lines.size(), 1u) << key;
        // The quotes belong to the search: without them "bad 1" would also be found in a line
        // about "bad 10".
        EXPECT_NE(log_.lines[0].find("\"" + key + "\""), std::string::npos) << log_.lines[0];
    }
    // Nothing was rewritten, and the dump still shows every key, as its stored text.
    nlohmann::json dump = store->DumpAll();
    RawDb raw(File());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string key = "bad " + std::to_string(i);
        // A NULL value appears in the dump as an empty string, while the raw row still shows it as
        // NULL.
        const std::string text = rows[i].value ? rows[i].value : "";
        EXPECT_EQ(raw.Get(key), rows[i].type + "|" + (rows[i].value ? text : "(null)")) << key;
        EXPECT_EQ(dump[key], text) << key;
    }
}

// One unusable entry of a map costs that entry only: the others load, one line names what was left out, and a
// save writes the kept entries back as they were.
TEST_F(SqliteSaveStoreTest, AMapKeepsItsUsableEntriesWhenOneIsNot) {
    Open().reset();
    // "x" is no integer key and 2.5 is no integer value, so two of the four entries are unusable.
    // The temporary connection closes at the end of this statement, before the store opens.
    RawDb(File()).Put("xingxing", "map", "{\"1\": 3, \"x\": 2, \"2\": 2.5, \"3\": 1}");
    auto store = Open();
    EXPECT_EQ(store->LoadIntMap("xingxing", {{9, 9}}), (IntMap{{1, 3}, {3, 1}}));
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("\"xingxing\""), std::string::npos) << log_.lines[0];
    // The names are expected in key order, "2" before "x", although the row holds "x" first.
    EXPECT_NE(log_.lines[0].find("\"2\", \"x\""), std::string::npos) << log_.lines[0];
    IntMap stars = store->LoadIntMap("xingxing", {});
    stars[4] = 2;
    ASSERT_TRUE(store->SaveIntMap("xingxing", stars));
    // Drops the lines of the loads above. The saved map has only usable entries, so loading it
    // again must log nothing.
    log_.lines.clear();
    EXPECT_EQ(Open()->LoadIntMap("xingxing", {}), (IntMap{{1, 3}, {3, 1}, {4, 2}}));
    EXPECT_TRUE(log_.lines.empty());
}

// Files that cannot be used as a save store, each made by its own recipe in the store's folder.
struct UnreadableCase {
    // The name becomes part of the test's name, so it must be unique and made of letters and
    // digits.
    std::string name;
    std::function<void(const fs::path& file)> make;
};
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

const std::vector<UnreadableCase>& UnreadableCases() {
    static const std::vector<UnreadableCase> cases = {
        {"Text", [](const fs::path& file) { WriteBytes(file, "this is not a save file\n"); }},
        {"Short", [](const fs::path& file) { WriteBytes(file, "SQLi"); }},
        {"HeaderThenNoise",
         [](const fs::path& file) {
             // The explicit length 16 keeps the NUL that ends SQLite's magic text. With 4080 bytes
             // of noise the file is 4096 bytes long and passes for a database only by its first
             // 16.
             WriteBytes(file, std::string("SQLite format 3\0", 16) + std::string(4080, '\xab'));
         }},
        {"DamagedTable",
         [](const fs::path& file) {
             {
                 auto store = OpenSqliteSaveStore(file.parent_path(), {});
                 for (int level = 1; level <= 50; ++level) store->SaveInt("level " + std::to_string(level), level);
             }
             std::string bytes = ReadBytes(file);
             // SQLite keeps the page size big-endian at bytes 16 and 17: 0x10 0x00 gives 16 × 256
             // + 0 = 4096. Page 2 then starts at offset 4096, and page 1 with the header and
             // schema stays intact.
             const std::size_t pageSize =
                 (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
             ASSERT_GE(bytes.size(), 2 * pageSize);
             bytes.replace(pageSize, pageSize, std::string(pageSize, '\xff'));  // page 2: the table's root
             WriteBytes(file, bytes);
         }},
        {"ForeignTable",
         [](const fs::path& file) {
             // A healthy database whose table has the right name but other columns: the file
             // opens, and only a look at the table tells that it cannot be used.
             RawDb raw(file);
             raw.Exec("CREATE TABLE save (key INTEGER PRIMARY KEY, stars INTEGER)");
             raw.Exec("INSERT INTO save VALUES (1, 3)");
         }},
        {"NumericValueColumn",
         [](const fs::path& file) {
             // Would turn a saved string "007" into 7.
             RawDb raw(file);
             raw.Exec("CREATE TABLE save (key TEXT PRIMARY KEY, type TEXT, value NUMERIC)");
         }},
    };
    return cases;
}

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in.
class UnreadableFileTest : public SqliteSaveStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(File());
    ASSERT_TRUE(fs::exists(File()));
    // Read before the store opens, to prove later that the move kept the bytes as they were.
    const std::string before = ReadBytes(File());

    auto store = Open();

    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadBytes(moved[0]) == before) << "the moved file differs from the original";
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("cannot be read"), std::string::npos) << log_.lines[0];
    EXPECT_EQ(log_.lines[0].find('\n'), std::string::npos) << log_.lines[0];
    EXPECT_NE(log_.lines[0].find(moved[0].string()), std::string::npos) << log_.lines[0];
    EXPECT_EQ(store->DumpAll(), nlohmann::json::object());

    EXPECT_TRUE(store->SaveInt("currentLevel", 2));
    store.reset();
    EXPECT_EQ(Open()->LoadInt("currentLevel", 1), 2);
    // Still the one line from the first opening: the new file reopens without complaint.
    EXPECT_EQ(log_.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest, ::testing::ValuesIn(UnreadableCases()),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// SQLite finds a journal by the database's name, so one left behind could be applied to the new
// save.db.
TEST_F(SqliteSaveStoreTest, CompanionFilesTravelWithTheMovedFile) {
    WriteBytes(File(), "not a database");
    WriteBytes(dir_.path() / "save.db-wal", "its log");
    WriteBytes(dir_.path() / "save.db-journal", "its journal");

    Open();

    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), "not a database");
    EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "its log");
    EXPECT_EQ(ReadBytes(moved[0].string() + "-journal"), "its journal");
    EXPECT_FALSE(fs::exists(dir_.path() / "save.db-journal"));
}

TEST_F(SqliteSaveStoreTest, AnEarlierMovedFileIsNeverOverwritten) {
    WriteBytes(File(), "first garbage");
    Open();
    WriteBytes(File(), "second garbage");
    Open();

    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    // Both moves can fall within one second, where only the "-N" suffix tells the names apart.
    // Comparing sorted contents avoids relying on which file got which name.
    std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// When no file can be used the game still runs: the opening line said so once, and values hold for the run
// without a further word.
void ExpectRunsUnsaved(SaveStore& store, LogLines& log) {
    // Must stop here when the log is empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_TRUE(log.lines.back().ends_with("; progress is kept only for this run")) << log.lines.back();
    // Callers check the opening line before calling, because it is gone from here on.
    log.lines.clear();
    EXPECT_EQ(store.LoadInt("zuanshi", 0), 0);
    EXPECT_TRUE(store.SaveInt("zuanshi", 10));
    EXPECT_TRUE(store.SaveBool("SkipTips", true));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(store.LoadInt("zuanshi", 0), 10);
    EXPECT_TRUE(store.LoadBool("SkipTips", false));
}

TEST_F(SqliteSaveStoreTest, AFileThatCannotBeMovedAsideIsLeftInPlace) {
    WriteBytes(File(), "garbage");
    // The third argument takes the place of the move and reports a refusal without touching the
    // file.
    auto store = OpenSqliteSaveStore(dir_.path(), log_.Fn(), [](const fs::path&, const fs::path&) {
        return std::make_error_code(std::errc::permission_denied);
    });

    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("could not be moved aside"), std::string::npos) << log_.lines[0];
    EXPECT_EQ(ReadBytes(File()), "garbage");
    EXPECT_TRUE(MovedAside().empty());
    ExpectRunsUnsaved(*store, log_);
    // Checked again after the saves: values kept in memory must not reach the file either.
    EXPECT_EQ(ReadBytes(File()), "garbage");
}

TEST_F(SqliteSaveStoreTest, ADirectoryInTheFilesPlaceRunsUnsaved) {
    fs::create_directory(File());
    auto store = Open();
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("could not open"), std::string::npos) << log_.lines[0];
    ExpectRunsUnsaved(*store, log_);
    EXPECT_TRUE(fs::is_directory(File()));  // nothing moved, nothing written
}

// In a child that is not the superuser, whom the folder's permissions would not bind. The child's exit code
// says which check failed; the failures of the last one are in its output.
TEST_F(SqliteSaveStoreTest, AReadOnlyFolderRunsUnsaved) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!test::LeaveSuperuser(dir_.path())) _exit(10);
        fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
        // If the probe can be created, the permissions do not bind this process and the test would
        // prove nothing.
        if (std::ofstream(dir_.path() / "probe")) _exit(11);
        auto store = Open();
        if (log_.lines.size() != 1) _exit(12);
        ExpectRunsUnsaved(*store, log_);
        // The helper's failed checks only mark the child's copy of the test, so they have to be
        // turned into an exit code.
        _exit(::testing::Test::HasFailure() ? 13 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Restored before the ASSERT, which may leave the test, so the folder can be cleaned up either
    // way.
    fs::permissions(dir_.path(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SqliteSaveStoreTest, ADatabaseLockedByAnotherConnectionRunsUnsaved) {
    // The stored 3 matters: the helper expects the default 0 for this key, so it also shows that
    // nothing was read from the locked file.
    Open()->SaveInt("zuanshi", 3);
    RawDb other(File());
    other.Exec("PRAGMA locking_mode = EXCLUSIVE");  // held until the connection ends: no one else may read
    other.Exec("BEGIN EXCLUSIVE");
    log_.lines.clear();
    auto store = Open();
    other.Exec("ROLLBACK");
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("locked"), std::string::npos) << log_.lines[0];
    ExpectRunsUnsaved(*store, log_);
}

TEST_F(SqliteSaveStoreTest, AWriteThatFailsLaterMovesTheRunToMemoryWithOneLine) {
    auto store = Open();
    ASSERT_TRUE(store->SaveInt("zuanshi", 3));
    ASSERT_TRUE(store->SaveString("name", "kept"));
    {
        RawDb other(File());
        other.Exec("BEGIN EXCLUSIVE");
        // Returns true although the file was not written: the value is held for the run.
        EXPECT_TRUE(store->SaveInt("zuanshi", 4));  // waits for the lock, then goes on in memory
        other.Exec("ROLLBACK");
    }
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("could not save \"zuanshi\""), std::string::npos) << log_.lines[0];
    EXPECT_TRUE(log_.lines[0].ends_with("; progress is kept only for this run")) << log_.lines[0];
    EXPECT_TRUE(store->SaveInt("level", 7));
    EXPECT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(store->LoadInt("zuanshi", 0), 4);
    EXPECT_EQ(store->LoadString("name", ""), "kept");  // what the file held comes along
    EXPECT_EQ(store->LoadInt("level", 0), 7);
    EXPECT_EQ(store->DumpAll(), (nlohmann::json{{"level", 7}, {"name", "kept"}, {"zuanshi", 4}}));
    EXPECT_EQ(RawDb(File()).Get("zuanshi"), "int|3");  // the file keeps its last good state
}

// A file-size limit as on a full disk, in a child so that the limit binds nothing else. The child's exit
// code says which check failed.
TEST_F(SqliteSaveStoreTest, AFileSizeLimitFailsWritesInsteadOfEndingTheProcess) {
    struct Case {
        const char* name;
        rlim_t limit;
        const char* expected;  // in the one line
    };
    // A limit of 0 already fails the opening. 64 KiB leaves room for a new database and one small
    // value, but not for the 256 KiB string, so there the switch to memory comes in mid-run.
    for (const Case& c : {Case{"nothing can be written", 0, "could not open"},
                          Case{"the first big save does not fit", 64 * 1024, "could not save \"big\""}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const rlimit limit{c.limit, c.limit};
            // Writing past this limit raises SIGXFSZ, which by default ends the process; the
            // parent therefore checks first that the child exited by itself.
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
            LogLines log;
            auto store = OpenSqliteSaveStore(dir.path(), log.Fn());
            const std::string big(256 * 1024, 'x');
            if (!store->SaveInt("zuanshi", 5) || !store->SaveString("big", big) || !store->SaveInt("after", 1))
                _exit(11);
            if (log.lines.size() != 1) _exit(12);
            if (log.lines[0].find(c.expected) == std::string::npos) _exit(13);
            if (!log.lines[0].ends_with("; progress is kept only for this run")) _exit(14);
            // Both values must be readable after the switch, including the 5 saved before the big
            // string failed.
            if (store->LoadString("big", "") != big || store->LoadInt("zuanshi", 0) != 5) _exit(15);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST_F(SqliteSaveStoreTest, AFolderThatCannotBeCreatedRunsUnsaved) {
    // A plain file where a parent folder is needed makes creation fail even for the superuser, so
    // no child process is needed here.
    WriteBytes(dir_.path() / "plain file", "");
    auto store = OpenSqliteSaveStore(dir_.path() / "plain file" / "hexlay", log_.Fn());

    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("could not create the save folder"), std::string::npos) << log_.lines[0];
    ExpectRunsUnsaved(*store, log_);
}

}  // namespace
}  // namespace hx::save_test
