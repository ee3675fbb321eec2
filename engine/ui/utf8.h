// UTF-8 for texts and typed input: decode to code points, encode, count and drop the last one.
// Malformed bytes decode as U+FFFD one byte at a time, so bad text never stops a layout.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hx::utf8 {

// Decodes the code point at `i` and advances `i` past it.
char32_t Next(std::string_view s, size_t& i);
std::u32string Decode(std::string_view s);
void Append(std::string& out, char32_t cp);
size_t Length(std::string_view s);
// Removes the last code point; false when the text is empty.
bool PopBack(std::string& s);

}  // namespace hx::utf8
