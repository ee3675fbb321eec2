// Small text facts shared by the engine and the game: trimming blanks, reading a whole string as a
// number, and UTF-8 (decode to code points, encode, count and drop the last one). Malformed bytes
// decode as U+FFFD one byte at a time, so bad text never stops a layout.
#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace hx::text {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The text without the blanks around it.
std::string_view Trim(std::string_view s);

// std::from_chars for a floating-point type. The browser build's standard library has it for integers only; there
// strtod reads a terminated copy, once the forms that from_chars refuses (blanks, '+', hexadecimal) are refused
// the same way. Its locale is always "C", so the decimal point is '.'.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
#ifdef __cpp_lib_to_chars
    return std::from_chars(first, last, value, std::chars_format::general);
#else
    const std::string_view s(first, static_cast<size_t>(last - first));
    const size_t digits = !s.empty() && s.front() == '-' ? 1 : 0;
    if (s.size() <= digits || IsBlank(s[digits]) || s[digits] == '+' ||
        (s.size() > digits + 1 && s[digits] == '0' && (s[digits + 1] == 'x' || s[digits + 1] == 'X')))
        return {first, std::errc::invalid_argument};
    const std::string copy(s);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE || std::fabs(parsed) > static_cast<double>(std::numeric_limits<T>::max()))
        return {stop, std::errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {stop, std::errc()};
#endif
}

// The whole of `s`, nothing around it, as a T (decimal; floats must be finite); nothing otherwise.
template <class T>
std::optional<T> ParseWhole(std::string_view s) {
    T value{};
    const char* end = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = FloatFromChars(s.data(), end, value);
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
