// The typed layer over a backend's rows: how each type is written as text, read back, checked and
// dumped, and the error lines for values that cannot be used.
#include "engine/platform/save_store_rows.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/json_text.h"
#include "engine/core/text.h"

namespace hx {
namespace {

using nlohmann::json;

// nlohmann's parser keeps a non-negative integer as unsigned, and is_number_integer() is true for
// unsigned numbers too, so the unsigned case is tested first. Read as a signed 64-bit value,
// 18446744073709551615 would turn into -1 and pass the range check. A fraction, even 3.0, or a
// value that is not a number gives nothing.
std::optional<int> JsonToInt(const json& number) {
    if (number.is_number_unsigned()) {
        auto v = number.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!number.is_number_integer()) return std::nullopt;
    auto v = number.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// The primary template has no body, so loading or saving a type without a specialization does not
// compile. Each kType is written into the row and compared on load: changing one makes rows
// already stored under the old word load as their defaults.
template <typename T>
struct Codec;

template <>
struct Codec<int> {
    static constexpr std::string_view kType = "int";
    static std::string Encode(int v) { return std::to_string(v); }
    static std::optional<int> Decode(const std::string& text) { return hx::text::ParseWhole<int>(text); }
    static json ToJson(int v) { return v; }
};

template <>
struct Codec<bool> {
    static constexpr std::string_view kType = "bool";
    static std::string Encode(bool v) { return v ? "true" : "false"; }
    // Only the exact texts that Encode writes are accepted; "True" or "1" does not parse.
    static std::optional<bool> Decode(const std::string& text) {
        if (text == "true") return true;
        if (text == "false") return false;
        return std::nullopt;
    }
    static json ToJson(bool v) { return v; }
};

template <>
struct Codec<std::string> {
    static constexpr std::string_view kType = "string";
    static std::string Encode(const std::string& v) { return v; }
    static std::optional<std::string> Decode(const std::string& text) { return text; }
    static json ToJson(const std::string& v) { return v; }
};

template <>
struct Codec<std::map<int, int>> {
    static constexpr std::string_view kType = "map";
    static std::string Encode(const std::map<int, int>& v) { return ToJson(v).dump(); }
    // The strict reading, used by merges and the dump: one bad entry makes the whole map
    // undecodable. LoadIntMap goes through DecodeKeeping directly instead and keeps the good
    // entries.
    static std::optional<std::map<int, int>> Decode(const std::string& text) {
        std::vector<std::string> dropped;
        auto out = DecodeKeeping(text, dropped);
        if (!dropped.empty()) return std::nullopt;
        return out;
    }
    // The usable entries of an object; the members that are not an int key with an int value go to
    // `dropped`, so that one bad entry does not cost the others. Nothing when the text is no object.
    static std::optional<std::map<int, int>> DecodeKeeping(const std::string& text, std::vector<std::string>& dropped) {
        json parsed;
        if (std::string error; !hx::ParseJsonText(text, parsed, error) || !parsed.is_object()) return std::nullopt;
        std::map<int, int> out;
        for (const auto& [k, v] : parsed.items()) {
            auto level = hx::text::ParseWhole<int>(k);
            auto stars = JsonToInt(v);
            if (level && stars)
                out[*level] = *stars;
            else
                dropped.push_back(k);
        }
        return out;
    }
    static json ToJson(const std::map<int, int>& v) {
        // Starting from an explicit object makes an empty map encode as "{}". A default json would
        // dump as "null", which DecodeKeeping refuses because it is no object.
        json object = json::object();
        for (const auto& [level, stars] : v) object[std::to_string(level)] = stars;
        return object;
    }
};

template <typename T>
std::optional<json> DecodeToJson(const std::string& text) {
    auto value = Codec<T>::Decode(text);
    if (!value) return std::nullopt;
    return Codec<T>::ToJson(*value);
}

// The stored type word picks the codec at run time. A word that matches none gives nothing, just
// like a value that does not parse, and DumpAll then falls back to the text.
std::optional<json> RowToJson(const SaveRow& row) {
    if (row.type == Codec<int>::kType) return DecodeToJson<int>(row.value);
    if (row.type == Codec<bool>::kType) return DecodeToJson<bool>(row.value);
    if (row.type == Codec<std::string>::kType) return DecodeToJson<std::string>(row.value);
    if (row.type == Codec<std::map<int, int>>::kType) return DecodeToJson<std::map<int, int>>(row.value);
    return std::nullopt;
}

// Nothing comes back for an absent row, a row of another type and a value that does not parse
// alike, so the merge functions need a single test for all three.
template <typename T>
std::optional<T> DecodeAs(const std::optional<SaveRow>& row) {
    if (!row || row->type != Codec<T>::kType) return std::nullopt;
    return Codec<T>::Decode(row->value);
}

template <typename T>
SaveRow EncodedRow(const T& value) {
    return SaveRow{std::string(Codec<T>::kType), Codec<T>::Encode(value)};
}

// Adds this run's own change to the stored count. With 10 seen, 7 incoming and 15 stored by
// another process, the result is 15 + (7 - 10) = 12. The sum is taken in 64 bits, since the
// difference of two ints can overflow an int, and is then clamped: with 2 stored, the same change
// gives 0, not -1.
std::optional<SaveRow> MergedCount(const std::optional<SaveRow>& stored, const std::optional<SaveRow>& seen,
                                   const SaveRow& incoming) {
    const auto now = DecodeAs<int>(stored), mine = DecodeAs<int>(incoming);
    // A count read as absent was read as none yet.
    const auto before = seen ? DecodeAs<int>(seen) : std::optional<int>(0);
    if (!now || !mine || !before) return std::nullopt;
    const std::int64_t sum = std::int64_t{*now} + (std::int64_t{*mine} - *before);
    return EncodedRow(static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
}

// Both rows must decode as the same type, int tried first and then bool. An int against a bool
// matches neither pair and gives nothing, so the incoming row wins.
std::optional<SaveRow> MergedHighest(const std::optional<SaveRow>& stored, const SaveRow& incoming) {
    if (auto now = DecodeAs<int>(stored), mine = DecodeAs<int>(incoming); now && mine)
        return EncodedRow(std::max(*now, *mine));
    if (auto now = DecodeAs<bool>(stored), mine = DecodeAs<bool>(incoming); now && mine)
        return EncodedRow(*now || *mine);
    return std::nullopt;
}

std::optional<SaveRow> MergedHighestEach(const std::optional<SaveRow>& stored, const SaveRow& incoming) {
    auto merged = DecodeAs<std::map<int, int>>(stored);
    const auto mine = DecodeAs<std::map<int, int>>(incoming);
    if (!merged || !mine) return std::nullopt;
    for (const auto& [entry, value] : *mine) {
        // emplace leaves an existing entry alone and returns it, so only shared keys are compared.
        // Stored {1:2, 2:3} with incoming {1:3, 3:1} gives {1:3, 2:3, 3:1}.
        auto [it, added] = merged->emplace(entry, value);
        if (!added) it->second = std::max(it->second, value);
    }
    return EncodedRow(*merged);
}

}  // namespace

SaveRow MergedRow(SaveMerge merge, const std::optional<SaveRow>& stored, const std::optional<SaveRow>& seen,
                  const SaveRow& incoming) {
    // The comparison covers type and text, and absent equals absent. It comes before the merge
    // rule, so even a kHighest key takes a lower incoming value when the store still holds what
    // this run last saw.
    if (stored == seen) return incoming;  // nobody else wrote the key meanwhile
    std::optional<SaveRow> merged;
    switch (merge) {
        case SaveMerge::kReplace: break;
        case SaveMerge::kCount: merged = MergedCount(stored, seen, incoming); break;
        case SaveMerge::kHighest: merged = MergedHighest(stored, incoming); break;
        case SaveMerge::kHighestEach: merged = MergedHighestEach(stored, incoming); break;
    }
    return merged ? *std::move(merged) : incoming;  // a value of another type is replaced, as without a merge
}

void WriteMemoryRow(std::map<std::string, SaveRow>& rows, const std::string& key, const SaveRowMaker& make) {
    const auto it = rows.find(key);
    // The row is made before rows[key] is touched, because operator[] would create an empty row
    // that `make` could not tell from a stored one.
    SaveRow row = make(it == rows.end() ? std::nullopt : std::optional<SaveRow>(it->second));
    rows[key] = std::move(row);
}

void WriteSaveLog(const SaveLogFn& log, const std::string& line) {
    if (log) log("save store: " + line);
}

std::string QuotedForLog(const std::string& text) {
    // By default dump() throws on text that is not valid UTF-8; the replace handler substitutes
    // the bad bytes, so logging a damaged key cannot throw.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

void RowSaveStore::Log(const std::string& line) const { WriteSaveLog(log_, line); }

template <typename T>
T RowSaveStore::Load(const std::string& key, const T& defaultValue) {
    std::optional<SaveRow> row;
    std::string error;
    if (!ReadRow(key, row, error)) {
        Log("could not read " + QuotedForLog(key) + " (" + error + "); using the default");
        return defaultValue;
    }
    // Recorded before the type and value checks, so an unusable row counts as seen too, and a
    // later save replaces it if it is unchanged. An absent row is stored as an empty optional,
    // which Save tells apart from having no entry at all. A failed read leaves the earlier record
    // in place.
    seen_[key] = row;
    if (!row) return defaultValue;
    if (row->type != Codec<T>::kType) {
        Log(QuotedForLog(key) + " is stored as " + QuotedForLog(row->type) + ", not " + std::string(Codec<T>::kType) +
            "; using the default");
        return defaultValue;
    }
    std::optional<T> value;
    if constexpr (std::is_same_v<T, std::map<int, int>>) {
        // One bad entry of a map costs that entry only.
        std::vector<std::string> dropped;
        value = Codec<T>::DecodeKeeping(row->value, dropped);
        if (value && !dropped.empty()) {
            std::string names;
            for (const std::string& k : dropped) names += (names.empty() ? "" : ", ") + QuotedForLog(k);
            Log(QuotedForLog(key) + " has entries that are not an int key with an int value (" + names +
                "); they are left out, the others kept");
        }
    } else {
        value = Codec<T>::Decode(row->value);
    }
    if (!value) {
        Log(QuotedForLog(key) + " is stored as " + std::string(Codec<T>::kType) +
            " but its value does not parse; using the default");
        return defaultValue;
    }
    return *std::move(value);
}

template <typename T>
bool RowSaveStore::Save(const std::string& key, const T& value) {
    const SaveRow incoming = EncodedRow(value);
    const auto seen = seen_.find(key);
    const auto rule = merges_.find(key);
    const SaveMerge merge = rule == merges_.end() ? SaveMerge::kReplace : rule->second;
    // The backend calls this with the row it holds at the moment of writing. It may run twice for
    // one save, when the SQLite store fails to commit and repeats the write in memory, so it must
    // not change any state; seen_ is updated only after WriteRow returns.
    auto make = [&](const std::optional<SaveRow>& stored) {
        return seen == seen_.end() ? incoming : MergedRow(merge, stored, seen->second, incoming);
    };
    std::string error;
    if (!WriteRow(key, make, error)) {
        Log("could not save " + QuotedForLog(key) + " (" + error + ")");
        return false;
    }
    // This is the incoming row, not the merged one. If 7 was merged into 12 and the caller next
    // saves 6, the change is 6 - 7 = -1 and the store gets 11. Recording 12 here would make that
    // change -6.
    seen_[key] = incoming;  // what the caller holds now: its next change is counted from here
    return true;
}

int RowSaveStore::LoadInt(const std::string& key, int defaultValue) { return Load(key, defaultValue); }
bool RowSaveStore::LoadBool(const std::string& key, bool defaultValue) { return Load(key, defaultValue); }
std::string RowSaveStore::LoadString(const std::string& key, const std::string& defaultValue) {
    return Load(key, defaultValue);
}
std::map<int, int> RowSaveStore::LoadIntMap(const std::string& key, const std::map<int, int>& defaultValue) {
    return Load(key, defaultValue);
}

bool RowSaveStore::SaveInt(const std::string& key, int value) { return Save(key, value); }
bool RowSaveStore::SaveBool(const std::string& key, bool value) { return Save(key, value); }
bool RowSaveStore::SaveString(const std::string& key, const std::string& value) { return Save(key, value); }
bool RowSaveStore::SaveIntMap(const std::string& key, const std::map<int, int>& value) { return Save(key, value); }

// True for a row of any type, even one whose value does not parse. It does not update seen_, so a
// save after nothing but this check still writes its value without merging.
bool RowSaveStore::Has(const std::string& key) {
    std::optional<SaveRow> row;
    std::string error;
    if (!ReadRow(key, row, error)) {
        Log("could not read " + QuotedForLog(key) + " (" + error + ")");
        return false;
    }
    return row.has_value();
}

json RowSaveStore::DumpAll() {
    std::vector<std::pair<std::string, SaveRow>> rows;
    std::string error;
    // A failed listing does not end the dump: whatever rows the backend delivered before the error
    // are still included.
    if (!ReadAllRows(rows, error)) Log("could not list the keys (" + error + ")");
    json out = json::object();
    for (auto& [key, row] : rows) {
        auto value = RowToJson(row);
        if (!value) {
            Log(QuotedForLog(key) + " is stored as " + QuotedForLog(row.type) +
                " and its value does not parse; dumped as text");
            value = std::move(row.value);
        }
        out[key] = *std::move(value);
    }
    return out;
}

}  // namespace hx
