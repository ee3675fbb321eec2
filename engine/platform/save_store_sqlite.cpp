// The save store on SQLite: one table of (key, type, value) rows in "save.db", each save one transaction
// that reads the row and writes it under the write lock, so that games sharing the folder merge (SaveMerge).
// WAL journal with synchronous=FULL: a save costs one fsync of the log, readers never wait on a writer, and
// closing folds the log back so the folder holds one file at rest. When a write fails (a full disk, a
// file-size limit, another process's lock held past the busy timeout) the store says so once and keeps the
// run's progress in memory from then on.
#include "engine/platform/save_store_rows.h"

#include <sqlite3.h>

#include <csignal>
#include <map>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <thread>
#include <variant>

namespace hx {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "save.db";
constexpr int kBusyTimeoutMs = 2000;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Kept statements are reset however a call leaves them, so the next call finds them ready.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() { sqlite3_reset(statement_); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs a statement of fixed text to its end; `firstValue` receives the first row's first column.
int Exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (first && firstValue) *firstValue = ColumnText(raw, 0);
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

class SqliteSaveStore final : public RowSaveStore {
public:
    SqliteSaveStore(SaveLogFn log, Db db, Statement select, Statement upsert, Statement selectAll)
        : RowSaveStore(std::move(log)),
          db_(std::move(db)),
          select_(std::move(select)),
          upsert_(std::move(upsert)),
          selectAll_(std::move(selectAll)) {}

protected:
    bool ReadRow(const std::string& key, std::optional<SaveRow>& row, std::string& error) override {
        if (memory_) {
            if (auto it = memory_->find(key); it != memory_->end()) row = it->second;
            return true;
        }
        return ReadFromFile(key, row, error);
    }

    bool WriteRow(const std::string& key, const SaveRowMaker& make, std::string&) override {
        if (!memory_) {
            std::string why;
            if (WriteToFile(key, make, why)) return true;
            MoveToMemory();
            Log("could not save " + QuotedForLog(key) + " (" + why + "); progress is kept only for this run");
        }
        WriteMemoryRow(*memory_, key, make);
        return true;
    }

    bool ReadAllRows(std::vector<std::pair<std::string, SaveRow>>& rows, std::string& error) override {
        if (memory_) {
            rows.assign(memory_->begin(), memory_->end());
            return true;
        }
        return ReadAllFromFile(rows, error);
    }

private:
    // The row is read and written under the write lock, taken first (another process's save waits for it,
    // up to the busy timeout), and is on disk when the commit returns.
    bool WriteToFile(const std::string& key, const SaveRowMaker& make, std::string& error) {
        if (Exec(db_.get(), "BEGIN IMMEDIATE") != SQLITE_OK) return Fail(error);
        std::optional<SaveRow> stored;
        bool done = ReadFromFile(key, stored, error);
        if (done) {
            const SaveRow row = make(stored);
            StatementUse use(upsert_.get());
            done = (BindText(use.get(), 1, key) && BindText(use.get(), 2, row.type) &&
                    BindText(use.get(), 3, row.value) && sqlite3_step(use.get()) == SQLITE_DONE) ||
                   Fail(error);
        }
        if (done && Exec(db_.get(), "COMMIT") == SQLITE_OK) {
            SaveFolderWritten();
            return true;
        }
        if (done) Fail(error);
        if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
        return false;
    }

    bool ReadFromFile(const std::string& key, std::optional<SaveRow>& row, std::string& error) {
        StatementUse use(select_.get());
        if (!BindText(use.get(), 1, key)) return Fail(error);
        int rc = sqlite3_step(use.get());
        if (rc == SQLITE_ROW) row = SaveRow{ColumnText(use.get(), 0), ColumnText(use.get(), 1)};
        return rc == SQLITE_ROW || rc == SQLITE_DONE || Fail(error);
    }

    // From now on the rows live in memory, starting from what the file holds (as far as it can be read).
    void MoveToMemory() {
        std::vector<std::pair<std::string, SaveRow>> rows;
        std::string error;
        ReadAllFromFile(rows, error);
        memory_.emplace(rows.begin(), rows.end());
    }

    bool ReadAllFromFile(std::vector<std::pair<std::string, SaveRow>>& rows, std::string& error) {
        StatementUse use(selectAll_.get());
        int rc;
        while ((rc = sqlite3_step(use.get())) == SQLITE_ROW)
            rows.emplace_back(ColumnText(use.get(), 0), SaveRow{ColumnText(use.get(), 1), ColumnText(use.get(), 2)});
        return rc == SQLITE_DONE || Fail(error);
    }

    bool Fail(std::string& error) const {
        error = sqlite3_errmsg(db_.get());
        return false;
    }

    // Declared before the statements: they are finalized first.
    Db db_;
    Statement select_;
    Statement upsert_;
    Statement selectAll_;
    std::optional<std::map<std::string, SaveRow>> memory_;  // set once a write to the file has failed
};

// Why a file could not be opened; `fileAtFault` means its content is unusable (not a database,
// damaged, or a table we cannot use), as opposed to the disk, permissions or another process.
struct OpenFailure {
    bool fileAtFault;
    std::string reason;
};

// Only a real integrity failure: a plain error (a table another process created a moment ago, say) says
// nothing about the file, and a store that exists and reads is used whoever made it.
bool ContentError(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenFailure Failure(sqlite3* db, int rc) { return {ContentError(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)}; }

// A file that does not start with the SQLite header is refused before SQLite touches it, so no
// journal is ever replayed into it and it is moved aside exactly as it was found.
std::optional<OpenFailure> CheckHeader(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0) return std::nullopt;  // SQLite decides
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminator
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return OpenFailure{false, "cannot read the file"};
    std::array<char, sizeof kMagic> head{};
    in.read(head.data(), head.size());
    if (in.gcount() == static_cast<std::streamsize>(head.size()) && std::memcmp(head.data(), kMagic, head.size()) == 0)
        return std::nullopt;
    return OpenFailure{true, "not a SQLite database"};
}

// The table is usable when it has exactly our three text columns with the key as primary key;
// a missing table is created. Anything else would lose or mangle values, so the file is at fault.
std::optional<OpenFailure> CheckTable(sqlite3* db, int& columns) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(save)", -1, &raw, nullptr);
    Statement info(raw);
    if (rc != SQLITE_OK) return Failure(db, rc);
    columns = 0;
    bool usable = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        ++columns;
        std::string name = ColumnText(raw, 1);
        std::string type = ColumnText(raw, 2);
        int keyPosition = sqlite3_column_int(raw, 5);  // 0 unless part of the primary key
        bool known = name == "key" || name == "type" || name == "value";
        usable = usable && known && sqlite3_stricmp(type.c_str(), "TEXT") == 0 && keyPosition == (name == "key");
    }
    if (rc != SQLITE_DONE) return Failure(db, rc);
    if (columns != 0 && (columns != 3 || !usable)) return OpenFailure{true, "the save table has another layout"};
    return std::nullopt;
}

