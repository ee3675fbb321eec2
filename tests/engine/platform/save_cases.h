// Shared by the save store tests: values of any stored type, the table of round-trip cases,
// a temporary folder and a log that records its lines.
#pragma once

#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/save_store.h"

namespace hx::save_test {

using IntMap = std::map<int, int>;
using Value = std::variant<int, bool, std::string, IntMap>;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

inline bool SaveAs(SaveStore& store, const std::string& key, const Value& value) {
    return std::visit(
        Overloaded{[&](int v) { return store.SaveInt(key, v); }, [&](bool v) { return store.SaveBool(key, v); },
                   [&](const std::string& v) { return store.SaveString(key, v); },
                   [&](const IntMap& v) { return store.SaveIntMap(key, v); }},
        value);
}

// Loads `key` with the type of `defaultValue`.
inline Value LoadAs(SaveStore& store, const std::string& key, const Value& defaultValue) {
    return std::visit(Overloaded{[&](int v) -> Value { return store.LoadInt(key, v); },
                                 [&](bool v) -> Value { return store.LoadBool(key, v); },
                                 [&](const std::string& v) -> Value { return store.LoadString(key, v); },
                                 [&](const IntMap& v) -> Value { return store.LoadIntMap(key, v); }},
                      defaultValue);
}

// The automation dump's form of a value: maps become {"level": stars}.
inline nlohmann::json ToJson(const Value& value) {
    return std::visit(Overloaded{[](const IntMap& v) {
                                     nlohmann::json object = nlohmann::json::object();
                                     for (auto [level, stars] : v) object[std::to_string(level)] = stars;
                                     return object;
                                 },
                                 [](const auto& v) { return nlohmann::json(v); }},
                      value);
}

// A value of the same type that differs from `value`, to tell a loaded value from the default.
inline Value OtherThan(const Value& value) {
    return std::visit(Overloaded{[](int v) -> Value { return v == 7 ? 8 : 7; }, [](bool v) -> Value { return !v; },
                                 [](const std::string& v) -> Value { return v == "other" ? "another" : "other"; },
                                 [](const IntMap& v) -> Value {
                                     return v.empty() ? IntMap{{9, 9}} : IntMap{};
                                 }},
                      value);
}

struct SaveCase {
    std::string key;
    Value value;
};

// The game's own keys, the edges of each type, and text that would break spliced SQL or JSON.
inline std::vector<SaveCase> RoundTripCases() {
    return {
        {"currentLevel", 37},
        {"zuanshi", 0},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"xinshouYindao", true},
        {"SkipTips", false},
        {"KVS", std::string("KVS")},
        {"empty string", std::string()},
        {"text", std::string("钻石 × 10 — Привет")},
        {"quotes", std::string("it's \"quoted\" \\ 'twice''")},
        {"sql text", std::string("x'); DROP TABLE save; --")},
        {"embedded nul", std::string("before\0after", 12)},
        {"json text", std::string("{\"1\": 3}")},
        {"xingxing", IntMap{{1, 3}, {2, 1}, {300, 2}}},
        {"empty map", IntMap{}},
        {"map edges", IntMap{{INT_MIN, INT_MAX}, {-1, 0}, {INT_MAX, INT_MIN}}},
        {"key with 'single' and \"double\" quotes", 1},
        {"' OR '1'='1", 2},
        {"; DELETE FROM save; --", std::string("still here")},
        {"", std::string("empty key")},
    };
}

// One value of each stored type.
inline std::vector<Value> TypeSamples() {
    return {Value(5), Value(true), Value(std::string("five")), Value(IntMap{{1, 2}})};
}

inline std::string TypeName(const Value& value) {
    static const char* const kNames[] = {"int", "bool", "string", "map"};
    return kNames[value.index()];
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexlay-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The lines a store wrote, for tests to count and read.
struct LogLines {
    std::vector<std::string> lines;
    SaveLogFn Fn() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

}  // namespace hx::save_test
