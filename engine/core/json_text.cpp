/*
 * Scans JSON text once, without building values or recursing, and reports the place where brackets
 * first nest beyond the limit.
 */
#include "engine/core/json_text.h"

namespace hx {

std::optional<std::string> JsonNestingError(std::string_view text, int maxDepth) {
    int depth = 0;
    size_t line = 1, lineStart = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets and line breaks inside strings must not count, so "[[" in quotes adds no depth.
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '\n':
                ++line;
                lineStart = i + 1;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth)
                    return "parse error at line " + std::to_string(line) + ", column " +
                           std::to_string(i - lineStart + 1) + ": arrays and objects nested deeper than " +
                           std::to_string(maxDepth) + " levels";
                break;
            case ']':
            case '}':
                // A stray closing bracket leaves the depth at 0; rejecting it is the parser's job.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return std::nullopt;
}

}  // namespace hx
