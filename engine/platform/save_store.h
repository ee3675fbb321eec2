// The save store: typed key-value progress that outlives the run, on SQLite, with an in-memory twin.
// Bad stored data never crashes the game: a load falls back to its default and writes one error line.
// Not thread-safe: the game reads and writes it from the main loop only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace hx {

// Receives one line per failure (the engine wires it to its error log). May be empty.
using SaveLogFn = std::function<void(const std::string& errorLine)>;

// How a save joins what another process stored under the key since this one last read or saved it (several
// games may run on one save folder). Each save reads and writes in one transaction; when nobody else wrote
// the key meanwhile, or this run never read it, a save stores its value as it is.
enum class SaveMerge {
    kReplace,      // the later save wins (settings)
    kCount,        // an int count: what this run added or took since it last read or saved the key is
                   // added to what is stored now, kept within 0 … the int maximum
    kHighest,      // an int or bool that only rises: the higher of the two (true over false)
    kHighestEach,  // a map: the entries of both, each the higher of the two
};

// A typed key-value store. Keys are strings. Each save is durable when it returns.
class SaveStore {
public:
    virtual ~SaveStore() = default;

    // A key that is absent, holds another type, or holds a value that does not parse gives the
    // default (the last two with one error line naming the key); the stored value is left as it is.
    virtual int LoadInt(const std::string& key, int defaultValue) = 0;
    virtual bool LoadBool(const std::string& key, bool defaultValue) = 0;
    virtual std::string LoadString(const std::string& key, const std::string& defaultValue) = 0;
    // A map keeps its usable entries: members that are not an int key with an int value are left out, with
    // one error line naming them (the dump shows such a value as its stored text).
    virtual std::map<int, int> LoadIntMap(const std::string& key, const std::map<int, int>& defaultValue) = 0;

    // False (and one error line) when the write failed. A save replaces the key's value and type.
    virtual bool SaveInt(const std::string& key, int value) = 0;
    virtual bool SaveBool(const std::string& key, bool value) = 0;
    virtual bool SaveString(const std::string& key, const std::string& value) = 0;
    virtual bool SaveIntMap(const std::string& key, const std::map<int, int>& value) = 0;

    virtual bool Has(const std::string& key) = 0;

    // How saves of `key` merge; a key never named here merges as kReplace.
    virtual void SetMerge(const std::string& key, SaveMerge merge) = 0;

    // Every key with its value as JSON (int, bool, string, or an object {"level": stars} for maps) —
    // for the automation dump. A value that does not parse appears as its stored text.
    virtual nlohmann::json DumpAll() = 0;
};

// The real store: one SQLite file "save.db" in `dir` (created with parents if missing), which several
// processes may open at once: whoever creates it, each uses it. A file that fails its integrity check (not a
// database, damaged, a table of another layout) is moved aside as "save.db.corrupt-YYYYMMDD-HHMMSS" and the
// store starts empty. When no
// file can be used at all (a read-only folder, a directory in the file's place, another process's lock, a
// full disk), or a later write fails, one line says so and that progress is kept only for this run, and
// the store goes on in memory.
std::unique_ptr<SaveStore> OpenSqliteSaveStore(const std::filesystem::path& dir, SaveLogFn log);

// The twin for tests: in memory, same semantics (`log` receives the same error lines).
std::unique_ptr<SaveStore> MakeMemorySaveStore(SaveLogFn log = {});

// $XDG_DATA_HOME/hexlay, else ~/.local/share/hexlay.
std::filesystem::path DefaultSaveDir();

// Called after each write that has reached the save folder: in the browser the folder is a copy in memory of
// the page's stored database, sent back to it here; elsewhere the write is already on disk.
void SaveFolderWritten();

}  // namespace hx
