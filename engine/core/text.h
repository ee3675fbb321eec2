// Small text facts shared by the engine and the game: trimming blanks, reading a whole string as a
// number, and UTF-8 (decode to code points, encode, count and drop the last one). Malformed bytes
// decode as U+FFFD one byte at a time, so bad text never stops a layout.
#pragma once
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace hx::text {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The text without the blanks around it.
std::string_view Trim(std::string_view s);

// The whole of `s`, nothing around it, as a T (decimal; floats must be finite); nothing otherwise.
template <class T>
std::optional<T> ParseWhole(std::string_view s) {
    T value{};
    const char* end = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(s.data(), end, value, std::chars_format::general);
    else
        r = std::from_chars(s.data(), end, value, 10);
    if (s.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// As ParseWhole, but blanks around the number and one leading '+' are allowed.
template <class T>
std::optional<T> ParseNumber(std::string_view s) {
    s = Trim(s);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return ParseWhole<T>(s);
}

}  // namespace hx::text

namespace hx::utf8 {

// Decodes the code point at `i` and advances `i` past it.
char32_t Next(std::string_view s, size_t& i);
std::u32string Decode(std::string_view s);
void Append(std::string& out, char32_t cp);
size_t Length(std::string_view s);
// Removes the last code point; false when the text is empty.
bool PopBack(std::string& s);

}  // namespace hx::utf8
