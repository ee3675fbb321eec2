// Reading a table file: a JSON array of objects, one per record, members named as the record's fields.
// Bad input never stops the game: the whole file (not JSON, not an array) or a record (not an object, no
// text id) that cannot be read writes one error line naming the table and is left out; a member of the
// wrong type writes one line naming the table, the record and the member, and the field keeps its default.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/json_base_data.h"

using JsonRecordFactory = std::unique_ptr<JsonBaseData> (*)();

// Nothing when the file as a whole cannot be read.
std::optional<std::vector<std::unique_ptr<JsonBaseData>>> ReadJsonRecords(std::string_view text,
                                                                          const std::string& table,
                                                                          JsonRecordFactory make);

template <class T>
std::unique_ptr<JsonBaseData> MakeJsonRecord() {
    return std::make_unique<T>();
}
