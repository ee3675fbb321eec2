// Typed reads of JSON values for the resource readers: each returns false (and leaves the target alone)
// when the value has the wrong type, so one bad member costs only that member.
#pragma once
#include <climits>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace hx::assets {

using Json = nlohmann::ordered_json;

inline bool ReadBool(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

// Integers, and floats with an integral value ("2.0"), within int range.
inline bool ReadInt(const Json& j, int& out) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT_MAX)) return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto v = j.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

inline bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    const float f = static_cast<float>(d);
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

inline bool ReadString(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

template <int N>
bool ReadVec(const Json& j, glm::vec<N, float, glm::defaultp>& out) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N)) return false;
    glm::vec<N, float, glm::defaultp> v;
    for (int i = 0; i < N; ++i)
        if (!ReadFloat(j[static_cast<size_t>(i)], v[i])) return false;
    out = v;
    return true;
}

// What a number too large for its field is told: for an int field an integral number past int's range, for a
// float field a number past float's; an array's first such item. Empty when nothing is out of range.
enum class NumberField { Int, Float };
inline std::string OutOfRange(const Json& j, NumberField field) {
    if (j.is_array()) {
        for (const Json& item : j)
            if (std::string why = OutOfRange(item, field); !why.empty()) return why;
        return {};
    }
    if (!j.is_number()) return {};
    if (field == NumberField::Float) {
        float f;
        return ReadFloat(j, f) ? std::string() : j.dump() + " is out of range for a float";
    }
    const bool integral = j.is_number_integer() || j.get<double>() == std::floor(j.get<double>());
    int i;
    return !integral || ReadInt(j, i) ? std::string() : j.dump() + " is out of range for a 32-bit integer";
}

inline const char* JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        default: return "an unreadable value";
    }
}

// Parses `text`; on failure returns false with the parser's message (without its internal prefix).
inline bool ParseJson(std::string_view text, Json& out, std::string& error) {
    std::string what;
    if (ParseJsonText(text, out, what)) return true;
    if (what.rfind("[json.exception.", 0) == 0)
        if (const size_t close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    error = "malformed JSON: " + what;
    return false;
}

}  // namespace hx::assets
