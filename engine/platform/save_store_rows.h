// Inside the save store: every backend keeps rows of (key, type, value text); the typed API, the
// value encodings and the error lines live once, in RowSaveStore, so the twins cannot drift apart.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/save_store.h"

namespace hx {

struct SaveRow {
    std::string type;   // "int", "bool", "string" or "map"
    std::string value;  // the value as text; a map is a JSON object {"level": stars}
    bool operator==(const SaveRow&) const = default;
};

// Makes the row to write from what the backend holds under the key at that moment (none: absent).
using SaveRowMaker = std::function<SaveRow(const std::optional<SaveRow>& stored)>;

// The row a save of `incoming` writes over `stored` under `merge`, where `seen` is what this run last read
// or saved under the key (none: it read the key as absent).
SaveRow MergedRow(SaveMerge merge, const std::optional<SaveRow>& stored, const std::optional<SaveRow>& seen,
                  const SaveRow& incoming);

class RowSaveStore : public SaveStore {
public:
    int LoadInt(const std::string& key, int defaultValue) override;
    bool LoadBool(const std::string& key, bool defaultValue) override;
    std::string LoadString(const std::string& key, const std::string& defaultValue) override;
    std::map<int, int> LoadIntMap(const std::string& key, const std::map<int, int>& defaultValue) override;
    bool SaveInt(const std::string& key, int value) override;
    bool SaveBool(const std::string& key, bool value) override;
    bool SaveString(const std::string& key, const std::string& value) override;
    bool SaveIntMap(const std::string& key, const std::map<int, int>& value) override;
    bool Has(const std::string& key) override;
    void SetMerge(const std::string& key, SaveMerge merge) override { merges_[key] = merge; }
    nlohmann::json DumpAll() override;

protected:
    explicit RowSaveStore(SaveLogFn log) : log_(std::move(log)) {}

    // Each returns false with `error` set when the backend failed; an absent key is not a failure.
    virtual bool ReadRow(const std::string& key, std::optional<SaveRow>& row, std::string& error) = 0;
    // Writes what `make` returns for the row stored now, with no other writer between that read and the write.
    virtual bool WriteRow(const std::string& key, const SaveRowMaker& make, std::string& error) = 0;
    virtual bool ReadAllRows(std::vector<std::pair<std::string, SaveRow>>& rows, std::string& error) = 0;

    void Log(const std::string& line) const;

private:
    template <typename T>
    T Load(const std::string& key, const T& defaultValue);
    template <typename T>
    bool Save(const std::string& key, const T& value);

    SaveLogFn log_;
    std::map<std::string, SaveMerge> merges_;
    // What this run last read or saved under each key it touched (none: read as absent): another process
    // wrote the key since exactly when the store holds something else.
    std::map<std::string, std::optional<SaveRow>> seen_;
};

// One write to rows held in memory (the twin's, and the file store's once it runs unsaved).
void WriteMemoryRow(std::map<std::string, SaveRow>& rows, const std::string& key, const SaveRowMaker& make);

// Writes "save store: " + line to `log`, when there is one.
void WriteSaveLog(const SaveLogFn& log, const std::string& line);
// `text` in double quotes, escaped so that a log line stays one line whatever a key or path holds.
std::string QuotedForLog(const std::string& text);

// The SQLite store with the rename used to move an unreadable file aside replaceable, so that a
// failing move can be shown.
using SaveRenameFn = std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>;
std::unique_ptr<SaveStore> OpenSqliteSaveStore(const std::filesystem::path& dir, SaveLogFn log,
                                               const SaveRenameFn& rename);

}  // namespace hx
