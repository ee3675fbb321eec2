/*
 * Turns text into values and fills or splits text. The number getters share one helper, which
 * swaps a failed parse for a fixed fallback: 0 for the unsigned types, -1 for the signed and
 * floating ones. The list parser instead throws on a bad piece. Formatting and line-break
 * replacement each build a new string in one pass and do not scan inserted text again.
 */
#include "core/text_utils.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "engine/core/text.h"

namespace {

template <class T>
T NumberOr(std::string_view s, T fallback) {
    // The fallback looks the same as a parsed value: "-1" and "abc" both give -1 from
    // GetIntFromString.
    return hx::text::ParseNumber<T>(s).value_or(fallback);
}

}  // namespace

uint8_t TextUtils::GetByteFromString(std::string_view s) { return NumberOr<uint8_t>(s, 0); }
int8_t TextUtils::GetSbyteFromString(std::string_view s) { return NumberOr<int8_t>(s, -1); }
int16_t TextUtils::GetShortFromString(std::string_view s) { return NumberOr<int16_t>(s, -1); }
int32_t TextUtils::GetIntFromString(std::string_view s) { return NumberOr<int32_t>(s, -1); }
int64_t TextUtils::GetLongFromString(std::string_view s) { return NumberOr<int64_t>(s, -1); }
float TextUtils::GetFloatFromString(std::string_view s) { return NumberOr<float>(s, -1.0f); }
double TextUtils::GetDoubleFromString(std::string_view s) { return NumberOr<double>(s, -1.0); }
uint32_t TextUtils::GetUIntFromString(std::string_view s) { return NumberOr<uint32_t>(s, 0); }
uint32_t TextUtils::GetUInt32FromString(std::string_view s) { return NumberOr<uint32_t>(s, 0); }
uint16_t TextUtils::GetUInt16FromString(std::string_view s) { return NumberOr<uint16_t>(s, 0); }
uint64_t TextUtils::GetUInt64FromString(std::string_view s) { return NumberOr<uint64_t>(s, 0); }

bool TextUtils::GetBoolFromString(std::string_view s) {
    s = hx::text::Trim(s);
    // Only a is lowered, so b must already be lower case. The cast matters because std::tolower is
    // undefined for a negative char, which a non-ASCII byte can be.
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    };
    return equalsIgnoringCase(s, "true");
}

char16_t TextUtils::GetCharFromString(std::string_view s) {
    if (s.empty()) return 0;
    size_t end = 0;
    const char32_t cp = hx::utf8::Next(s, end);
    // Malformed bytes decode one at a time; a real U+FFFD takes three. Four-byte sequences are two
    // UTF-16 characters.
    const bool malformed = cp == 0xFFFD && end == 1;
    // The one decoded character must use up the whole text: "é" (two bytes) gives U+00E9, while
    // "ab" stops at end 1 of 2 and gives 0.
    if (malformed || end != s.size() || end > 3 || cp > 0xFFFF) return 0;
    return static_cast<char16_t>(cp);
}

std::string TextUtils::Format(std::string_view format, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            size_t index = 0;
            // An empty pair "{}" has no index and stays as text.
            if (close != std::string_view::npos && close > i + 1) {
                const auto r = std::from_chars(format.data() + i + 1, format.data() + close, index);
                // The digits must reach the closing brace and name an existing argument. So
                // "{0:x}" stays as written, and so does "{2}" when two arguments are given.
                if (r.ec == std::errc() && r.ptr == format.data() + close && index < args.size()) {
                    out += *(args.begin() + index);
                    i = close;
                    continue;
                }
            }
        }
        // A brace that opens no valid placeholder is copied alone and the scan resumes right after
        // it, so "{{0}" gives "{" followed by the first argument.
        out += format[i];
    }
    return out;
}

// "3;;7;" gives 3 and 7.
std::vector<int32_t> TextUtils::GetStringToList(std::string_view str) {
    std::vector<int32_t> list;
    while (!str.empty()) {
        const size_t semicolon = str.find(';');
        const std::string_view piece = str.substr(0, semicolon);
        if (!piece.empty()) {
            const std::optional<int32_t> value = hx::text::ParseNumber<int32_t>(piece);
            if (!value)
                throw std::invalid_argument("Input string was not in a correct format: \"" + std::string(piece) + "\"");
            list.push_back(*value);
        }
        // This must come before the prefix is removed: npos + 1 wraps to 0, so nothing would be
        // removed and the last piece would be read forever.
        if (semicolon == std::string_view::npos) break;
        str.remove_prefix(semicolon + 1);
    }
    return list;
}

std::string TextUtils::GetStringWithNewLine(const std::string& msg, const std::string& zhanweifu) {
    // An empty placeholder would match at every position without moving from forward, so the loop
    // below would never end.
    if (msg.empty() || zhanweifu.empty()) return msg;
    std::string out;
    size_t from = 0;
    for (size_t at; (at = msg.find(zhanweifu, from)) != std::string::npos; from = at + zhanweifu.size())
        out.append(msg, from, at - from).push_back('\n');
    // Adds what follows the last match, or the whole message when there was none.
    return out.append(msg, from, std::string::npos);
}

std::string TextUtils::SetTextLinefeed(const std::string& rawStr) { return GetStringWithNewLine(rawStr, "\\n"); }
