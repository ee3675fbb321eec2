// libFuzzer target: stored rows the save store did not write itself (another version, a damaged file, a
// hand edit, another game on the same folder). The input is "type\0value" and, optionally,
// "\0type\0value" of a row another process stored afterwards; every typed load and the dump read the first,
// and a save under each merge joins the second.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/platform/save_store_rows.h"
#include "fuzz_support.h"

namespace {

class OneRowStore final : public hx::RowSaveStore {
public:
    OneRowStore() : RowSaveStore([](const std::string&) {}) {}
    hx::SaveRow row;

protected:
    bool ReadRow(const std::string&, std::optional<hx::SaveRow>& out, std::string&) override {
        out = row;
        return true;
    }
    bool WriteRow(const std::string&, const hx::SaveRowMaker& make, std::string&) override {
        row = make(row);
        return true;
    }
    bool ReadAllRows(std::vector<std::pair<std::string, hx::SaveRow>>& rows, std::string&) override {
        rows.emplace_back("key", row);
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::vector<std::string> pieces = fuzz::Pieces(fuzz::AsText(data, size));
    OneRowStore store;
    store.row.type = pieces[0];
    store.row.value = pieces.size() > 1 ? pieces[1] : std::string();
    (void)store.LoadInt("key", 7);
    (void)store.LoadBool("key", true);
    (void)store.LoadString("key", "x");
    (void)store.LoadIntMap("key", {{1, 3}});
    (void)store.DumpAll().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (pieces.size() < 4) return 0;

    const hx::SaveRow first = store.row, later{pieces[2], pieces[3]};
    for (hx::SaveMerge merge : {hx::SaveMerge::kCount, hx::SaveMerge::kHighest, hx::SaveMerge::kHighestEach}) {
        store.SetMerge("key", merge);
        store.row = first;
        (void)store.LoadInt("key", 0);  // what this run saw
        store.row = later;
        (void)store.SaveInt("key", 2147483647);
        store.row = later;
        (void)store.SaveBool("key", false);
        store.row = later;
        (void)store.SaveIntMap("key", {{1, 3}, {-2147483647 - 1, 2147483647}});
    }
    return 0;
}
