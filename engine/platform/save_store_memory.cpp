// The in-memory twin of the save store, also the stand-in used when no save file can be opened.
#include "engine/platform/save_store_rows.h"

#include <map>
#include <optional>

namespace hx {
namespace {

class MemorySaveStore final : public RowSaveStore {
public:
    explicit MemorySaveStore(SaveLogFn log) : RowSaveStore(std::move(log)) {}

protected:
    bool ReadRow(const std::string& key, std::optional<SaveRow>& row, std::string&) override {
        auto it = rows_.find(key);
        if (it != rows_.end()) row = it->second;
        return true;
    }

    bool WriteRow(const std::string& key, const SaveRowMaker& make, std::string&) override {
        WriteMemoryRow(rows_, key, make);
        return true;
    }

    bool ReadAllRows(std::vector<std::pair<std::string, SaveRow>>& rows, std::string&) override {
        rows.assign(rows_.begin(), rows_.end());
        return true;
    }

private:
    std::map<std::string, SaveRow> rows_;
};

}  // namespace

std::unique_ptr<SaveStore> MakeMemorySaveStore(SaveLogFn log) {
    return std::make_unique<MemorySaveStore>(std::move(log));
}

}  // namespace hx
