// TextUtils: parsing texts into numbers and lists with the design's fallbacks, line breaks, and "{0}"
// placeholders. Stateless.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TextUtils {
public:
    // ---- Text to number: the whole text (blanks around allowed) in decimal, else the fallback ----
    static uint8_t GetByteFromString(std::string_view s);     // 0
    static int8_t GetSbyteFromString(std::string_view s);     // -1
    static int16_t GetShortFromString(std::string_view s);    // -1
    static int32_t GetIntFromString(std::string_view s);      // -1
    static int64_t GetLongFromString(std::string_view s);     // -1
    static float GetFloatFromString(std::string_view s);      // -1
    static double GetDoubleFromString(std::string_view s);    // -1
    static uint32_t GetUIntFromString(std::string_view s);    // 0
    static uint32_t GetUInt32FromString(std::string_view s);  // 0
    static uint16_t GetUInt16FromString(std::string_view s);  // 0
    static uint64_t GetUInt64FromString(std::string_view s);  // 0
    static bool GetBoolFromString(std::string_view s);        // "true"/"false" in any case, else false
    static char16_t GetCharFromString(std::string_view s);    // exactly one character (UTF-8), else 0

    // Replaces "{0}", "{1}", … in format by the arguments; other text is kept.
    static std::string Format(std::string_view format, std::initializer_list<std::string> args);

    // Semicolon-separated ints, empty pieces skipped; an empty text gives an empty list. A piece that is not
    // a number throws std::invalid_argument.
    static std::vector<int32_t> GetStringToList(std::string_view str);
    static std::string GetStringWithNewLine(const std::string& msg, const std::string& zhanweifu);
    static std::string SetTextLinefeed(const std::string& rawStr);  // the two characters \ n become a line break
};
