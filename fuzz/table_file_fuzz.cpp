// libFuzzer target: any bytes as a table file, read as each of the four record types and indexed by id as
// the table store does. Reading must never crash, leak or run into undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/json_record_reader.h"
#include "data/json_table.h"
#include "data/language_json_data.h"
#include "data/level_config_json_data.h"
#include "data/level_json_data.h"
#include "data/zhuti_json_data.h"
#include "fuzz_support.h"

namespace {

void ReadAs(std::string_view text, JsonRecordFactory make) {
    auto records = ReadJsonRecords(text, "Fuzz", make);
    if (!records) return;
    JsonTable table;
    for (auto& record : *records) table.Add(record);
    for (const auto& record : table.records()) (void)table.Find(record->id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::AsText(data, size);
    ReadAs(text, &MakeJsonRecord<LevelJsonData>);
    ReadAs(text, &MakeJsonRecord<LevelConfigJsonData>);
    ReadAs(text, &MakeJsonRecord<ZhutiJsonData>);
    ReadAs(text, &MakeJsonRecord<LanguageJsonData>);
    return 0;
}
