// Parsing JSON text from outside (scene, table and material files, stored values, script lines) with its
// nesting bounded before the parser builds anything: a file nested deeper than kMaxJsonDepth is refused with
// one message wherever the depth is reached, instead of building a value too deep for what reads it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hx {

// Far deeper than any file of the game (a scene's objects nested as deep as the builder allows take some
// 130 levels), far shallower than what would strain a reader that walks the value recursively.
inline constexpr int kMaxJsonDepth = 256;

// "parse error at line L, column C: arrays and objects nested deeper than N levels" where the text first
// goes deeper than `maxDepth`; nothing when it does not (whether or not it is valid JSON).
std::optional<std::string> JsonNestingError(std::string_view text, int maxDepth = kMaxJsonDepth);

// Parses `text` into `out`; false with the parser's message (as nlohmann words it, or the nesting message
// above in the same form) in `error`, and `out` untouched.
template <class Json>
bool ParseJsonText(std::string_view text, Json& out, std::string& error) {
    if (std::optional<std::string> deep = JsonNestingError(text)) {
        error = "[json.exception.parse_error.101] " + *deep;
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace hx