// Another game starting at the same moment may create the table between the look and the creation: the
// creation then does nothing, and the table is looked at again.
std::optional<OpenFailure> EnsureTable(sqlite3* db) {
    int columns = 0;
    if (auto failure = CheckTable(db, columns)) return failure;
    if (columns != 0) return std::nullopt;
    if (int rc = Exec(db, "CREATE TABLE IF NOT EXISTS save (key TEXT PRIMARY KEY, type TEXT, value TEXT)");
        rc != SQLITE_OK)
        return Failure(db, rc);
    return CheckTable(db, columns);
}

// Switching the journal needs the file to itself for an instant. Another game opening the same new store at
// that moment holds it too, and SQLite refuses at once there instead of waiting (both waiting would
// deadlock), so the switch is tried again for as long as a busy save would wait.
int SwitchToWal(sqlite3* db) {
    constexpr int kRetryMs = 5;
    for (int waited = 0;; waited += kRetryMs) {
        const int rc = Exec(db, "PRAGMA journal_mode = WAL");
        if ((rc & 0xff) != SQLITE_BUSY || waited >= kBusyTimeoutMs) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
    }
}

std::variant<std::unique_ptr<SaveStore>, OpenFailure> TryOpen(const fs::path& file, const SaveLogFn& log) {
    if (auto failure = CheckHeader(file)) return *failure;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return Failure(db.get(), rc);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    std::string check;
    if ((rc = Exec(db.get(), "PRAGMA quick_check(1)", &check)) != SQLITE_OK) return Failure(db.get(), rc);
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');  // the report spans lines; the log line must not
        return OpenFailure{true, "damaged: " + check};
    }
    if ((rc = Exec(db.get(), "PRAGMA synchronous = FULL")) != SQLITE_OK) return Failure(db.get(), rc);
    if (auto failure = EnsureTable(db.get())) return *failure;
    // Only now, with the file known to be ours: switching the journal rewrites its header.
    if ((rc = SwitchToWal(db.get())) != SQLITE_OK) return Failure(db.get(), rc);

    auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        out.reset(statement);
        return rc == SQLITE_OK;
    };
    Statement select, upsert, selectAll;
    if (!prepare("SELECT type, value FROM save WHERE key = ?1", select) ||
        !prepare("INSERT INTO save (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 upsert) ||
        !prepare("SELECT key, type, value FROM save ORDER BY key", selectAll))
        return Failure(db.get(), rc);
    return std::make_unique<SqliteSaveStore>(log, std::move(db), std::move(select), std::move(upsert),
                                             std::move(selectAll));
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(fs::path path, const std::string& suffix) { return path += suffix; }

// SQLite's companions of a database file; they belong to it and travel with it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Moves `file` and its companions to "<file>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3", … should that
// name be taken, so an earlier file is never overwritten). Returns where it went, or why it could not.
std::variant<fs::path, std::string> MoveAside(const fs::path& file, const SaveRenameFn& rename) {
    const fs::path base = WithSuffix(file, ".corrupt-" + LocalStamp());
    fs::path target = base;
    auto taken = [&] {
        if (Exists(target)) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (Exists(WithSuffix(target, suffix))) return true;
        return false;
    };
    for (int n = 2; taken(); ++n) target = WithSuffix(base, "-" + std::to_string(n));

    if (std::error_code ec = rename(file, target)) return ec.message();
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = WithSuffix(file, suffix);
        if (!Exists(companion)) continue;
        if (std::error_code ec = rename(companion, WithSuffix(target, suffix)))
            return "moved it to " + QuotedForLog(target.string()) + " but not " + companion.filename().string() + ": " +
                   ec.message();
    }
    return target;
}

