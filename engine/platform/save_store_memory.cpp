// The in-memory twin of the save store, and the stand-in used when no save file can be opened.
#include "engine/platform/save_store_rows.h"

#include <map>
#include <optional>

namespace hx {
namespace {

class MemorySaveStore final : public RowSaveStore {
public:
    // With `unsavedReason` set, every write is kept for this run and still reported as failed.
    MemorySaveStore(SaveLogFn log, std::optional<std::string> unsavedReason)
        : RowSaveStore(std::move(log)), unsavedReason_(std::move(unsavedReason)) {}

protected:
    bool ReadRow(const std::string& key, std::optional<SaveRow>& row, std::string&) override {
        auto it = rows_.find(key);
        if (it != rows_.end()) row = it->second;
        return true;
    }

    bool WriteRow(const std::string& key, const SaveRow& row, std::string& error) override {
        rows_[key] = row;
        if (!unsavedReason_) return true;
        error = *unsavedReason_;
        return false;
    }

    bool ReadAllRows(std::vector<std::pair<std::string, SaveRow>>& rows, std::string&) override {
        rows.assign(rows_.begin(), rows_.end());
        return true;
    }

private:
    std::map<std::string, SaveRow> rows_;
    std::optional<std::string> unsavedReason_;
};

}  // namespace

std::unique_ptr<SaveStore> MakeMemorySaveStore(SaveLogFn log) {
    return std::make_unique<MemorySaveStore>(std::move(log), std::nullopt);
}

std::unique_ptr<SaveStore> MakeUnsavedMemoryStore(SaveLogFn log, std::string reason) {
    return std::make_unique<MemorySaveStore>(std::move(log), std::move(reason));
}

}  // namespace hx