std::error_code RenameFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec;
}

}  // namespace

std::unique_ptr<SaveStore> OpenSqliteSaveStore(const fs::path& dir, SaveLogFn log, const SaveRenameFn& rename) {
    // A file-size limit (RLIMIT_FSIZE) must fail a write, not end the process with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    auto unsaved = [&](const std::string& line) {
        WriteSaveLog(log, line + "; progress is kept only for this run");
        return MakeMemorySaveStore(log);
    };

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        return unsaved("could not create the save folder " + QuotedForLog(dir.string()) + " (" + ec.message() + ")");
    const fs::path file = dir / kFileName;
    const std::string name = QuotedForLog(file.string());

    auto opened = TryOpen(file, log);
    if (auto* store = std::get_if<std::unique_ptr<SaveStore>>(&opened)) return std::move(*store);
    const OpenFailure failure = std::get<OpenFailure>(opened);
    if (!failure.fileAtFault) return unsaved("could not open " + name + " (" + failure.reason + ")");

    auto moved = MoveAside(file, rename);
    if (auto* why = std::get_if<std::string>(&moved))
        return unsaved(name + " cannot be read (" + failure.reason + ") and could not be moved aside (" + *why + ")");
    WriteSaveLog(log, name + " cannot be read (" + failure.reason + "); moved it to " +
                          QuotedForLog(std::get<fs::path>(moved).string()) + " and started with an empty store");

    opened = TryOpen(file, log);
    if (auto* store = std::get_if<std::unique_ptr<SaveStore>>(&opened)) return std::move(*store);
    return unsaved("could not open a new " + name + " (" + std::get<OpenFailure>(opened).reason + ")");
}

std::unique_ptr<SaveStore> OpenSqliteSaveStore(const fs::path& dir, SaveLogFn log) {
    return OpenSqliteSaveStore(dir, std::move(log), RenameFile);
}

}  // namespace hx
